# The instrument among other adapter devices, one of each kind, and two that misbehave.
device.0 = instrument
device.1 = cedar serial=CE0012345
device.2 = 24 serial=DA0000024      # a Damson (24 is one of its codes)
device.3 = elder
device.4 = fennel
device.5 = 0x71 serial=XX0000112    # identity 112: not a known device
device.6 = birch fails=serial
device.7 = damson fails=config,ports

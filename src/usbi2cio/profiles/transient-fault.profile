# An EUT that fails for a moment and recovers: channel C reads 6.5 V for 200 ms, 400 ms
# after the stress has settled at 11 MHz, and rests at 2.5 V otherwise. With a dwell of
# 1 s or more the upset falls inside the dwell, and the point is a fault although the
# EUT is well again when the dwell ends.
eut.fail = none
eut.transient = C 10.9 11.1 6.5 400 200

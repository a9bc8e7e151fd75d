# An instrument that holds no calibration: the program falls back to its calibration file.
calibrated = no
eut.fail = none

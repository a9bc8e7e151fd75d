# A flaky link and a tired amplifier: the program must report, recover and stay safe.
levelling_ms = 2500
fault.short_writes = 12, 40
fault.failed_reads = 6, 25
fault.garbage_reads = 8, 9, 30
fault.split_reads = 10, 31
pa_fault_after_s = 90

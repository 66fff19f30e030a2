; CONFIG on a device that keeps its configuration in its last program bytes,
; with every way a setting can fail.
 PROCESSOR TQ2210
 CONFIG OSC=HS, DOG=OFF
 CONFIG CLKFAIL=OFF
 CONFIG CLKSWAP = OFF             ; the same register on another line
 CONFIG DOG=ON                    ; a setting given twice
 CONFIG PROT=MAYBE                ; a value the setting lacks: its default stays
 CONFIG NOSUCH=1
 CONFIG WPDIR, WPOFF=ON           ; no "=": the rest of the line is not read
 CONFIG =ON
 CONFIG STKRST=
 ORG 0
 NOP
 __CONFIG 0x300000, 0xFF          ; after CONFIG
 END

; __CONFIG on the Ostra core: deprecated, collected into words with the
; defaults of the other byte, and contiguous in an object file.
 PROCESSOR TQ2520
 __CONFIG 0x300001, 0x22
 __CONFIG 0x300002, 0x1F
 CODE
 NOP
 __CONFIG 0x300008, 0x0E          ; after a code line
 __CONFIG 0x200000, 0             ; not a configuration register
 CONFIG OSC=HS                    ; after __CONFIG
 END

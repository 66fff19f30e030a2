; Data, reservation and ID directives on the Ostra core in absolute assembly.
 LIST P=TQ2210, R=DEC
 DB 1,2,3                       ; first byte low, padded
 DW 0x1234, "AB"
 DE 1,2,3
 DT 1,2
 DB -129                        ; masked to 7F
 RES 3                          ; odd in absolute assembly: one word
 ORG                            ; no address, in both steps
 ORG 0x101                      ; odd
 ORG 0x200
 FILL 0xABCD, 4                 ; bytes: two words
 FILL 1, 3
 FILL (CALL 0x100), 4           ; listed to its first two words
 BANKSEL 0x1A0
 PAGESEL 0x100
 __IDLOCS 0x200001, 0x12
 __IDLOCS 0x200000, 0x34
 __IDLOCS 0x200005, 0x1FF       ; masked, and alone in its word
 __IDLOCS 0x200009, 1           ; not an ID location
 __IDLOCS 0x200001, 0x12        ; given twice
 END

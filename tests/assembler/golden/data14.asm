; Data, reservation and memory directives on the 14-bit core.
 LIST P=KC600, R=DEC
 DB 1,2,3                       ; first byte high
 DA "ABC"                       ; two 7-bit characters a word
 DW "AB"                        ; no terminator: its 0 waits for a partner
 DB 1,2                         ; and does not pair with these bytes
 DW "A"
 DT 1,2                         ; RETLW words
 DB -129                        ; masked to 7F
 DE 1,2                         ; a word per byte
 DB 'a', "\x41\101\n\\"         ; escapes
 DB "a;b", 1                    ; a comment character in a string
L1 FILL 0x3FFF, 2
L2 FILL (MOVLW L2), 2           ; an instruction, listed to its first words
 FILL (LGOTO 0x10), 2
 RES 2
 PAGESEL 0x100                  ; one page: no code
 BANKSEL 0x1A0                  ; four banks: two bit sets
 BANKISEL 0x1A0
 PAGESELW 0x100
 __MAXROM 0x100                 ; below the device's maximum
 LIST M=2047                    ; as __MAXROM, in decimal
 __MAXROM 0x7FF                 ; supersedes it
 ORG 0x100                      ; two blocks overlapping by one word
 NOP
 NOP
 ORG 0x101
 NOP
 __IDLOCS 0x1234
 END

; Sections, relocatable placeholders and the ID byte collector of the Ostra
; core in relocatable assembly.
 LIST P=TQ2210, R=DEC
 EXTERN ext
prog CODE
 CALL ext
 BANKSEL ext
 PAGESEL ext
 DB 1, LOW ext, 3
 DB LOW ext, 1                  ; the word's first byte relocatable
 DW ext
 FILL ext, 4
bytes CODE_PACK
 DB 1, 2, 3                     ; a byte location each
 RES 3
 RES 1                          ; an odd address
vars UDATA
a RES 4
 DB 1                           ; no code here
shared UDATA_OVR 0x20
b1 RES 4
shared UDATA_OVR 0x20
b2 RES 2
shared UDATA_OVR 0x30           ; another start
prog CODE                       ; not contiguous
 IDATA
 DB 1, 2, 3
 DW 0x1234
 __IDLOCS 0x200003, 5
 __IDLOCS 0x200001, 6           ; descending
 __IDLOCS 0x200006, 7           ; a gap of one word
 __IDLOCS 0x200007, 8
 END

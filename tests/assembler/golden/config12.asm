; __CONFIG on the 12-bit core: one word, at the top of program memory.
 PROCESSOR BR508
 __CONFIG 0xFF2
 __CONFIG 0x012
 ORG 0
 NOP
 END

 processor KC600
 __CONFIG 0x3F72
 __FUSES 0x7FFF
 CONFIG OSC=HS
 org 0
 nop
 end

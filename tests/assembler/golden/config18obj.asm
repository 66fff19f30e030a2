; CONFIG in an object file: one section per named register, each holding the
; register's whole byte; registers never named get no section.
 PROCESSOR TQ2520
 CONFIG OSC=HS
 CONFIG DOG=OFF, PWRUP=ON
 CONFIG DOGPS=8                   ; the register of DOG, on another line
 CONFIG DOG=ON
 CODE
 NOP
 END

; Every diagnostic that assignment lines and their expressions can raise.
X = 5
X += 2
X /= 0                          ; divide by zero in an assignment
Q = 7 % 0                       ; and in an expression
= 5                             ; no symbol before the operator
L1 XYZ 5                        ; no such opcode
XYZ 5                           ; a label followed by a digit
X +=                            ; no operand
A = D'12C'                      ; no digit of the base
B = (1 + 2
C = 1 + 2)
D = 1 2
E = 'ab'
F = HIGH 0x12345
G = 'a
H = FOO
I = 1 + `
J = - 5
K = '\q'
  LBL                           ; a label after column 1
ThisLabelIsMuchLongerThanThirtyTwoCharacters = 1
HIGH = 3
L0
L0 = 5                          ; a label given another value
M = (
N = ()
O = UPPER
; Every diagnostic of the directives, macros, text definitions and device selection.
 PROCESSOR KC600
 PROCESSOR KC607A               ; another device of the family
 PROCESSOR BR508                ; another family
 PROCESSOR NOPE
 ERROR "stop here"
 INCLUDE "missing.inc"
 INCLUDE diagnostics.inc        ; includes itself
#define CYA CYB
#define CYB CYA
 CYA
#define BAD(a
#define CYA 2
LBL ERRORLEVEL 0                ; no label allowed
 EQU 5
 IFDEF 3X
 DB 1
 LIST ZZ=1
 ERRORLEVEL 3
 ENDIF
 ENDW
 ELSE
 SPACE -1
 LIST C=20
 NOLIST extra
 LIST
 ENDC
 CBLOCK
ONE, TWO,
ENDC extra
 LIST MM=MAYBE
 LIST F=INHX99
 LIST PE=KC600
 MACRO
M1 MACRO
 IF 1
 ENDM
M1 MACRO
 ENDM
 M1 1                           ; too many arguments, and the IF left open
M2 MACRO a
 ENDM
 M2
 EXITM
DEEP MACRO
 DEEP
 ENDM
 NOEXPAND
 DEEP
 EXPAND
#define LONG LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
LONG2 = LONG + LONG
 EXTERN EX
#undefine NEVER
 ERRORLEVEL -113, -233, 0,
 RADIX BAD
 MESSG "a message"
 NOLIST
 WHILE 1
;
 ENDW
ROWS = 0
 WHILE ROWS < 1
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
;
 ENDW
W = 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
 WHILE W == 0
W = 1
 ENDW
 ENDW
 ENDW
 ENDW
 ENDW
 ENDW
 ENDW
 ENDW
 ENDW
 LIST
 IF 0
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 IF 1
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
 ENDIF
; The data, section and memory directives.
 DTM 1                          ; only on the enhanced 14-bit core
 DB 0x1FF
 DB "abc
 DB 1,
 DB "\q"
 DW 0x4000                      ; wider than the core
 FILL 1
 FILL (XYZ), 1
 FILL (MOVLW), 1
 FILL (NOP 1), 1
 FILL (NOP, 1
 FILL 0, 0x100000               ; past the largest program memory
 RES -1
 RES 0
 RES 0x7FFFFFFF
 ORG
 PAGESEL 0x100                  ; one page
 BCDIRECT ab, "x"
 BCDIRECT , "x"
 BCDIRECT a
 __MAXRAM 0x10
 __MAXRAM 0x1000
 __BADRAM 0x70
 __MAXRAM 0x1FF
 __MAXRAM 0x1FF
 __BADRAM 0x70-0x7F, 0x200, 0x75-0x71, , 0x20,
 CLRF 0x75
 __MAXROM 0x100
 __MAXROM 0x200000
 __BADROM 0x700
 __MAXROM 0x7FF
 __MAXROM 0x7FF
 __BADROM 0x700-0x7FF, 0x800
 GOTO 0x710
 CODE 0x300
 CODE_PACK 0x310
 __IDLOCS 0x12345
 __IDLOCS 1
 CONFIG OSC=HS                  ; no configuration data for the device
 __CONFIG 0x3FFF                ; after CONFIG
 IF 1
 WHILE 1
 END
 ENDW

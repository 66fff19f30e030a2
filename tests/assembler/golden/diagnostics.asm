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
 IF 1
 WHILE 1
 END
 ENDW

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

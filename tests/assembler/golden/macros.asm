; Macros, text definitions and #v().
        PROCESSOR KC600
#define N 5
VALN    = N
TEXT    = 'N'                   ; a quoted text is one word
#define F(a,b) a+b
SUM     = F(1,2)
PART    = F(1)
#define A B
#define B A
LOOPED  = A
#define LONG XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
LONGER  = LONG + LONG           ; over 200 characters
REG#v(2) = 2
I       = 3
X#v(I+1) = 4
BARE    = #v(1)
#define PASTE X#v(I+1)
PASTED  = PASTE
TWO     MACRO p, q
P#v(1)  = p
        ENDM
        TWO 1, 2, 3             ; too many arguments: nothing bound
TWO     MACRO x                 ; a second definition
        ENDM
LONGM   MACRO
LBL     ENDM                    ; a label before ENDM: still the body
        ENDM
OPENIF  MACRO
        IF 1
        ENDM
        OPENIF                  ; the IF is still open at the end of the body
DEEP    MACRO
        DEEP
        ENDM
        NOEXPAND
        DEEP                    ; the 17th nested call is refused
        EXPAND
LAB     MACRO
        LOCAL HERE
HERE
        ENDM
        LAB
        LAB                     ; labels of both passes have the same names
        EXITM                   ; outside a macro
        ENDM                    ; outside a definition
        MACRO                   ; no name
#undefine N
#undefine N                     ; no longer defined
        END

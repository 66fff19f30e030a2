; Directives that control assembly: conditionals, loops, symbol lists,
; CBLOCK, INCLUDE and listing control.
        PROCESSOR KC600
        IF 0
          IF 1
          ELSE                ; flips the inner flag, the outer level stays false
INNER     = 1
          ENDIF
        ELSE
OUTER   = 1
        ENDIF
        IF 0
        ELSE
        ELSE                    ; a second ELSE for the same IF
        ENDIF
CNT     = 0
        IF 1
        WHILE CNT < 1
        ENDIF                   ; the WHILE opened after the IF is still open
CNT     += 1
        ENDW
AFTER   = CNT
        WHILE 0
NEVER   = 1                     ; listed once, not assembled
        ENDW
        NOLIST
LOOPS   = 0
        WHILE 1
LOOPS   += 1
        ENDW
        LIST
TIMES   = LOOPS
ROWS    = 0
        NOLIST
        WHILE ROWS < 1                  ; 100 lines are accepted
; body line 1
; body line 2
; body line 3
; body line 4
; body line 5
; body line 6
; body line 7
; body line 8
; body line 9
; body line 10
; body line 11
; body line 12
; body line 13
; body line 14
; body line 15
; body line 16
; body line 17
; body line 18
; body line 19
; body line 20
; body line 21
; body line 22
; body line 23
; body line 24
; body line 25
; body line 26
; body line 27
; body line 28
; body line 29
; body line 30
; body line 31
; body line 32
; body line 33
; body line 34
; body line 35
; body line 36
; body line 37
; body line 38
; body line 39
; body line 40
; body line 41
; body line 42
; body line 43
; body line 44
; body line 45
; body line 46
; body line 47
; body line 48
; body line 49
; body line 50
; body line 51
; body line 52
; body line 53
; body line 54
; body line 55
; body line 56
; body line 57
; body line 58
; body line 59
; body line 60
; body line 61
; body line 62
; body line 63
; body line 64
; body line 65
; body line 66
; body line 67
; body line 68
; body line 69
; body line 70
; body line 71
; body line 72
; body line 73
; body line 74
; body line 75
; body line 76
; body line 77
; body line 78
; body line 79
; body line 80
; body line 81
; body line 82
; body line 83
; body line 84
; body line 85
; body line 86
; body line 87
; body line 88
; body line 89
; body line 90
; body line 91
; body line 92
; body line 93
; body line 94
; body line 95
; body line 96
; body line 97
; body line 98
; body line 99
ROWS    += 1
        ENDW
        WHILE ROWS < 2                  ; 101 are too many: the loop never runs
; body line 1
; body line 2
; body line 3
; body line 4
; body line 5
; body line 6
; body line 7
; body line 8
; body line 9
; body line 10
; body line 11
; body line 12
; body line 13
; body line 14
; body line 15
; body line 16
; body line 17
; body line 18
; body line 19
; body line 20
; body line 21
; body line 22
; body line 23
; body line 24
; body line 25
; body line 26
; body line 27
; body line 28
; body line 29
; body line 30
; body line 31
; body line 32
; body line 33
; body line 34
; body line 35
; body line 36
; body line 37
; body line 38
; body line 39
; body line 40
; body line 41
; body line 42
; body line 43
; body line 44
; body line 45
; body line 46
; body line 47
; body line 48
; body line 49
; body line 50
; body line 51
; body line 52
; body line 53
; body line 54
; body line 55
; body line 56
; body line 57
; body line 58
; body line 59
; body line 60
; body line 61
; body line 62
; body line 63
; body line 64
; body line 65
; body line 66
; body line 67
; body line 68
; body line 69
; body line 70
; body line 71
; body line 72
; body line 73
; body line 74
; body line 75
; body line 76
; body line 77
; body line 78
; body line 79
; body line 80
; body line 81
; body line 82
; body line 83
; body line 84
; body line 85
; body line 86
; body line 87
; body line 88
; body line 89
; body line 90
; body line 91
; body line 92
; body line 93
; body line 94
; body line 95
; body line 96
; body line 97
; body line 98
; body line 99
; body line 100
ROWS    += 1
        ENDW
        LIST
        CONSTANT CA=1, CB
        VARIABLE V1, V2=3
        EXTERN EX               ; only in an object file
        CBLOCK 0x20
FIRST, SECOND:2, THIRD
        ENDC
        CBLOCK
FOURTH
ENDC
        LIST C=20
        LIST N=3
        LIST ZZ=1
        LIST R=DEC, B=12
RADIXED = 10
        INCLUDE <dirinc>
        TITLE "Directives"
        SUBTITLE 'second page'
        PAGE
        LIST N=0
        SPACE 3                 ; nothing while paging is off
MAC     MACRO
        LOCAL N
N       = 1
        ENDM
        MAC
        MAC
        MAC                     ; the third call defines _3N
        END

 PROCESSOR TQ5022K
#define N 5
#define F(a,b) a+b
S = F(N,2)
R#v(N) = #v(N+1)
ADD MACRO p, q
 LOCAL T
T SET p + q
 IF T > 3
 EXITM
 ENDIF
P#v(T) = T
 ENDM
 ADD 1, 2
 ADD 3, 4
 NOEXPAND
 ADD 0, 0
 EXPAND
#undefine N
 LIST PE=TQ5022K
 END

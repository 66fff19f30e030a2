X = $
L1
Y = L1 + 1
Z = UPPER 0x123456 | LOW 3 && 1 || !0
= 5
XYZ 5
A = (1 + 2
B = 1 2)

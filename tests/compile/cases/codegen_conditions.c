// run: zqv18-extended -p TQ2210 -O- -x -s
/* Conditions reach their branch without a value: a carry condition jumps with
   BNC, its logical not with BC and no code for the nots; a Z condition stored
   as a value takes the logic form; an || of plain bytes is ORed in W unless an
   operand is volatile; a sign test is an RLCF; a signed compare with W keeps W
   in INDF1; x == 1 is a DECF; a ?: branches
   to its else label on the failing flag; an add and a pre-decrement leave Z
   for the branch with no test of their own. The
   truth values are char compares that the tree widens by a sign-extending
   cast, hence the BTFSC/SETF after the logic form. */
signed char sc;
signed char t;
unsigned char a, b, c, x, y, r;
volatile unsigned char v;
#pragma udata access fast
near int ni;
near unsigned char na;
#pragma udata

void main(void)
{
    signed char s = sc;

    if (sc < 0)
        r = 1;
    if (!(sc < 0))
        r = 2;
    if (!(sc < 0 && a))
        r = 3;
    ni = x == y;
    ni = sc < 0 || a;
    if (a || b || c)
        r = 4;
    if (a || v)
        r = 5;
    ni = sc < 0 ? 300 : 400;
    if (s < 0)
        r = 13;
    if (0 < s)
        r = 14;
    if (na == 1)
        r = 6;
    r = a ? 7 : 8;
    r = x == y ? 11 : 12;
    na = x == y ? 0 : -1;
    if (x + y)
        r = 9;
    if (--na)
        r = 10;
    if (sc < (signed char)(t + 1))
        r = 15;
}

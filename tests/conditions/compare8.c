/* 8-bit compares as if, while, for and do conditions on banked, access,
   stack and pointer operands and constants. Each result is a bit mask: bit
   i is set when compare i held. */
signed char sm = -128, sp = 127, m1 = -1, z = 0, one = 1;
unsigned char u0 = 0, uff = 255;
#pragma idata access fastinit
near signed char nsm = -128, nsp = 127;
near unsigned char n1 = 1;
#pragma idata
unsigned char banked_signed, banked_unsigned, access_stack, signs, pointer, loops;
unsigned char touched;

unsigned char touch(void)
{
    ++touched;
    return 0;
}

void main(void)
{
    signed char a = -128, b = 127, c = -1, d = 0, e = 5, o = 1;
    unsigned char x = 0, y = 255, i, n;
    signed char *p = &c;
    unsigned char r = 0;

    /* Signed, banked: the pairs both ways, equal operands. */
    if (sm < sp) r |= 1;
    if (sp < sm) r |= 2;
    if (m1 < z) r |= 4;
    if (z < m1) r |= 8;
    if (sm <= sm) r |= 16;
    if (sp >= sp) r |= 32;
    if (sm > sp) r |= 64;
    if (sp != sp) r |= 128;
    banked_signed = r; /* 1 + 4 + 16 + 32 = 53 */

    r = 0;
    if (u0 < uff) r |= 1;
    if (uff < u0) r |= 2;
    if (uff > u0) r |= 4;
    if (u0 >= uff) r |= 8;
    if (one == 1) r |= 16;
    if (u0 == uff) r |= 32;
    if (uff <= uff) r |= 64;
    banked_unsigned = r; /* 1 + 4 + 16 + 64 = 85 */

    /* Access RAM and the stack; x < 0, 0 < x, x > 0. */
    r = 0;
    if (nsm < b) r |= 1;     /* -128 < 127 */
    if (nsp < a) r |= 2;     /* 127 < -128: no */
    if (c < 0) r |= 4;       /* -1 < 0 */
    if (0 < e) r |= 8;       /* 0 < 5 */
    if (d > 0) r |= 16;      /* 0 > 0: no */
    if (n1 == 1) r |= 32;
    if (x < y) r |= 64;
    if ((touch(), x) < 0) r |= 128; /* never, but touch() runs */
    access_stack = r; /* 1 + 4 + 8 + 32 + 64 = 109 */

    /* Signed x > 0 holds exactly for 1..127; x == 1 on the stack. */
    r = 0;
    if (b > 0) r |= 1;       /* 127 */
    if (a > 0) r |= 2;       /* -128: no */
    if (0 < o) r |= 4;       /* 1 */
    if (c > 0) r |= 8;       /* -1: no */
    if (o == 1) r |= 16;
    if (e == 1) r |= 32;     /* no */
    if (0 < y) r |= 64;      /* unsigned 255 */
    if (x > 0) r |= 128;     /* unsigned 0: no */
    signs = r; /* 1 + 4 + 16 + 64 = 85 */

    /* Through a pointer. */
    r = 0;
    if (*p < d) r |= 1;
    if (*p == c) r |= 2;
    if (*p > 0) r |= 4;
    pointer = r; /* 3 */

    /* Loops with char counters: 3 + 2 + 4 = 9 passes. */
    n = 0;
    for (i = 0; i < 3; i++)
        n++;
    i = 2;
    while (i != 0) {
        n++;
        i--;
    }
    i = 123;
    do {
        n++;
        i++;
    } while (i < 127);
    loops = n;
}

// run: zqv18-extended -p TQ2210 -s
/* Procedural abstraction by saving, L x (count - 1) - 2 x count - 1: six
   nodes twice (call form, saving 1); three nodes twice (-2, left alone);
   four nodes three times (1); three nodes five times (1); three nodes four
   times (0, left alone); blocks of three nodes never match; and six nodes
   ending in the return twice (jump form: branches to a procedure without a
   return of its own). */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g, h, i, j, k, m, n, o, p, q;
near unsigned char r, s, t, u, v, w, x, y, z, a2, b2, c2, d2, e2, f2;

void six1(void) { a++; b++; c++; d++; e++; f++; g = 1; }
void six2(void) { a++; b++; c++; d++; e++; f++; g = 2; }

void three1(void) { h++; i++; j++; g = 3; }
void three2(void) { h++; i++; j++; g = 4; }

void four1(void) { k++; m++; n++; o++; g = 5; }
void four2(void) { k++; m++; n++; o++; g = 6; }
void four3(void) { k++; m++; n++; o++; g = 7; }

void five1(void) { p++; q++; r++; g = 8; }
void five2(void) { p++; q++; r++; g = 9; }
void five3(void) { p++; q++; r++; g = 10; }
void five4(void) { p++; q++; r++; g = 11; }
void five5(void) { p++; q++; r++; g = 12; }

void fourx1(void) { s++; t++; u++; g = 13; }
void fourx2(void) { s++; t++; u++; g = 14; }
void fourx3(void) { s++; t++; u++; g = 15; }
void fourx4(void) { s++; t++; u++; g = 16; }

void tiny1(void) { v++; w++; }
void tiny2(void) { v++; w++; }
void tiny3(void) { v++; w++; }
void tiny4(void) { v++; w++; }
void tiny5(void) { v++; w++; }
void tiny6(void) { v++; w++; }

void jump1(void) { x++; y++; z++; a2++; b2++; c2++; }
void jump2(void) { x++; y++; z++; a2++; b2++; c2++; }

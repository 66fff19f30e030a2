/* Repeated sequences that the optimizer makes into shared procedures: six
   increments at the start of two functions (called), the same whole body in
   two functions (branched to), four increments three times in one function,
   and a sequence before a conditional branch, whose flags the procedure
   leaves. */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g, h, i, j, k, m, n;
#pragma udata
unsigned char r1, r2, r3, r4, r5, r6;

void six1(void) { a++; b++; c++; d++; e++; f++; g = 1; }
void six2(void) { a++; b++; c++; d++; e++; f++; g = 2; }
void all1(void) { h++; i++; j++; k += 2; m++; n++; }
void all2(void) { h++; i++; j++; k += 2; m++; n++; }
void thrice(void) { a++; c++; e++; h++; a++; c++; e++; h++; a++; c++; e++; h++; }
unsigned char test1(void) { b++; d++; f++; i++; j++; if (m) return 1; return 2; }
unsigned char test2(void) { b++; d++; f++; i++; j++; if (m) return 3; return 4; }

void main(void)
{
  six1();
  r1 = a + g;        /* 1 + 1 */
  six2();
  r2 = f + g;        /* 2 + 2 */
  all1();
  all2();
  r3 = k + n;        /* 4 + 2 */
  thrice();
  r4 = a + h;        /* 5 + 5 */
  r5 = test1();      /* m = 2: 1 */
  m = 0;
  r6 = test2() + b;  /* 4 + 4 */
}
// expect r1=2 r2=4 r3=6 r4=10 r5=1 r6=8

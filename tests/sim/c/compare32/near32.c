// long compares on operands in access RAM.
// r<i>: bit 0-6 for < > <= >= == != and the truth test of a pair;
// for a constant K: x<K, K<x, x<=K, K>=x, x==K, K!=x.
// expect r0=0x1C
// expect r1=0x25
// expect r2=0x6A
// expect r3=0x2A
// expect r4=0x65
// expect r5=0x65
// expect r6=0x6A
// expect r7=0x6A
// expect r8=0x65
// expect r9=0x65
// expect r10=0x65
// expect r11=0x5C
// expect r12=0x65
// expect r13=0x22
// expect r14=0x2D
// expect r15=0x22
// expect r16=0x2D
// expect r17=0x22
// expect r18=0x22
// expect r19=0x1C
// expect r20=0x25
// expect r21=0x6A
// expect r22=0x25
// expect r23=0x6A
// expect r24=0x6A
// expect r25=0x65
// expect r26=0x65
// expect r27=0x6A
// expect r28=0x65
// expect r29=0x6A
// expect r30=0x5C
// expect r31=0x65
// expect r32=0x22
// expect r33=0x22
// expect r34=0x22
// expect r35=0x22
// expect r36=0x2D
// expect r37=0x22
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37;
#pragma udata access fast
near long c, d;
near unsigned long e, f;
#pragma udata
#define LOCALS
#define T(r, a, b) r = 0; if (a < b) r |= 1; if (a > b) r |= 2; if (a <= b) r |= 4; \
  if (a >= b) r |= 8; if (a == b) r |= 16; if (a != b) r |= 32; if (a) r |= 64;
#define K(r, x, k) r = 0; if (x < k) r |= 1; if (k < x) r |= 2; if (x <= k) r |= 4; \
  if (k >= x) r |= 8; if (x == k) r |= 16; if (k != x) r |= 32;

void main(void)
{
  LOCALS
  c = 0; d = 0; T(r0, c, d)
  c = 0; d = 1; T(r1, c, d)
  c = 1; d = 0; T(r2, c, d)
  c = 0; d = (-0-1); T(r3, c, d)
  c = (-0-1); d = 0; T(r4, c, d)
  c = (-0-1); d = 1; T(r5, c, d)
  c = 1; d = (-0-1); T(r6, c, d)
  c = 2147483647; d = (-2147483647-1); T(r7, c, d)
  c = (-2147483647-1); d = 2147483647; T(r8, c, d)
  c = 8388607; d = 8388608; T(r9, c, d)
  c = (-0-1); d = 0; T(r10, c, d)
  c = 305419896; d = 305419896; T(r11, c, d)
  c = 305419896; d = 305419897; T(r12, c, d)
  c = 7; K(r13, c, 0)
  c = (-1-1); K(r14, c, 0)
  c = 7; K(r15, c, 5)
  c = (-1-1); K(r16, c, 5)
  c = 7; K(r17, c, (-2-1))
  c = (-1-1); K(r18, c, (-2-1))
  e = 0; f = 0; T(r19, e, f)
  e = 0; f = 1; T(r20, e, f)
  e = 1; f = 0; T(r21, e, f)
  e = 0; f = (-0-1); T(r22, e, f)
  e = (-0-1); f = 0; T(r23, e, f)
  e = (-0-1); f = 1; T(r24, e, f)
  e = 1; f = (-0-1); T(r25, e, f)
  e = 2147483647; f = (-2147483647-1); T(r26, e, f)
  e = (-2147483647-1); f = 2147483647; T(r27, e, f)
  e = 8388607; f = 8388608; T(r28, e, f)
  e = (-0-1); f = 0; T(r29, e, f)
  e = 305419896; f = 305419896; T(r30, e, f)
  e = 305419896; f = 305419897; T(r31, e, f)
  e = 7; K(r32, e, 0)
  e = (-1-1); K(r33, e, 0)
  e = 7; K(r34, e, 5)
  e = (-1-1); K(r35, e, 5)
  e = 7; K(r36, e, (-2-1))
  e = (-1-1); K(r37, e, (-2-1))
}

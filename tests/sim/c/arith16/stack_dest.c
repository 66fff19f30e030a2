// int + & | ^ computed into stack slots: a function's parameters and locals
// as operands, the results into a local (then copied out), also in place
// (t = t + 1, t = n + t) and with the 9-bit sum of two unsigned chars.
// expect r0:2=0x0100
// expect r1:2=0x0001
// expect r2:2=0x00FF
// expect r3:2=0x00FE
// expect r4:2=0x8000
// expect r5:2=0x0001
// expect r6:2=0x7FFF
// expect r7:2=0x7FFE
// expect r8:2=0x0000
// expect r9:2=0x0001
// expect r10:2=0xFFFF
// expect r11:2=0xFFFE
// expect r12:2=0x1234
// expect r13:2=0x0000
// expect r14:2=0x1234
// expect r15:2=0x1234
// expect r16:2=0x1235
// expect r17:2=0x0000
// expect r18:2=0x1235
// expect r19:2=0x1235
// expect r20:2=0x1333
// expect r21:2=0x0034
// expect r22:2=0x12FF
// expect r23:2=0x12CB
// expect r24:2=0x1334
// expect r25:2=0x0000
// expect r26:2=0x1334
// expect r27:2=0x1334
// expect r28:2=0x9233
// expect r29:2=0x1234
// expect r30:2=0x7FFF
// expect r31:2=0x6DCB
// expect r32:2=0x9234
// expect r33:2=0x0000
// expect r34:2=0x9234
// expect r35:2=0x9234
// expect r36:2=0x1233
// expect r37:2=0x1234
// expect r38:2=0xFFFF
// expect r39:2=0xEDCB
// expect r40:2=0x0200
// expect r41:2=0x00FF
// expect r42:2=0x0202
// expect r43:2=0x0203
// expect r44:2=0x0303
// expect r45:2=0x0303
// expect r46:2=0x8000
// expect r47:2=0x0001
// expect r48:2=0x01FE
// expect r49:2=0x02FD
// expect r50:2=0x00FF
// expect r51:2=0x01FE
// expect r52:2=0x01FF
unsigned int g = 0x7F01;
/* The results, read by symbol after the run. */
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52;

void run(unsigned int a, unsigned int b, unsigned int n)
{
  unsigned int t;
  unsigned char u = 0xFF, v = 0xFF;
  a = 0x00FF; b = 0x0001;
  t = a + b; r0 = t;
  t = a & b; r1 = t;
  t = a | b; r2 = t;
  t = a ^ b; r3 = t;
  a = 0x7FFF; b = 0x0001;
  t = a + b; r4 = t;
  t = a & b; r5 = t;
  t = a | b; r6 = t;
  t = a ^ b; r7 = t;
  a = 0xFFFF; b = 0x0001;
  t = a + b; r8 = t;
  t = a & b; r9 = t;
  t = a | b; r10 = t;
  t = a ^ b; r11 = t;
  a = 0x1234;
  t = a + 0x0000; r12 = t;
  t = a & 0x0000; r13 = t;
  t = a | 0x0000; r14 = t;
  t = a ^ 0x0000; r15 = t;
  a = 0x1234;
  t = a + 0x0001; r16 = t;
  t = a & 0x0001; r17 = t;
  t = a | 0x0001; r18 = t;
  t = a ^ 0x0001; r19 = t;
  a = 0x1234;
  t = a + 0x00FF; r20 = t;
  t = a & 0x00FF; r21 = t;
  t = a | 0x00FF; r22 = t;
  t = a ^ 0x00FF; r23 = t;
  a = 0x1234;
  t = a + 0x0100; r24 = t;
  t = a & 0x0100; r25 = t;
  t = a | 0x0100; r26 = t;
  t = a ^ 0x0100; r27 = t;
  a = 0x1234;
  t = a + 0x7FFF; r28 = t;
  t = a & 0x7FFF; r29 = t;
  t = a | 0x7FFF; r30 = t;
  t = a ^ 0x7FFF; r31 = t;
  a = 0x1234;
  t = a + 0x8000; r32 = t;
  t = a & 0x8000; r33 = t;
  t = a | 0x8000; r34 = t;
  t = a ^ 0x8000; r35 = t;
  a = 0x1234;
  t = a + 0xFFFF; r36 = t;
  t = a & 0xFFFF; r37 = t;
  t = a | 0xFFFF; r38 = t;
  t = a ^ 0xFFFF; r39 = t;
  a = 0x00FF;
  t = (a + n) + 1; r40 = t;
  t = 0x0100 ^ (a | n); r41 = t;
  t = (a ^ n) + 3; r42 = t;
  t = t + 1; r43 = t;
  t = n + t; r44 = t;
  t = t | t; r45 = t;
  t = a + g; r46 = t;
  t = g & 0x00FF; r47 = t;
  t = (unsigned int)u + (unsigned int)v; r48 = t;
  t = ((unsigned int)u + (unsigned int)v) + a; r49 = t;
  t = ((unsigned int)u | (unsigned int)v) | a; r50 = t;
  t = 0x00FF; t = t + (unsigned int)u; r51 = t;
  t = 0x0100; t = t | (unsigned int)v; r52 = t;
}

void main(void)
{
  run(0, 0, 0x0100);
}

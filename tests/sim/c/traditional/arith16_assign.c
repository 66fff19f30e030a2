/* += -= &= |= ^= of the traditional build on ints: the target in access
   RAM, in banked RAM, through a RAM pointer (also a stack slot reached
   through FSR0) and a stack slot at frame offset 0 with a zero-extended
   byte; the source in access and banked RAM, an int returned by a call,
   stack slots at frame offset 0 and k, a value through a RAM pointer, rom
   data through TBLPTR and constants whose bytes are 0x00, 0x01 and 0xFF.
   The expectations were recorded from the same source compiled for the
   host with 16-bit ints. */
// expect r0:2=0x0000
// expect r1:2=0x13FF
// expect r2:2=0x1234
// expect r3:2=0x1300
// expect r4:2=0x1135
// expect r5:2=0xFFFF
// expect r6:2=0x0000
// expect r7:2=0x1235
// expect r8:2=0x0000
// expect r9:2=0x0034
// expect r10:2=0x1234
// expect r11:2=0x1234
// expect r12:2=0x0001
// expect r13:2=0x9234
// expect r14:2=0xFFFF
// expect r15:2=0x12CB
// expect r16:2=0x1335
// expect r17:2=0x0000
// expect r18:2=0x1300
// expect r19:2=0x1135
// expect r20:2=0xFFFF
// expect r21:2=0x1134
// expect r22:2=0x1235
// expect r23:2=0x0034
// expect r24:2=0x1234
// expect r25:2=0x9234
// expect r26:2=0x1335
// expect r27:2=0x8100
// expect r28:2=0x00FE
// expect r29:2=0x9333
// expect r30:2=0x0204
// expect r31:2=0x9235
// expect r32:2=0xFFFF
// expect r33:2=0x8001
// expect r34:2=0x9135
// expect r35:2=0xFFFF
// expect r36:2=0x1135
// expect r37:2=0x7FFF
// expect r38:2=0x00FE
// expect r39:2=0x92CB
// expect r40:2=0x2143
// expect r41:2=0x0000
// expect r42:2=0xFFFF
// expect r43:2=0x8001
// expect r44:2=0x9135
// expect r45:2=0xFFFF
// expect r46:2=0x9233
// expect s0:2=0x81FE
// expect s1:2=0xFFFE
// expect s2:2=0x2345
// expect s3:2=0x0200
// expect s4:2=0x00F0
// expect s5:2=0x00FF
// expect s6:2=0x12CB
// expect s7:2=0xA346
// expect s8:2=0x4CCE
// expect s9:2=0x1011
// expect s10:2=0x0001
// expect p0:2=0x14FF
// expect p1:2=0x0100
// expect p2:2=0x0FFF
// expect p3:2=0xFFFF
// expect p4:2=0x1204
// expect p5:2=0x12FF
// expect p6:2=0x1335
// expect p7:2=0x8100
// expect p8:2=0xFFFF
// expect p9:2=0xFFFF
// expect p10:2=0x8001
#pragma udata access fast
near unsigned int a, b;
near unsigned char ca;
#pragma udata
unsigned int g, h, va, *pa;
rom const unsigned int rk[2] = {0x00FF, 0x8001};
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14; // results
unsigned int r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29; // results
unsigned int r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44; // results
unsigned int r45, r46; // results
unsigned int s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10; // results
unsigned int p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10; // results

/* Constants into access and banked RAM and through a pointer. */
void constants(void)
{
  a = 0xFFFF; a += 1; r0 = a;
  a = 0x12FF; a += 0x0100; r1 = a;
  a = 0x1234; a += 0; r2 = a;
  a = 0x1201; a += 0x00FF; r3 = a;
  a = 0x1234; a += 0xFF01; r4 = a;
  a = 0; a -= 1; r5 = a;
  a = 0x0100; a -= 0x0100; r6 = a;
  a = 0x1234; a -= 0xFFFF; r7 = a;
  a = 0x1234; a &= 0; r8 = a;
  a = 0x1234; a &= 0x00FF; r9 = a;
  a = 0x1234; a &= 0xFFFF; r10 = a;
  a = 0x1235; a &= 0xFFFE; r11 = a;
  a = 0x1235; a &= 0x0001; r12 = a;
  a = 0x1234; a |= 0x8000; r13 = a;
  a = 0x1234; a |= 0xFFFF; r14 = a;
  a = 0x1234; a ^= 0x00FF; r15 = a;
  a = 0x1234; a ^= 0x0101; r16 = a;
  g = 0xFFFF; g += 1; r17 = g;
  g = 0x1201; g += 0x00FF; r18 = g;
  g = 0x1234; g += 0xFF01; r19 = g;
  g = 0; g -= 1; r20 = g;
  g = 0x1234; g -= 0x0100; r21 = g;
  g = 0x1234; g -= 0xFFFF; r22 = g;
  g = 0x1234; g &= 0x00FF; r23 = g;
  g = 0x1235; g &= 0xFFFE; r24 = g;
  g = 0x1234; g |= 0x8000; r25 = g;
  g = 0x1234; g ^= 0x0101; r26 = g;
  pa = &va;
  va = 0x12FF; *pa += 0x0200; p0 = va;
  va = 0x00FF; *pa += 1; p1 = va;
  va = 0x1234; *pa -= 0x0235; p2 = va;
  va = 0; *pa -= 1; p3 = va;
  va = 0x1234; *pa &= 0xFF0F; p4 = va;
  va = 0x1234; *pa |= 0x00FF; p5 = va;
  va = 0x1234; *pa ^= 0x0101; p6 = va;
}

/* An int returned by a call, in PRODL:PRODH. */
unsigned int value(void)
{
  return h;
}

/* Variables of access and banked RAM, a returned int, a value through a
   RAM pointer and rom data as the source. */
void variables(void)
{
  b = 0x0101; h = 0x80FF; pa = &va;
  a = 0x7FFF; a += b; r27 = a;
  a = 0x7FFF; a += h; r28 = a;
  a = 0x1234; a += value(); r29 = a;
  a = 0x1234; va = 0x0F0F; a &= *pa; r30 = a;
  a = 0x1234; a ^= rk[1]; r31 = a;
  a = 0x0100; a -= b; r32 = a;
  a = 0x0100; a -= h; r33 = a;
  a = 0x1234; a -= value(); r34 = a;
  a = 0x1234; va = 0x1235; a -= *pa; r35 = a;
  a = 0x1234; a -= rk[0]; r36 = a;
  g = 0x7FFF; g |= b; r37 = g;
  g = 0x7FFF; g += h; r38 = g;
  g = 0x1234; g ^= value(); r39 = g;
  g = 0x1234; va = 0x0F0F; g += *pa; r40 = g;
  g = 0x1234; g &= rk[1]; r41 = g;
  g = 0x0100; g -= b; r42 = g;
  g = 0x0100; g -= h; r43 = g;
  g = 0x1234; g -= value(); r44 = g;
  g = 0x1234; va = 0x1235; g -= *pa; r45 = g;
  g = 0x1234; g -= rk[1]; r46 = g;
  va = 0x7FFF; *pa += b; p7 = va;
  va = 0x7FFF; *pa |= h; p8 = va;
  va = 0x0100; *pa -= b; p9 = va;
  va = 0x0100; *pa -= h; p10 = va;
}

/* Stack slots as source and as target: frame offset 0 with a zero-extended
   byte, frame offset k through FSR0, a parameter. */
void stack(auto unsigned int x)
{
  unsigned int t0, t1;
  t0 = 0x01FF; t1 = 0x8001;
  a = 0x7FFF; a += t0; s0 = a;
  a = 0x7FFF; a ^= t1; s1 = a;
  a = 0x1234; a += x; s2 = a;
  ca = 0x01; t0 += ca; s3 = t0;
  t0 = 0x12F5; ca = 0xF0; t0 &= ca; s4 = t0;
  ca = 0x0F; t0 |= ca; s5 = t0;
  t0 = 0x1234; ca = 0xFF; t0 ^= ca; s6 = t0;
  t1 += a; s7 = t1;
  t1 -= g; s8 = t1;
  x -= 0x0100; s9 = x;
  x &= b; s10 = x;
}

void main(void)
{
  constants();
  variables();
  g = 0x5678;
  stack(0x1111);
}

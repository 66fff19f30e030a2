// Floating-point ++, -- and op= of the traditional build on the targets its
// rules tell apart: a frame slot past offset 0 and the one at offset 0 (or
// static locals), access and banked RAM, through a pointer and in rom, as
// statements and as values; old values delivered into the math library's
// A registers (IN_A, __AARGB2) and read back; products and quotients with
// a stack operand. The expectations are the host's single-precision
// results of the same source.
#pragma idata access fasti
near float na = 1.5;
#pragma idata
#pragma udata access fastu
near float nd;
#pragma udata
float fb = -2.0, g = 0.25, one = 1.0;
rom float rf = 8.0;
float *pg = &g;
float r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15;
float r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29;
float r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40;
unsigned char c0, c1;

#define IN_A (*(near float *)&__AARGB2)
#define IN_B (*(near float *)&__BARGB2)

void main(void)
{
  float s0 = 0.1, sk = -4.75;
  sk++;
  r0 = sk;
  r1 = sk++;
  r2 = sk--;
  sk--;
  r3 = sk;
  r4 = ++sk;
  r5 = --sk;
  s0++;
  s0--;
  r6 = s0;
  r7 = s0--;
  r8 = s0++;
  fb++;
  fb--;
  fb--;
  r9 = fb--;
  r10 = fb++;
  na--;
  nd = na--;
  na++;
  r11 = na;
  (*pg)--;
  (*pg)++;
  (*pg)++;
  r12 = (*pg)--;
  r13 = rf++;
  r14 = rf--;
  r15 = rf;
  IN_A = fb++;
  r16 = IN_A;
  IN_A = s0--;
  r17 = IN_A;
  IN_A = sk++;
  r18 = IN_A;
  IN_A = na--;
  r19 = IN_A;
  IN_A = rf--;
  r20 = IN_A;
  IN_A = rf++;
  r21 = IN_A;
  r22 = rf;
  sk += g;
  s0 -= one;
  r23 = (sk *= s0);
  r24 = (s0 /= 3.0);
  r25 = g * sk;
  r26 = g / sk;
  r27 = (g + one) / s0;
  r28 = na / sk;
  r29 = (2.0 * sk) / (s0 - 0.5);
  nd = na++;
  r30 = na;
  r31 = ++rf;
  IN_B = rf--;
  r32 = IN_B;
  rf += 1.0;
  rf -= g;
  r33 = rf;
  rf += g;
  rf *= g;
  r34 = rf;
  rf /= 4.0;
  r35 = (rf /= g);
  na *= g;
  r36 = na;
  r37 = (na /= g);
  r38 = (rf *= 3.0);
  r39 = (rf -= 0.5);
  r40 = (rf += one);
  if (g + one)
    c0 = 1;
  if (g - 0.25)
    c1 = 1;
}

// Host results:
// expect r0:4=0xC0700000 r1:4=0xC0700000 r2:4=0xC0300000 r3:4=0xC0980000 r4:4=0xC0700000
// expect r5:4=0xC0980000 r6:4=0x3DCCCCD0 r7:4=0x3DCCCCD0 r8:4=0xBF666666 r9:4=0xC0400000
// expect r10:4=0xC0800000 r11:4=0x3F000000 nd:4=0xBF000000 r12:4=0x3FA00000 r13:4=0x41000000
// expect r14:4=0x41100000 r15:4=0x41000000 r16:4=0xC0400000 r17:4=0x3DCCCCD0 r18:4=0xC0980000
// expect r19:4=0x3F000000 r20:4=0x41000000 r21:4=0x40E00000 r22:4=0x41000000 r23:4=0x40D4CCCD
// expect r24:4=0xBF222222 r25:4=0x3FD4CCCD r26:4=0x3D19FC26 r27:4=0xBFFCA1AF r28:4=0xBD99FC26
// expect r29:4=0xC13BC3C4 r30:4=0x3F000000 r31:4=0x41100000 r32:4=0x41100000 r33:4=0x410C0000
// expect r34:4=0x40100000 r35:4=0x40100000 r36:4=0x3E000000 r37:4=0x3F000000 r38:4=0x40D80000
// expect r39:4=0x40C80000 r40:4=0x40E80000 c0:1=0x1 c1:1=0x0

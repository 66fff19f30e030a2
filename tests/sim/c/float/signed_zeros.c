// Signed zeros through the folds of neutral operands: an operand is handed
// back only where IEEE single precision gives it bit for bit (x - 0.0,
// x + -0.0, x * 1.0, x / 1.0, -0.0 - x as -x); x + 0.0, 0.0 - x, x - -0.0
// and x * 0.0 are computed, in expressions and compound assignments, and a
// constant -0.0 + 0.0 is +0.
// expect r0:4=0x00000000 r1:4=0x00000000 r2:4=0x00000000 r3:4=0x80000000 r4:4=0x80000000 r5:4=0x00000000
// expect r6:4=0x80000000 r7:4=0x80000000 r8:4=0x80000000 r9:4=0x80000000 r10:4=0x80000000 r11:4=0x80000000
// expect r12:4=0x00000000 r13:4=0x80000000 c0:4=0x00000000 c1:4=0x80000000 c2:4=0x00000000 c3:4=0x80000000
float z = -0.0f, pz = 0.0f, m1 = -1.0f;
float r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13;
float c0, c1, c2, c3;

void main(void) {
  r0 = z + 0.0f;
  r1 = 0.0f + z;
  r2 = 0.0f - pz;
  r3 = m1 * 0.0f;
  r4 = 0.0f * m1;
  r5 = -0.0f + 0.0f;
  r6 = z - 0.0f;
  r7 = z * 1.0f;
  r8 = 1.0f * z;
  r9 = z / 1.0f;
  r10 = -0.0f - pz;
  r11 = z + -0.0f;
  r12 = z - -0.0f;
  r13 = m1 * 0;
  c0 = z;
  c0 += 0.0f;
  c1 = z;
  c1 -= 0.0f;
  c2 = z;
  c2 -= -0.0f;
  c3 = m1;
  c3 *= 0.0f;
}

// Floating-point + - * / by helper routine, operands in access and banked
// RAM, on the stack, through a pointer, in rom data and as constants; the
// results are compared bit for bit with host single precision: signed
// zeros, rounding (0.1 + 0.2, 2^24 + 1), underflow to zero, overflow and
// division by zero to infinity, 0/0 to a NaN.
#pragma idata access fasti
near float nzero = 0.0, none = 1.0;
#pragma idata
float zero = 0.0, negzero = -0.0, one = 1.0, mone = -1.0, half = 0.5, p1 = 0.1, p2 = 0.2;
float tiny = 1e-38, huge = 3.4e38;
rom float rten = 10.0, rhalf = 0.5;
float *pp = &p2;
float r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15;

void main(void) {
  float lbig = 16777216.0, lt = 1e-10;
  r0 = p1 + *pp;
  r1 = lbig + one;
  r2 = tiny * lt;
  r3 = huge * rten;
  r4 = none / zero;
  r5 = zero / nzero;
  r6 = negzero + nzero;
  r7 = negzero - 0.0;
  r8 = mone * 0.5;
  r9 = 1.0 - p1;
  r10 = mone / rten;
  r11 = half * negzero;
  r12 = (p1 + p2) * (lbig - rhalf);
  r13 = mone / negzero;
  r14 = *pp / lt - none;
  r15 = rhalf * rten;
}

// Host single-precision results:
// expect r0:4=0x3E99999A r1:4=0x4B800000 r2:4=0x0 r3:4=0x7F800000
// expect r4:4=0x7F800000 r5:4=0xFFC00000 r6:4=0x0 r7:4=0x80000000
// expect r8:4=0xBF000000 r9:4=0x3F666666 r10:4=0xBDCCCCCD r11:4=0x80000000
// expect r12:4=0x4A99999A r13:4=0x7F800000 r14:4=0x4EEE6B28 r15:4=0x40A00000

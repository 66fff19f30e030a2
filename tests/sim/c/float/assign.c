// Floating-point += -= *= /= ++ -- in place on every target kind (access
// and banked RAM, stack slots, through a RAM pointer, rom data written by
// table writes), as statements and as values: the value of a compound
// assignment, of a prefix step and the old value of a postfix one.
#pragma idata access fasti
near float nf = 1.5, nx = 2.0;
#pragma idata
float ff = 10.0, fx = -3.0, fy = 0.1, g = 100.0;
rom float rf = 4.0;
float *pf = &g;
float r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15;
float r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27;

void main(void) {
  float lf = 0.5, lx = 8.0;
  nf += fy;
  r0 = nf;
  r1 = (nx -= 0.25);
  ff *= fy;
  r2 = ff;
  r3 = (fx /= 0.0);
  lf -= fy;
  r4 = lf;
  r5 = (lx *= lx);
  *pf /= 3.0;
  r6 = g;
  r7 = (*pf += 1.0);
  rf *= 2.5;
  r8 = rf;
  r9 = (rf -= 0.5);
  nx++;
  r10 = nx;
  r11 = ++nx;
  r12 = nx++;
  r13 = nx;
  r14 = nx--;
  r15 = --nx;
  ff--;
  r16 = ff;
  r17 = ff++;
  r18 = ++ff;
  lf++;
  r19 = lf;
  r20 = lf--;
  r21 = --lf;
  (*pf)++;
  r22 = g;
  r23 = (*pf)--;
  r24 = ++*pf;
  rf++;
  r25 = rf;
  r26 = rf--;
  r27 = --rf;
}

// Host results:
// expect r0:4=0x3FCCCCCD r1:4=0x3FE00000 r2:4=0x3F800000 r3:4=0xFF800000
// expect r4:4=0x3ECCCCCD r5:4=0x42800000 r6:4=0x42055555 r7:4=0x42095555
// expect r8:4=0x41200000 r9:4=0x41180000 r10:4=0x40300000 r11:4=0x40700000
// expect r12:4=0x40700000 r13:4=0x40980000 r14:4=0x40980000 r15:4=0x40300000
// expect r16:4=0x0 r17:4=0x0 r18:4=0x40000000 r19:4=0x3FB33333 r20:4=0x3FB33333
// expect r21:4=0xBF19999A r22:4=0x420D5555 r23:4=0x420D5555 r24:4=0x420D5555
// expect r25:4=0x41280000 r26:4=0x41280000 r27:4=0x41080000

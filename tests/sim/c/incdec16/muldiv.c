// In-line int products and quotients: x *= 2 and x *= 4 on a signed banked
// int, x /= 256 on an unsigned one, products of a sum computed into a
// temporary by constants (negation, shifts and the in-place product), a
// byte times or divided by 2, a byte times a byte constant, and the high
// byte of x / 256. A signed x / 256 truncates toward zero: -1 / 256 is 0.
// expect r0:2=0x2468
// expect r1:2=0xFFF4
// expect r2:2=0x8002
// expect r3:2=0x00AB
// expect r4:2=0x0000
// expect r5:2=0xFEDD
// expect r6:2=0x0000
// expect r7:2=0x0123
// expect r8:2=0x0246
// expect r9:2=0x0369
// expect r10:2=0x048C
// expect r11:2=0x0918
// expect r12:2=0x0B5E
// expect r13:2=0x2423
// expect r14:2=0x6900
// expect r15:2=0xF6E8
// expect r16:2=0x0000
// expect r17:2=0x8000
// expect r18:2=0xFFFD
// expect r19:2=0x0100
// expect r20:2=0x01FE
// expect r21:2=0x007F
// expect r22:2=0x0000
// expect r23:2=0x9C40
// expect r24:2=0x0258
// expect r25:1=0xAB
// expect r26:1=0x00
// expect r27:1=0x00
// expect r28:1=0xFF
// expect r29:2=0x0000
int sx;
unsigned int ux;
int a, b;
unsigned char w;
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r29;
unsigned char r25, r26, r27, r28;

void main(void)
{
  sx = 0x1234; sx *= 2;
  r0 = sx;
  sx = -3; sx *= 4;
  r1 = sx;
  sx = 0x4001; sx *= 2;
  r2 = sx;
  ux = 0xABCD; ux /= 256;
  r3 = ux;
  ux = 0x00FF; ux /= 256;
  r4 = ux;
  a = 0x0120; b = 0x0003;
  r5 = (a + b) * -1;
  r6 = (a + b) * 0x0000;
  r7 = (a + b) * 0x0001;
  r8 = (a + b) * 0x0002;
  r9 = (a + b) * 0x0003;
  r10 = (a + b) * 0x0004;
  r11 = (a + b) * 0x0008;
  r12 = (a + b) * 0x000A;
  r13 = (a + b) * 0x0101;
  r14 = (a + b) * 0x0300;
  r15 = (a + b) * (int)0xFFF8;
  a = 0; b = 0;
  r16 = (a + b) * -1;
  a = 0x8000; b = 0;
  r17 = (a + b) * -1;
  a = 0xFFFF; b = 0x0000;
  r18 = (a + b) * 3;
  w = 0x80;
  r19 = (int)w * 2;
  w = 0xFF;
  r20 = (int)w * 2;
  w = 0xFF;
  r21 = (int)w / 2;
  w = 0x01;
  r22 = (int)w / 2;
  w = 0xC8;
  r23 = (int)w * 200;
  w = 0x03;
  r24 = (int)w * 200;
  ux = 0xABCD;
  r25 = (unsigned char)(ux / 256);
  ux = 0x00FF;
  r26 = (unsigned char)(ux / 256);
  sx = -1;
  r27 = (unsigned char)(sx / 256);
  sx = -257;
  r28 = (unsigned char)(sx / 256);
  sx = -1;
  r29 = sx / 256;
}

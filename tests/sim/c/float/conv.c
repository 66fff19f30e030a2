// Conversions between every integer width, signed and unsigned, and float
// by helper routine: the limits of each width into float (rounding as the
// host does past 24 bits), and back from fractions (truncated toward zero)
// and from the largest in-range floats of each width.
signed char sc0 = 0, sc1 = -1, sc2 = 127, sc3 = -128;
unsigned char uc0 = 255, uc1 = 1;
int i0 = 32767, i1 = -32768, i2 = -1;
unsigned int ui0 = 65535;
short long s0 = 0x7FFFFF, s1 = -0x800000;
unsigned short long us0 = 0xFFFFFF;
long l0 = 2147483647, l1 = -2147483647 - 1, l2 = 1;
unsigned long ul0 = 4294967295;
float f25 = 2.5, fm25 = -2.5, f999 = 0.999, f127 = 127.0, fm128 = -128.0, f255 = 255.0;
float f32767 = 32767.0, fm32768 = -32768.0, f65535 = 65535.0;
float f7fffff = 8388607.0, fm800000 = -8388608.0, fffffff = 16777215.0;
float flmax = 2147483520.0, flmin = -2147483648.0, fulmax = 4294967040.0;
rom float rm25 = -2.5;
float r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15;
signed char i20, i21, i22, i23, i24;
unsigned char i25, i26;
int i27, i28, i29;
unsigned int i30;
short long i31, i32, i33;
unsigned short long i34;
long i35, i36, i37;
unsigned long i38, i39;

void main(void) {
  long ll = -2147483647 - 1;
  r0 = sc0;
  r1 = sc1;
  r2 = sc2;
  r3 = sc3;
  r4 = uc0;
  r5 = uc1;
  r6 = i0;
  r7 = i1;
  r8 = i2;
  r9 = ui0;
  r10 = s0;
  r11 = s1;
  r12 = us0;
  r13 = l0 + (float)l1 + (float)ll;
  r14 = ul0;
  r15 = (float)l2 - (float)ul0;
  i20 = f25;
  i21 = fm25;
  i22 = f127;
  i23 = fm128;
  i24 = rm25;
  i25 = f999;
  i26 = f255;
  i27 = f32767;
  i28 = fm32768;
  i29 = fm25;
  i30 = f65535;
  i31 = f7fffff;
  i32 = fm800000;
  i33 = f25;
  i34 = fffffff;
  i35 = flmax;
  i36 = flmin;
  i37 = fm25;
  i38 = fulmax;
  i39 = f999;
}

// Host results:
// expect r0:4=0x0 r1:4=0xBF800000 r2:4=0x42FE0000 r3:4=0xC3000000
// expect r4:4=0x437F0000 r5:4=0x3F800000 r6:4=0x46FFFE00 r7:4=0xC7000000
// expect r8:4=0xBF800000 r9:4=0x477FFF00 r10:4=0x4AFFFFFE r11:4=0xCB000000
// expect r12:4=0x4B7FFFFF r13:4=0xCF000000 r14:4=0x4F800000 r15:4=0xCF800000
// expect i20:1=0x2 i21:1=0xFE i22:1=0x7F i23:1=0x80 i24:1=0xFE i25:1=0x0
// expect i26:1=0xFF i27:2=0x7FFF i28:2=0x8000 i29:2=0xFFFE i30:2=0xFFFF
// expect i31:3=0x7FFFFF i32:3=0x800000 i33:3=0x2 i34:3=0xFFFFFF i35:4=0x7FFFFF80
// expect i36:4=0x80000000 i37:4=0xFFFFFFFE i38:4=0xFFFFFF00 i39:4=0x0

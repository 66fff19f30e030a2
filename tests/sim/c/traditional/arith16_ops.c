/* int + - & | ^ of the traditional build on every operand kind: access
   and banked RAM, stack slots at frame offset 0 and k and parameters below
   the frame, values through a RAM pointer and rom data through TBLPTR, an
   int returned in PRODL:PRODH, constants on either side. The results go to
   banked variables (r, s, p, c), to access ones (n, copied to q at once),
   to temporaries, to stack slots, and straight into FSR0 or TBLPTR for a
   pointer used at once, also from a pointer read through them; the W forms
   take a byte in W with the carry or zero-extended; the low byte alone
   where a char is wanted. The expectations were recorded from the same
   source compiled for the host with 16-bit ints. */
// expect r0:2=0x1234
// expect r1:2=0x0000
// expect r2:2=0x1234
// expect r3:2=0x1234
// expect r4:2=0x1234
// expect r5:2=0x1235
// expect r6:2=0x0000
// expect r7:2=0x1235
// expect r8:2=0x1235
// expect r9:2=0x1233
// expect r10:2=0x1333
// expect r11:2=0x0034
// expect r12:2=0x12FF
// expect r13:2=0x12CB
// expect r14:2=0x1135
// expect r15:2=0x1334
// expect r16:2=0x0000
// expect r17:2=0x1334
// expect r18:2=0x1334
// expect r19:2=0x1134
// expect r20:2=0x9234
// expect r21:2=0x0000
// expect r22:2=0x9234
// expect r23:2=0x9234
// expect r24:2=0x6DCC
// expect r25:2=0x1233
// expect r26:2=0x1234
// expect r27:2=0xFFFF
// expect r28:2=0xEDCB
// expect r29:2=0xEDCB
// expect r30:2=0x0100
// expect r31:2=0x0100
// expect r32:2=0x8000
// expect r33:2=0x0000
// expect r34:2=0xFFFF
// expect r35:2=0x7FFE
// expect r36:2=0x7FFF
// expect r37:2=0xFFFF
// expect r38:2=0x8000
// expect r39:2=0x8000
// expect r40:2=0x8000
// expect r41:2=0xFFFE
// expect r42:2=0x7FFF
// expect r43:2=0xFFFE
// expect r44:2=0x0100
// expect r45:2=0x0001
// expect r46:2=0x00FF
// expect r47:2=0x00FE
// expect r48:2=0x00FE
// expect r49:2=0xFF02
// expect r50:2=0xFFFF
// expect r51:2=0x0000
// expect r52:2=0xFFFF
// expect r53:2=0xFFFF
// expect r54:2=0x0001
// expect r55:2=0xFFFF
// expect r56:2=0x80FF
// expect r57:2=0x80FF
// expect r58:2=0x80FF
// expect r59:2=0x7F01
// expect r60:2=0x2243
// expect r61:2=0x0101
// expect r62:2=0x0101
// expect r63:2=0x0100
// expect r64:2=0x12FF
// expect r65:2=0x0324
// expect r66:2=0xDFBD
// expect r67:2=0x9D3B
// expect r68:2=0x0101
// expect r69:2=0x01EF
// expect r70:2=0x01EF
// expect r71:2=0x1400
// expect r72:2=0x8200
// expect r73:2=0x8200
// expect r74:2=0x0001
// expect r75:2=0x13FF
// expect r76:2=0x8110
// expect r77:2=0x13FE
// expect r78:2=0x81FE
// expect r79:2=0x81FE
// expect r80:2=0x00FF
// expect r81:2=0x80FF
// expect r82:2=0x8000
// expect r83:2=0x0081
// expect r84:2=0x00F1
// expect r85:2=0x1333
// expect r86:2=0x1400
// expect r87:2=0x8200
// expect r88:2=0x0200
// expect r89:2=0x1400
// expect r90:2=0x0001
// expect r91:2=0x00F0
// expect r92:2=0x0171
// expect r93:2=0x00F0
// expect r94:2=0x0083
// expect r95:2=0x01EF
// expect r96:2=0x00FF
// expect r97:2=0x0071
// expect r98:2=0x8210
// expect r99:2=0x8210
// expect r100:2=0x81D0
// expect r101:2=0x0120
// expect r102:2=0x7E30
// expect r103:2=0x0500
// expect r104:2=0x0500
// expect r105:2=0x6DCD
// expect q0:2=0x2434
// expect q1:2=0x1200
// expect q2:2=0x1234
// expect q3:2=0x0034
// expect q4:2=0x0034
// expect q5:2=0x9233
// expect q6:2=0x1234
// expect q7:2=0x7FFF
// expect q8:2=0x6DCB
// expect q9:2=0x9235
// expect q10:2=0x1236
// expect q11:2=0xEDD1
// expect q12:2=0xECCC
// expect q13:2=0x8000
// expect q14:2=0x0000
// expect q15:2=0xFFFF
// expect q16:2=0x0100
// expect q17:2=0x00FE
// expect q18:2=0xFFFF
// expect q19:2=0x0001
// expect q20:2=0xFFFF
// expect q21:2=0x80FF
// expect q22:2=0x80FF
// expect q23:2=0x80FF
// expect q24:2=0x7F01
// expect q25:2=0x00FF
// expect q26:2=0x0000
// expect q27:2=0x0101
// expect q28:2=0x82EE
// expect q29:2=0x81FE
// expect q30:2=0x0101
// expect q31:2=0x1400
// expect q32:2=0x82EE
// expect q33:2=0x81FF
// expect q34:2=0x81FF
// expect q35:2=0x00FF
// expect q36:2=0x81FE
// expect q37:2=0x80FF
// expect q38:2=0x1333
// expect q39:2=0x80F1
// expect q40:2=0x0000
// expect q41:2=0x80F1
// expect q42:2=0x8102
// expect q43:2=0x0002
// expect q44:2=0x7F00
// expect q45:2=0x8100
// expect q46:2=0xFFFE
// expect q47:2=0x0500
// expect q48:2=0x02E0
// expect q49:2=0xFEE0
// expect q50:2=0x7E30
// expect q51:2=0x0120
// expect q52:2=0x0100
// expect q53:2=0x1333
// expect q54:2=0xFF02
// expect q55:2=0xEECB
// expect q56:2=0x00FE
// expect q57:2=0x0100
// expect q58:2=0x8210
// expect q59:2=0x8210
// expect q60:2=0x81D0
// expect q61:2=0x9233
// expect q62:2=0xFF02
// expect q63:2=0x6DCD
// expect s0:2=0x0200
// expect s1:2=0x0200
// expect s2:2=0x80FE
// expect s3:2=0x00FF
// expect s4:2=0x8102
// expect s5:2=0x8101
// expect s6:2=0xFFFE
// expect s7:2=0x0000
// expect s8:2=0x8100
// expect s9:2=0xFFFE
// expect s10:2=0x0002
// expect s11:2=0x7F00
// expect s12:2=0xFFFE
// expect s13:2=0x8100
// expect s14:2=0x7F00
// expect s15:2=0x2110
// expect s16:2=0x0112
// expect s17:2=0xFEEE
// expect s18:2=0x9110
// expect s19:2=0x80F1
// expect s20:2=0x0000
// expect s21:2=0x80F1
// expect s22:2=0x80F1
// expect s23:2=0x0102
// expect s24:2=0x8100
// expect s25:2=0x1110
// expect s26:2=0x0200
// expect s27:2=0x0000
// expect s28:2=0x81FF
// expect s29:2=0xFF01
// expect s30:2=0x0200
// expect p0:2=0x0100
// expect p1:2=0x0100
// expect p2:2=0x0034
// expect p3:2=0x9235
// expect p4:2=0x00FE
// expect p5:2=0xFF02
// expect p6:2=0x9233
// expect p7:2=0x6DCD
// expect p8:2=0x0100
// expect p9:2=0x9235
// expect p10:2=0x8000
// expect p11:2=0x1135
// expect p12:2=0x8001
// expect p13:2=0x9233
// expect p14:2=0x0002
// expect p15:2=0x0003
// expect p16:2=0x0001
// expect p17:2=0x0023
// expect p18:2=0x9233
// expect p19:2=0xFF02
// expect p20:2=0x6DCD
// expect p21:2=0x9233
// expect p22:2=0xFF02
// expect c0=0x00
// expect c1=0x04
// expect c2=0xFF
// expect c3=0xCB
// expect c4=0x34
// expect c5=0x34
// expect c6=0xFF
// expect c7=0x35
// expect c8=0x14
// expect c9=0x15
// expect c10=0x14
// expect c11=0x15
// expect c12=0x24
// expect c13=0x25
// expect c14=0x47
// expect c15=0x14
// expect c16=0xFF
// expect c17=0x14
// expect c18=0x10
// expect c19=0x12
#pragma udata access fast
near unsigned int a, b, i;
near int c, d;
near unsigned char ca, cb, cc;
near unsigned int n0, n1, n2, n3, n4, n5, n6, n7;
unsigned char * near nbq;
#pragma udata
unsigned int g, h, j;
int e;
unsigned char cg;
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14; // results
unsigned int r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29; // results
unsigned int r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44; // results
unsigned int r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59; // results
unsigned int r60, r61, r62, r63, r64, r65, r66, r67, r68, r69, r70, r71, r72, r73, r74; // results
unsigned int r75, r76, r77, r78, r79, r80, r81, r82, r83, r84, r85, r86, r87, r88, r89; // results
unsigned int r90, r91, r92, r93, r94, r95, r96, r97, r98, r99, r100, r101, r102, r103, r104; // results
unsigned int r105; // results
#pragma udata more_results
unsigned int q0, q1, q2, q3, q4, q5, q6, q7, q8, q9, q10, q11, q12, q13, q14; // results
unsigned int q15, q16, q17, q18, q19, q20, q21, q22, q23, q24, q25, q26, q27, q28, q29; // results
unsigned int q30, q31, q32, q33, q34, q35, q36, q37, q38, q39, q40, q41, q42, q43, q44; // results
unsigned int q45, q46, q47, q48, q49, q50, q51, q52, q53, q54, q55, q56, q57, q58, q59; // results
unsigned int q60, q61, q62, q63; // results
unsigned int s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14; // results
unsigned int s15, s16, s17, s18, s19, s20, s21, s22, s23, s24, s25, s26, s27, s28, s29; // results
unsigned int s30; // results
unsigned int p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14; // results
unsigned int p15, p16, p17, p18, p19, p20, p21, p22; // results
unsigned char c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16, c17, c18, c19; // results
#pragma udata
unsigned char buf[8] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
unsigned char *bp, *bq;
unsigned char **pp;
unsigned int va, vb, *pa, *pb;
rom const unsigned char rtab[6] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26};
rom const unsigned char *rom const rpv = &rtab[1];
rom const unsigned char *rom const *rpp;
rom const unsigned int rk[2] = {0x00FF, 0x8001};
rom const unsigned int *rpi;

/* Constants on both sides; the carries across the byte boundary. */
void constants(void)
{
  a = 0x1234; g = 0x1234;
  r0 = a + 0x0000; r1 = a & 0x0000; r2 = a | 0x0000; r3 = a ^ 0x0000; r4 = a - 0x0000;
  r5 = a + 0x0001; r6 = a & 0x0001; r7 = a | 0x0001; r8 = a ^ 0x0001; r9 = a - 0x0001;
  r10 = g + 0x00FF; r11 = g & 0x00FF; r12 = g | 0x00FF; r13 = g ^ 0x00FF; r14 = g - 0x00FF;
  r15 = g + 0x0100; r16 = g & 0x0100; r17 = g | 0x0100; r18 = g ^ 0x0100; r19 = g - 0x0100;
  n0 = a + 0x1200; q0 = n0; n1 = a & 0x1200; q1 = n1; n2 = a | 0x1200; q2 = n2; n3 = a ^ 0x1200; q3 = n3; n4 = a - 0x1200; q4 = n4;
  n5 = g + 0x7FFF; q5 = n5; n6 = g & 0x7FFF; q6 = n6; n7 = g | 0x7FFF; q7 = n7; n0 = g ^ 0x7FFF; q8 = n0; n1 = g - 0x7FFF; q9 = n1;
  r20 = 0x8000 + a; r21 = 0x8000 & a; r22 = 0x8000 | a; r23 = 0x8000 ^ a; r24 = 0x8000 - a;
  r25 = 0xFFFF + g; r26 = 0xFFFF & g; r27 = 0xFFFF | g; r28 = 0xFFFF ^ g; r29 = 0xFFFF - g;
  n2 = 0x0012 | a; q10 = n2; n3 = 5 - a; q11 = n3; n4 = 0xFF00 - g; q12 = n4;
  a = 0x00FF; r30 = a + 1; r31 = 1 + a;
  a = 0x7FFF; r32 = a + 1; n5 = a + 1; q13 = n5;
  a = 0xFFFF; r33 = a + 1; g = 0xFFFF; n6 = g + 1; q14 = n6;
  a = 0; r34 = a - 1; g = 0; n7 = g - 1; q15 = n7;
  c = -1; e = 0x7FFF;
  r35 = c + e; r36 = c & e; r37 = c | e; r38 = c ^ e; r39 = c - e; r40 = e - c;
  r41 = c + -1; r42 = -1 & e; r43 = c ^ 1;
}

/* Two variables in every combination of access and banked RAM, into banked
   and access results. */
void variables(void)
{
  a = 0x00FF; b = 0x0001; g = 0x8000; h = 0x7FFF;
  r44 = a + b; r45 = a & b; r46 = a | b; r47 = a ^ b; r48 = a - b; r49 = b - a;
  n0 = a + b; q16 = n0; n1 = a - b; q17 = n1;
  r50 = g + h; r51 = g & h; r52 = g | h; r53 = g ^ h; r54 = g - h; r55 = h - g;
  n2 = g + h; q18 = n2; n3 = g - h; q19 = n3; n4 = h - g; q20 = n4;
  r56 = a + g; r57 = g + a; r58 = a - g; r59 = g - a;
  n5 = a + g; q21 = n5; n6 = g ^ a; q22 = n6; n7 = a - g; q23 = n7; n0 = g - a; q24 = n0;
}

/* Computed operands: a temporary, the constant computed into the result in
   place, x & 0xFFFF with nothing of its own, the low byte alone. */
void computed(void)
{
  a = 0x00FF; b = 0x0001; g = 0x1234; h = 0x0F0F;
  r60 = (a + b) + (g + h);
  r61 = (a + b) + 1;
  r62 = 1 + (a + b);
  r63 = (a + b) & 0xFFFF;
  r64 = (a | b) ^ 0x1200;
  r65 = (g - h) - 1;
  n1 = (a + b) - 1; q25 = n1;
  n2 = 0x0100 - (a + b); q26 = n2;
  r66 = 0x0100 - (g + h);
  r67 = (g ^ h) | 0x8000;
  c0 = (unsigned char)(a + b);
  c1 = (unsigned char)(g & h);
  c2 = (unsigned char)(a | g);
  c3 = (unsigned char)(g ^ a);
  c4 = (unsigned char)(g & 0x00FF);
  c5 = (unsigned char)(g & 0x12FF);
  c6 = (unsigned char)(0x00FF & a);
  c7 = (unsigned char)(0x0101 + g);
  c16 = (unsigned char)(a & 0x12FF);
  n6 = 1 + (a + b); q30 = n6;
}

/* A byte in W: zero-extended, or the 9-bit sum of two bytes (bit 8 in the
   carry), with 16-bit variables in both kinds of RAM. */
void w_forms(void)
{
  ca = 0xFF; cb = 0x02; cc = 0x81; cg = 0xF0; a = 0x12FF; g = 0x80FF;
  r68 = (unsigned int)ca + (unsigned int)cb;
  r69 = (unsigned int)cg + (unsigned int)ca;
  r70 = (unsigned int)ca + (unsigned int)cg;
  n3 = (unsigned int)ca + (unsigned int)cb; q27 = n3;
  r71 = a + ((unsigned int)ca + (unsigned int)cb);
  r72 = g + ((unsigned int)ca + (unsigned int)cb);
  n4 = g + ((unsigned int)cg + (unsigned int)ca); q28 = n4;
  r73 = ((unsigned int)ca + (unsigned int)cb) + g;
  r74 = g & ((unsigned int)ca + (unsigned int)cb);
  r75 = a | ((unsigned int)ca + (unsigned int)cb);
  r76 = ((unsigned int)cg + (unsigned int)ca) ^ g;
  r77 = a + ca; r78 = g + ca; r79 = ca + g; n5 = g + ca; q29 = n5;
  r80 = a & ca; r81 = g | ca; r82 = ca ^ g;
  r83 = (unsigned int)ca & (unsigned int)cc;
  r84 = (unsigned int)cg | (unsigned int)cc;
  r85 = 0x1234 + ca;
  /* The sum into the variable it adds to. */
  a = 0x12FF; a = a + ((unsigned int)ca + (unsigned int)cb); r86 = a;
  g = 0x80FF; g = g + ((unsigned int)ca + (unsigned int)cb); r87 = g;
  g = 0x00FF; g = ((unsigned int)ca + (unsigned int)cb) + g; r88 = g;
  a = 0x12FF; g = 0x80FF;
  r89 = ((unsigned int)ca + (unsigned int)cb) + a;
  n7 = ((unsigned int)ca + (unsigned int)cb) + a; q31 = n7;
  n0 = ((unsigned int)cg + (unsigned int)ca) + g; q32 = n0;
  r90 = ((unsigned int)ca + (unsigned int)cb) & a;
  n1 = ((unsigned int)ca + (unsigned int)cb) | g; q33 = n1;
  n2 = g | ((unsigned int)ca + (unsigned int)cb); q34 = n2;
  n3 = g & ca; q35 = n3; n4 = ca + g; q36 = n4; n5 = ca | g; q37 = n5;
  r91 = (unsigned int)ca & (unsigned int)cg;
  r92 = (unsigned int)cg + ((unsigned int)ca & (unsigned int)cc);
  r93 = (unsigned int)cg & ((unsigned int)ca | (unsigned int)cc);
  r94 = ((unsigned int)ca & (unsigned int)cc) + (unsigned int)cb;
  r95 = ((unsigned int)ca | (unsigned int)cc) + (unsigned int)cg;
  r96 = ((unsigned int)cb ^ (unsigned int)cc) | (unsigned int)ca;
  r97 = ((unsigned int)ca & (unsigned int)cc) ^ (unsigned int)cg;
  n6 = 0x1234 + ca; q38 = n6;
}

/* Stack slots at frame offset 0 and k, parameters below the frame; results
   into stack slots, and into the RAM operand itself. */
void stack(auto unsigned int x, auto unsigned int y)
{
  unsigned int t0, t1, t2;
  t0 = 0x00FF; t1 = 0x8001; a = 0x0101; g = 0x7FFF; ca = 0xF0;
  s0 = t0 + a; s1 = a + t0; s2 = t0 + g; s3 = g & t0;
  s4 = t1 + a; s5 = a | t1; s6 = t1 ^ g; s7 = g + t1;
  s8 = a - t1; s9 = g - t1; s10 = a - t0; s11 = g - t0;
  s12 = t0 - a; s13 = t0 - g; s14 = t1 - a;
  s15 = x + y; s16 = x - y; s17 = y - x; s18 = x + g;
  s19 = t1 + ca; s20 = t1 & ca; s21 = t1 | ca; s22 = t1 ^ ca;
  t2 = a + b; s23 = t2;
  t2 = t0 + t1; s24 = t2;
  t2 = x - 1; s25 = t2;
  a = a + t0; s26 = a;
  g = g + t1; s27 = g;
  a = a - t1; s28 = a;
  g = g - t0; s29 = g;
  a = t1 + a; s30 = a;
  a = 0x0101; g = 0x7FFF;
  n7 = t1 + ca; q39 = n7; n0 = t1 & ca; q40 = n0; n1 = t1 ^ ca; q41 = n1; n2 = a + t1; q42 = n2;
  n3 = a - t0; q43 = n3; n4 = g - t0; q44 = n4; n5 = t0 - g; q45 = n5; n6 = t0 - a; q46 = n6;
}

/* Values through a RAM pointer and rom data through TBLPTR; a pointer
   computed straight into FSR0 or TBLPTR, also from a pointer read through
   them, and a rom table indexed by an int. */
void pointers(void)
{
  va = 0x00FF; vb = 0x8001; pa = &va; pb = &vb; b = 0x0001; g = 0x1234; i = 2; j = 3;
  p0 = *pa + b; p1 = b + *pa; p2 = *pa & g; p3 = g ^ *pb;
  p4 = *pa - b; p5 = b - *pa; p6 = g - *pb; p7 = *pb - g;
  p8 = rk[0] + b; p9 = g + rk[1]; p10 = rk[1] - b; p11 = g - rk[0];
  rpi = &rk[1];
  p12 = *rpi | b; p13 = g - *rpi;
  bp = &buf[2]; bq = &buf[7]; pp = &bp; rpp = &rpv;
  c8 = *(*pp + i);
  c9 = *(*pp + j);
  c10 = *(*pp - 1 + j);
  c11 = *(bq - *pa + 0x00FD);
  c12 = *(*rpp + i);
  c13 = *(*rpp + j);
  c14 = rtab[i] + rtab[j];
  c15 = *(&buf[1] + j);
  p14 = (unsigned int)&rtab[4] - ((unsigned int)&rtab[0] + i);
  p15 = ((unsigned int)&buf[0] + j) - (unsigned int)&buf[0];
  p16 = (unsigned int)&buf[5] - ((unsigned int)bp + i);
  p17 = *(*rpp - i + 3);
  nbq = &buf[6];
  n4 = b + *pa; q52 = n4; n5 = g + *pa; q53 = n5; n6 = b - *pa; q54 = n6; n7 = *pa - g; q55 = n7; n0 = *pa - b; q56 = n0;
  c17 = *(nbq - *pa + 0x00FD);
  c18 = *(*pp - i);
  bp = &buf[5];
  c19 = *(*pp - j);
  p21 = g - rk[1]; n1 = b + rk[0]; q57 = n1; p22 = b - rk[0]; r105 = rk[1] - g;
  n2 = g - rk[1]; q61 = n2; n3 = b - rk[0]; q62 = n3; n4 = rk[1] - g; q63 = n4;
  p18 = g - rk[1]; p19 = b - rk[0]; p20 = rk[1] - g;
}

/* An int returned by a call, in PRODL:PRODH. */
unsigned int value(void)
{
  return va;
}

void returned(void)
{
  va = 0x01F0; a = 0x0310; g = 0x8020;
  r98 = value() + g; n7 = value() + a; q47 = n7; r99 = g + value(); n0 = a ^ value(); q48 = n0;
  r100 = value() - g; n1 = value() - a; q49 = n1; n2 = g - value(); q50 = n2; r101 = a - value();
  a = a - value(); n3 = a; q51 = n3;
  g = g - value(); r102 = g;
  a = 0x0310; g = 0x8020;
  r103 = a + value(); n0 = g + value(); q58 = n0; r104 = value() + a; n1 = value() + g; q59 = n1;
  n2 = value() - g; q60 = n2;
}

void main(void)
{
  constants();
  variables();
  computed();
  w_forms();
  stack(0x1111, 0x0FFF);
  pointers();
  returned();
}

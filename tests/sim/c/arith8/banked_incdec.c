// char ++ and -- before and after use on banked RAM: y = x++ gives
// the old value and y = ++x the new one; 0xFF + 1 is 0, 0 - 1 is 0xFF and
// -128 - 1 is 127.
// expect r0=0
// expect r1=1
// expect r2=1
// expect r3=1
// expect r4=1
// expect r5=1
// expect r6=0
// expect r7=255
// expect r8=255
// expect r9=255
// expect r10=255
// expect r11=255
// expect r12=1
// expect r13=2
// expect r14=2
// expect r15=2
// expect r16=2
// expect r17=2
// expect r18=1
// expect r19=0
// expect r20=0
// expect r21=0
// expect r22=0
// expect r23=0
// expect r24=127
// expect r25=128
// expect r26=128
// expect r27=128
// expect r28=128
// expect r29=128
// expect r30=127
// expect r31=126
// expect r32=126
// expect r33=126
// expect r34=126
// expect r35=126
// expect r36=128
// expect r37=129
// expect r38=129
// expect r39=129
// expect r40=129
// expect r41=129
// expect r42=128
// expect r43=127
// expect r44=127
// expect r45=127
// expect r46=127
// expect r47=127
// expect r48=255
// expect r49=0
// expect r50=0
// expect r51=0
// expect r52=0
// expect r53=0
// expect r54=255
// expect r55=254
// expect r56=254
// expect r57=254
// expect r58=254
// expect r59=254
// expect r60=127
// expect r61=129
// expect r62=254
// expect r63=0
// expect r64=126
// expect r65=128
unsigned char a, b;
signed char c, d;
/* The results, read by symbol after the run. */
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59, r60, r61, r62, r63, r64, r65;

void main(void)
{
  a = 0x00;
  r0 = a++;
  r1 = a;
  a = 0x00;
  a++;
  r2 = a;
  a = 0x00;
  r3 = ++a;
  r4 = a;
  a = 0x00;
  ++a;
  r5 = a;
  a = 0x00;
  r6 = a--;
  r7 = a;
  a = 0x00;
  a--;
  r8 = a;
  a = 0x00;
  r9 = --a;
  r10 = a;
  a = 0x00;
  --a;
  r11 = a;
  a = 0x01;
  r12 = a++;
  r13 = a;
  a = 0x01;
  a++;
  r14 = a;
  a = 0x01;
  r15 = ++a;
  r16 = a;
  a = 0x01;
  ++a;
  r17 = a;
  a = 0x01;
  r18 = a--;
  r19 = a;
  a = 0x01;
  a--;
  r20 = a;
  a = 0x01;
  r21 = --a;
  r22 = a;
  a = 0x01;
  --a;
  r23 = a;
  a = 0x7F;
  r24 = a++;
  r25 = a;
  a = 0x7F;
  a++;
  r26 = a;
  a = 0x7F;
  r27 = ++a;
  r28 = a;
  a = 0x7F;
  ++a;
  r29 = a;
  a = 0x7F;
  r30 = a--;
  r31 = a;
  a = 0x7F;
  a--;
  r32 = a;
  a = 0x7F;
  r33 = --a;
  r34 = a;
  a = 0x7F;
  --a;
  r35 = a;
  a = 0x80;
  r36 = a++;
  r37 = a;
  a = 0x80;
  a++;
  r38 = a;
  a = 0x80;
  r39 = ++a;
  r40 = a;
  a = 0x80;
  ++a;
  r41 = a;
  a = 0x80;
  r42 = a--;
  r43 = a;
  a = 0x80;
  a--;
  r44 = a;
  a = 0x80;
  r45 = --a;
  r46 = a;
  a = 0x80;
  --a;
  r47 = a;
  a = 0xFF;
  r48 = a++;
  r49 = a;
  a = 0xFF;
  a++;
  r50 = a;
  a = 0xFF;
  r51 = ++a;
  r52 = a;
  a = 0xFF;
  ++a;
  r53 = a;
  a = 0xFF;
  r54 = a--;
  r55 = a;
  a = 0xFF;
  a--;
  r56 = a;
  a = 0xFF;
  r57 = --a;
  r58 = a;
  a = 0xFF;
  --a;
  r59 = a;
  c = -128;
  c--;
  r60 = c;
  c = -128;
  r61 = ++c;
  c = -1;
  c--;
  r62 = c;
  c = -1;
  r63 = ++c;
  c = 127;
  c--;
  r64 = c;
  c = 127;
  r65 = ++c;
}

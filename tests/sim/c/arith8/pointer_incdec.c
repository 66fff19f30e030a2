// char ++ and -- before and after use on bytes reached through RAM pointers: y = x++ gives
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
unsigned char va, vb;
signed char vc, vd;
unsigned char *pa = &va, *pb = &vb;
signed char *pc = &vc, *pd = &vd;
/* The results, read by symbol after the run. */
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59, r60, r61, r62, r63, r64, r65;

void main(void)
{
  *pa = 0x00;
  r0 = (*pa)++;
  r1 = *pa;
  *pa = 0x00;
  (*pa)++;
  r2 = *pa;
  *pa = 0x00;
  r3 = ++*pa;
  r4 = *pa;
  *pa = 0x00;
  ++*pa;
  r5 = *pa;
  *pa = 0x00;
  r6 = (*pa)--;
  r7 = *pa;
  *pa = 0x00;
  (*pa)--;
  r8 = *pa;
  *pa = 0x00;
  r9 = --*pa;
  r10 = *pa;
  *pa = 0x00;
  --*pa;
  r11 = *pa;
  *pa = 0x01;
  r12 = (*pa)++;
  r13 = *pa;
  *pa = 0x01;
  (*pa)++;
  r14 = *pa;
  *pa = 0x01;
  r15 = ++*pa;
  r16 = *pa;
  *pa = 0x01;
  ++*pa;
  r17 = *pa;
  *pa = 0x01;
  r18 = (*pa)--;
  r19 = *pa;
  *pa = 0x01;
  (*pa)--;
  r20 = *pa;
  *pa = 0x01;
  r21 = --*pa;
  r22 = *pa;
  *pa = 0x01;
  --*pa;
  r23 = *pa;
  *pa = 0x7F;
  r24 = (*pa)++;
  r25 = *pa;
  *pa = 0x7F;
  (*pa)++;
  r26 = *pa;
  *pa = 0x7F;
  r27 = ++*pa;
  r28 = *pa;
  *pa = 0x7F;
  ++*pa;
  r29 = *pa;
  *pa = 0x7F;
  r30 = (*pa)--;
  r31 = *pa;
  *pa = 0x7F;
  (*pa)--;
  r32 = *pa;
  *pa = 0x7F;
  r33 = --*pa;
  r34 = *pa;
  *pa = 0x7F;
  --*pa;
  r35 = *pa;
  *pa = 0x80;
  r36 = (*pa)++;
  r37 = *pa;
  *pa = 0x80;
  (*pa)++;
  r38 = *pa;
  *pa = 0x80;
  r39 = ++*pa;
  r40 = *pa;
  *pa = 0x80;
  ++*pa;
  r41 = *pa;
  *pa = 0x80;
  r42 = (*pa)--;
  r43 = *pa;
  *pa = 0x80;
  (*pa)--;
  r44 = *pa;
  *pa = 0x80;
  r45 = --*pa;
  r46 = *pa;
  *pa = 0x80;
  --*pa;
  r47 = *pa;
  *pa = 0xFF;
  r48 = (*pa)++;
  r49 = *pa;
  *pa = 0xFF;
  (*pa)++;
  r50 = *pa;
  *pa = 0xFF;
  r51 = ++*pa;
  r52 = *pa;
  *pa = 0xFF;
  ++*pa;
  r53 = *pa;
  *pa = 0xFF;
  r54 = (*pa)--;
  r55 = *pa;
  *pa = 0xFF;
  (*pa)--;
  r56 = *pa;
  *pa = 0xFF;
  r57 = --*pa;
  r58 = *pa;
  *pa = 0xFF;
  --*pa;
  r59 = *pa;
  *pc = -128;
  (*pc)--;
  r60 = *pc;
  *pc = -128;
  r61 = ++*pc;
  *pc = -1;
  (*pc)--;
  r62 = *pc;
  *pc = -1;
  r63 = ++*pc;
  *pc = 127;
  (*pc)--;
  r64 = *pc;
  *pc = 127;
  r65 = ++*pc;
}

// long and short long + - & | ^ with operands read from rom data (through
// TBLPTR), by name and through a rom pointer, with RAM variables and
// constants; and 24-bit sums used as far program-memory addresses while
// one operand is itself read from program memory.
// expect r0:4=0x00000000
// expect r1:4=0x80FF0000
// expect r2:4=0x80FF0001
// expect r3:4=0x13345778
// expect r4:3=0x000000
// expect r5:3=0x80FF00
// expect r6:3=0x80FF01
// expect r7:4=0xFFFFFFFE
// expect r8:4=0x7F00FFFE
// expect r9:4=0x80FF0001
// expect r10:4=0x11345578
// expect r11:3=0xFFFFFE
// expect r12:3=0x7F00FE
// expect r13:3=0x80FF01
// expect r14:4=0x00000001
// expect r15:4=0x00FF0001
// expect r16:4=0x00000000
// expect r17:4=0x00000000
// expect r18:3=0x000001
// expect r19:3=0x00FF01
// expect r20:3=0x000000
// expect r21:4=0xFFFFFFFF
// expect r22:4=0x7FFFFFFF
// expect r23:4=0x80FF0001
// expect r24:4=0x13345778
// expect r25:3=0xFFFFFF
// expect r26:3=0x7FFFFF
// expect r27:3=0x80FF01
// expect r28:4=0xFFFFFFFE
// expect r29:4=0x7F00FFFE
// expect r30:4=0x80FF0001
// expect r31:4=0x13345778
// expect r32:3=0xFFFFFE
// expect r33:3=0x7F00FE
// expect r34:3=0x80FF01
// expect r35:4=0x13335679
// expect r36:4=0x13335679
// expect r37:3=0x133357
// expect r38:4=0x11355677
// expect r39:4=0xEECAA989
// expect r40:3=0x113555
// expect r41:4=0x00340000
// expect r42:4=0x00340000
// expect r43:3=0x003400
// expect r44:4=0x12CB5679
// expect r45:4=0x12CB5679
// expect r46:3=0x12CB57
// expect t0=0x33
// expect t1=0x44
rom unsigned long kffffffff = 0xFFFFFFFF, k00000001 = 0x1, k7fffffff = 0x7FFFFFFF, k80000000 = 0x80000000, k12345678 = 0x12345678;
rom unsigned short long jffffff = 0xFFFFFF, j000001 = 0x1, j7fffff = 0x7FFFFF, j800000 = 0x800000, j123456 = 0x123456;
rom unsigned short long three = 3, four = 4;
far rom unsigned char table[] = {0x00, 0x11, 0x22, 0x33, 0x44};
far rom unsigned char *tp = table;
unsigned long v = 0xFF0001;
unsigned short long w = 0xFF01;
rom unsigned long *rp = &k12345678;
rom unsigned short long *rq = &j123456;
unsigned char t0, t1;
#pragma udata results0
unsigned long r0, r1, r2, r3, r7, r8, r9, r10, r14, r15, r16, r17, r21, r22, r23, r24, r28, r29, r30, r31, r35, r36, r38, r39, r41, r42, r44, r45;
#pragma udata results1
unsigned short long r4, r5, r6, r11, r12, r13, r18, r19, r20, r25, r26, r27, r32, r33, r34, r37, r40, r43, r46;
#pragma udata

void main(void)
{
  r0 = kffffffff + k00000001;
  r1 = k7fffffff + v;
  r2 = v + k80000000;
  r3 = k12345678 + 0x01000100UL;
  r4 = jffffff + j000001;
  r5 = j7fffff + w;
  r6 = w + j800000;
  r7 = kffffffff - k00000001;
  r8 = k7fffffff - v;
  r9 = v - k80000000;
  r10 = k12345678 - 0x01000100UL;
  r11 = jffffff - j000001;
  r12 = j7fffff - w;
  r13 = w - j800000;
  r14 = kffffffff & k00000001;
  r15 = k7fffffff & v;
  r16 = v & k80000000;
  r17 = k12345678 & 0x01000100UL;
  r18 = jffffff & j000001;
  r19 = j7fffff & w;
  r20 = w & j800000;
  r21 = kffffffff | k00000001;
  r22 = k7fffffff | v;
  r23 = v | k80000000;
  r24 = k12345678 | 0x01000100UL;
  r25 = jffffff | j000001;
  r26 = j7fffff | w;
  r27 = w | j800000;
  r28 = kffffffff ^ k00000001;
  r29 = k7fffffff ^ v;
  r30 = v ^ k80000000;
  r31 = k12345678 ^ 0x01000100UL;
  r32 = jffffff ^ j000001;
  r33 = j7fffff ^ w;
  r34 = w ^ j800000;
  r35 = *rp + v;
  r36 = v + *rp;
  r37 = *rq + w;
  r38 = *rp - v;
  r39 = v - *rp;
  r40 = *rq - w;
  r41 = *rp & v;
  r42 = v & *rp;
  r43 = *rq & w;
  r44 = *rp ^ v;
  r45 = v ^ *rp;
  r46 = *rq ^ w;
  t0 = *(tp + three);
  t1 = *(four + tp);
}

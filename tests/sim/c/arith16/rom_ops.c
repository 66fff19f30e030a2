// int + & | ^ with operands read from rom data (through TBLPTR), by name and
// through a rom pointer: the carries across the byte boundary and the
// constants 0, 1, 0x00FF, 0x0100, 0x7FFF, 0x8000 and 0xFFFF.
// expect r0:2=0x0100
// expect r1:2=0x0001
// expect r2:2=0x00FF
// expect r3:2=0x00FE
// expect r4:2=0x8000
// expect r5:2=0x0001
// expect r6:2=0x7FFF
// expect r7:2=0x7FFE
// expect r8:2=0x0000
// expect r9:2=0x0001
// expect r10:2=0xFFFF
// expect r11:2=0xFFFE
// expect r12:2=0xFFFF
// expect r13:2=0x0000
// expect r14:2=0xFFFF
// expect r15:2=0xFFFF
// expect r16:2=0x1234
// expect r17:2=0x0000
// expect r18:2=0x1234
// expect r19:2=0x1234
// expect r20:2=0x1235
// expect r21:2=0x0000
// expect r22:2=0x1235
// expect r23:2=0x1235
// expect r24:2=0x1333
// expect r25:2=0x0034
// expect r26:2=0x12FF
// expect r27:2=0x12CB
// expect r28:2=0x1334
// expect r29:2=0x0000
// expect r30:2=0x1334
// expect r31:2=0x1334
// expect r32:2=0x9233
// expect r33:2=0x1234
// expect r34:2=0x7FFF
// expect r35:2=0x6DCB
// expect r36:2=0x9234
// expect r37:2=0x0000
// expect r38:2=0x9234
// expect r39:2=0x9234
// expect r40:2=0x1233
// expect r41:2=0x1234
// expect r42:2=0xFFFF
// expect r43:2=0xEDCB
// expect r44:2=0x0100
// expect r45:2=0x0001
// expect r46:2=0x00FF
// expect r47:2=0x00FE
// expect r48:2=0x0100
// expect r49:2=0x80FF
rom unsigned int k0001 = 0x0001, k00ff = 0x00FF, k7fff = 0x7FFF, k8000 = 0x8000, kffff = 0xFFFF, k1234 = 0x1234;
rom unsigned int *rp;
/* The results, read by symbol after the run. */
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49;

void main(void)
{
  r0 = k00ff + k0001;
  r1 = k00ff & k0001;
  r2 = k00ff | k0001;
  r3 = k00ff ^ k0001;
  r4 = k7fff + k0001;
  r5 = k7fff & k0001;
  r6 = k7fff | k0001;
  r7 = k7fff ^ k0001;
  r8 = kffff + k0001;
  r9 = kffff & k0001;
  r10 = kffff | k0001;
  r11 = kffff ^ k0001;
  r12 = k8000 + k7fff;
  r13 = k8000 & k7fff;
  r14 = k8000 | k7fff;
  r15 = k8000 ^ k7fff;
  r16 = k1234 + 0x0000;
  r17 = k1234 & 0x0000;
  r18 = k1234 | 0x0000;
  r19 = k1234 ^ 0x0000;
  r20 = k1234 + 0x0001;
  r21 = k1234 & 0x0001;
  r22 = k1234 | 0x0001;
  r23 = k1234 ^ 0x0001;
  r24 = k1234 + 0x00FF;
  r25 = k1234 & 0x00FF;
  r26 = k1234 | 0x00FF;
  r27 = k1234 ^ 0x00FF;
  r28 = k1234 + 0x0100;
  r29 = k1234 & 0x0100;
  r30 = k1234 | 0x0100;
  r31 = k1234 ^ 0x0100;
  r32 = k1234 + 0x7FFF;
  r33 = k1234 & 0x7FFF;
  r34 = k1234 | 0x7FFF;
  r35 = k1234 ^ 0x7FFF;
  r36 = k1234 + 0x8000;
  r37 = k1234 & 0x8000;
  r38 = k1234 | 0x8000;
  r39 = k1234 ^ 0x8000;
  r40 = k1234 + 0xFFFF;
  r41 = k1234 & 0xFFFF;
  r42 = k1234 | 0xFFFF;
  r43 = k1234 ^ 0xFFFF;
  rp = &k00ff;
  r44 = *rp + k0001;
  r45 = *rp & k0001;
  r46 = *rp | k0001;
  r47 = *rp ^ k0001;
  r48 = *rp + 1;
  r49 = 0x8000 | *rp;
}

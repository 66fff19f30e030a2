// char += -= &= |= ^= on destinations in bytes reached through RAM pointers, by a variable
// and by constants, with the edge values; the value of the assignment is
// the new value; x -= x leaves 0.
// expect r0=0
// expect r1=0
// expect r2=254
// expect r3=254
// expect r4=1
// expect r5=1
// expect r6=255
// expect r7=255
// expect r8=254
// expect r9=254
// expect r10=0
// expect r11=0
// expect r12=2
// expect r13=2
// expect r14=1
// expect r15=1
// expect r16=255
// expect r17=255
// expect r18=254
// expect r19=254
// expect r20=1
// expect r21=255
// expect r22=0
// expect r23=1
// expect r24=1
// expect r25=1
// expect r26=1
// expect r27=0
// expect r28=1
// expect r29=1
// expect r30=255
// expect r31=255
// expect r32=0
// expect r33=255
// expect r34=255
// expect r35=255
// expect r36=1
// expect r37=0
// expect r38=255
// expect r39=255
// expect r40=128
// expect r41=126
// expect r42=1
// expect r43=127
// expect r44=126
// expect r45=127
// expect r46=129
// expect r47=128
// expect r48=255
// expect r49=127
// expect r50=255
// expect r51=1
// expect r52=0
// expect r53=255
// expect r54=255
// expect r55=254
// expect r56=0
// expect r57=255
// expect r58=255
// expect r59=0
// expect r60=129
// expect r61=127
// expect r62=0
// expect r63=129
// expect r64=129
// expect r65=127
// expect r66=127
// expect r67=128
// expect r68=255
// expect r69=127
// expect r70=127
// expect r71=129
// expect r72=128
// expect r73=255
// expect r74=127
// expect r75=0
// expect r76=2
// expect r77=1
// expect r78=255
// expect r79=254
// expect r80=255
// expect r81=255
// expect r82=0
// expect r83=255
// expect r84=255
// expect r85=0
// expect r86=0
// expect r87=0
// expect r88=0
// expect r89=0
// expect r90=1
// expect r91=255
// expect r92=0
// expect r93=1
// expect r94=1
// expect r95=127
// expect r96=129
// expect r97=0
// expect r98=127
// expect r99=127
// expect r100=128
// expect r101=128
// expect r102=0
// expect r103=128
// expect r104=128
// expect r105=255
// expect r106=1
// expect r107=0
// expect r108=255
// expect r109=255
// expect r110=8
// expect r111=248
// expect r112=0
// expect r113=8
// expect r114=8
// expect r115=247
// expect r116=9
// expect r117=0
// expect r118=247
// expect r119=247
// expect r120=255
// expect r121=255
// expect r122=0
// expect r123=255
// expect r124=255
// expect r125=0
// expect r126=254
// expect r127=1
// expect r128=255
// expect r129=254
// expect r130=126
// expect r131=128
// expect r132=127
// expect r133=255
// expect r134=128
// expect r135=127
// expect r136=127
// expect r137=128
// expect r138=255
// expect r139=127
// expect r140=254
// expect r141=0
// expect r142=255
// expect r143=255
// expect r144=0
// expect r145=7
// expect r146=247
// expect r147=8
// expect r148=255
// expect r149=247
// expect r150=246
// expect r151=8
// expect r152=247
// expect r153=255
// expect r154=8
// expect r155=128
// expect r156=128
// expect r157=0
// expect r158=128
// expect r159=128
// expect r160=129
// expect r161=127
// expect r162=0
// expect r163=129
// expect r164=129
// expect r165=255
// expect r166=1
// expect r167=0
// expect r168=255
// expect r169=255
// expect r170=0
// expect r171=0
// expect r172=128
// expect r173=128
// expect r174=0
// expect r175=127
// expect r176=129
// expect r177=128
// expect r178=255
// expect r179=127
// expect r180=136
// expect r181=120
// expect r182=0
// expect r183=136
// expect r184=136
// expect r185=119
// expect r186=137
// expect r187=128
// expect r188=247
// expect r189=119
// expect r190=0
// expect r191=0
// expect r192=0
unsigned char va, vb;
signed char vc, vd;
unsigned char *pa = &va, *pb = &vb;
signed char *pc = &vc, *pd = &vd;
/* The results, read by symbol after the run. */
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59, r60, r61, r62, r63, r64, r65, r66, r67, r68, r69, r70, r71, r72, r73, r74, r75, r76, r77, r78, r79, r80, r81, r82, r83, r84, r85, r86, r87, r88, r89, r90, r91, r92, r93, r94, r95, r96, r97, r98, r99, r100, r101, r102, r103, r104, r105, r106, r107, r108, r109, r110, r111, r112, r113, r114, r115, r116, r117, r118, r119, r120, r121, r122, r123, r124, r125, r126, r127, r128, r129, r130, r131, r132, r133, r134, r135, r136, r137, r138, r139, r140, r141, r142, r143, r144, r145, r146, r147, r148, r149, r150, r151, r152, r153, r154, r155, r156, r157, r158, r159, r160, r161, r162, r163, r164, r165, r166, r167, r168, r169, r170, r171, r172, r173, r174, r175, r176, r177, r178, r179, r180, r181, r182, r183, r184, r185, r186, r187, r188, r189, r190, r191, r192;

void main(void)
{
  *pa = 0xFF; *pb = 0x01;
  r0 = (*pa += *pb);
  r1 = *pa;
  *pa = 0xFF; *pb = 0x01;
  r2 = (*pa -= *pb);
  r3 = *pa;
  *pa = 0xFF; *pb = 0x01;
  r4 = (*pa &= *pb);
  r5 = *pa;
  *pa = 0xFF; *pb = 0x01;
  r6 = (*pa |= *pb);
  r7 = *pa;
  *pa = 0xFF; *pb = 0x01;
  r8 = (*pa ^= *pb);
  r9 = *pa;
  *pa = 0x01; *pb = 0xFF;
  r10 = (*pa += *pb);
  r11 = *pa;
  *pa = 0x01; *pb = 0xFF;
  r12 = (*pa -= *pb);
  r13 = *pa;
  *pa = 0x01; *pb = 0xFF;
  r14 = (*pa &= *pb);
  r15 = *pa;
  *pa = 0x01; *pb = 0xFF;
  r16 = (*pa |= *pb);
  r17 = *pa;
  *pa = 0x01; *pb = 0xFF;
  r18 = (*pa ^= *pb);
  r19 = *pa;
  *pa = 0x00; *pb = 0x01;
  *pa += *pb;
  r20 = *pa;
  *pa = 0x00; *pb = 0x01;
  *pa -= *pb;
  r21 = *pa;
  *pa = 0x00; *pb = 0x01;
  *pa &= *pb;
  r22 = *pa;
  *pa = 0x00; *pb = 0x01;
  *pa |= *pb;
  r23 = *pa;
  *pa = 0x00; *pb = 0x01;
  *pa ^= *pb;
  r24 = *pa;
  *pa = 0x01; *pb = 0x00;
  *pa += *pb;
  r25 = *pa;
  *pa = 0x01; *pb = 0x00;
  *pa -= *pb;
  r26 = *pa;
  *pa = 0x01; *pb = 0x00;
  *pa &= *pb;
  r27 = *pa;
  *pa = 0x01; *pb = 0x00;
  *pa |= *pb;
  r28 = *pa;
  *pa = 0x01; *pb = 0x00;
  *pa ^= *pb;
  r29 = *pa;
  *pa = 0x7F; *pb = 0x80;
  *pa += *pb;
  r30 = *pa;
  *pa = 0x7F; *pb = 0x80;
  *pa -= *pb;
  r31 = *pa;
  *pa = 0x7F; *pb = 0x80;
  *pa &= *pb;
  r32 = *pa;
  *pa = 0x7F; *pb = 0x80;
  *pa |= *pb;
  r33 = *pa;
  *pa = 0x7F; *pb = 0x80;
  *pa ^= *pb;
  r34 = *pa;
  *pa = 0x80; *pb = 0x7F;
  *pa += *pb;
  r35 = *pa;
  *pa = 0x80; *pb = 0x7F;
  *pa -= *pb;
  r36 = *pa;
  *pa = 0x80; *pb = 0x7F;
  *pa &= *pb;
  r37 = *pa;
  *pa = 0x80; *pb = 0x7F;
  *pa |= *pb;
  r38 = *pa;
  *pa = 0x80; *pb = 0x7F;
  *pa ^= *pb;
  r39 = *pa;
  *pa = 0x7F; *pb = 0x01;
  *pa += *pb;
  r40 = *pa;
  *pa = 0x7F; *pb = 0x01;
  *pa -= *pb;
  r41 = *pa;
  *pa = 0x7F; *pb = 0x01;
  *pa &= *pb;
  r42 = *pa;
  *pa = 0x7F; *pb = 0x01;
  *pa |= *pb;
  r43 = *pa;
  *pa = 0x7F; *pb = 0x01;
  *pa ^= *pb;
  r44 = *pa;
  *pa = 0x80; *pb = 0xFF;
  *pa += *pb;
  r45 = *pa;
  *pa = 0x80; *pb = 0xFF;
  *pa -= *pb;
  r46 = *pa;
  *pa = 0x80; *pb = 0xFF;
  *pa &= *pb;
  r47 = *pa;
  *pa = 0x80; *pb = 0xFF;
  *pa |= *pb;
  r48 = *pa;
  *pa = 0x80; *pb = 0xFF;
  *pa ^= *pb;
  r49 = *pa;
  *pa = 0x00; *pb = 0xFF;
  *pa += *pb;
  r50 = *pa;
  *pa = 0x00; *pb = 0xFF;
  *pa -= *pb;
  r51 = *pa;
  *pa = 0x00; *pb = 0xFF;
  *pa &= *pb;
  r52 = *pa;
  *pa = 0x00; *pb = 0xFF;
  *pa |= *pb;
  r53 = *pa;
  *pa = 0x00; *pb = 0xFF;
  *pa ^= *pb;
  r54 = *pa;
  *pa = 0xFF; *pb = 0xFF;
  *pa += *pb;
  r55 = *pa;
  *pa = 0xFF; *pb = 0xFF;
  *pa -= *pb;
  r56 = *pa;
  *pa = 0xFF; *pb = 0xFF;
  *pa &= *pb;
  r57 = *pa;
  *pa = 0xFF; *pb = 0xFF;
  *pa |= *pb;
  r58 = *pa;
  *pa = 0xFF; *pb = 0xFF;
  *pa ^= *pb;
  r59 = *pa;
  *pc = -128; *pd = 1;
  *pc += *pd;
  r60 = *pc;
  *pc = -128; *pd = 1;
  *pc -= *pd;
  r61 = *pc;
  *pc = -128; *pd = 1;
  *pc &= *pd;
  r62 = *pc;
  *pc = -128; *pd = 1;
  *pc |= *pd;
  r63 = *pc;
  *pc = -128; *pd = 1;
  *pc ^= *pd;
  r64 = *pc;
  *pc = -1; *pd = -128;
  *pc += *pd;
  r65 = *pc;
  *pc = -1; *pd = -128;
  *pc -= *pd;
  r66 = *pc;
  *pc = -1; *pd = -128;
  *pc &= *pd;
  r67 = *pc;
  *pc = -1; *pd = -128;
  *pc |= *pd;
  r68 = *pc;
  *pc = -1; *pd = -128;
  *pc ^= *pd;
  r69 = *pc;
  *pc = -128; *pd = -1;
  *pc += *pd;
  r70 = *pc;
  *pc = -128; *pd = -1;
  *pc -= *pd;
  r71 = *pc;
  *pc = -128; *pd = -1;
  *pc &= *pd;
  r72 = *pc;
  *pc = -128; *pd = -1;
  *pc |= *pd;
  r73 = *pc;
  *pc = -128; *pd = -1;
  *pc ^= *pd;
  r74 = *pc;
  *pc = 1; *pd = -1;
  *pc += *pd;
  r75 = *pc;
  *pc = 1; *pd = -1;
  *pc -= *pd;
  r76 = *pc;
  *pc = 1; *pd = -1;
  *pc &= *pd;
  r77 = *pc;
  *pc = 1; *pd = -1;
  *pc |= *pd;
  r78 = *pc;
  *pc = 1; *pd = -1;
  *pc ^= *pd;
  r79 = *pc;
  *pc = 127; *pd = -128;
  *pc += *pd;
  r80 = *pc;
  *pc = 127; *pd = -128;
  *pc -= *pd;
  r81 = *pc;
  *pc = 127; *pd = -128;
  *pc &= *pd;
  r82 = *pc;
  *pc = 127; *pd = -128;
  *pc |= *pd;
  r83 = *pc;
  *pc = 127; *pd = -128;
  *pc ^= *pd;
  r84 = *pc;
  *pa = 0x00;
  *pa += 0x00;
  r85 = *pa;
  *pa = 0x00;
  *pa -= 0x00;
  r86 = *pa;
  *pa = 0x00;
  *pa &= 0x00;
  r87 = *pa;
  *pa = 0x00;
  *pa |= 0x00;
  r88 = *pa;
  *pa = 0x00;
  *pa ^= 0x00;
  r89 = *pa;
  *pa = 0x00;
  *pa += 0x01;
  r90 = *pa;
  *pa = 0x00;
  *pa -= 0x01;
  r91 = *pa;
  *pa = 0x00;
  *pa &= 0x01;
  r92 = *pa;
  *pa = 0x00;
  *pa |= 0x01;
  r93 = *pa;
  *pa = 0x00;
  *pa ^= 0x01;
  r94 = *pa;
  *pa = 0x00;
  *pa += 0x7F;
  r95 = *pa;
  *pa = 0x00;
  *pa -= 0x7F;
  r96 = *pa;
  *pa = 0x00;
  *pa &= 0x7F;
  r97 = *pa;
  *pa = 0x00;
  *pa |= 0x7F;
  r98 = *pa;
  *pa = 0x00;
  *pa ^= 0x7F;
  r99 = *pa;
  *pa = 0x00;
  *pa += 0x80;
  r100 = *pa;
  *pa = 0x00;
  *pa -= 0x80;
  r101 = *pa;
  *pa = 0x00;
  *pa &= 0x80;
  r102 = *pa;
  *pa = 0x00;
  *pa |= 0x80;
  r103 = *pa;
  *pa = 0x00;
  *pa ^= 0x80;
  r104 = *pa;
  *pa = 0x00;
  *pa += 0xFF;
  r105 = *pa;
  *pa = 0x00;
  *pa -= 0xFF;
  r106 = *pa;
  *pa = 0x00;
  *pa &= 0xFF;
  r107 = *pa;
  *pa = 0x00;
  *pa |= 0xFF;
  r108 = *pa;
  *pa = 0x00;
  *pa ^= 0xFF;
  r109 = *pa;
  *pa = 0x00;
  *pa += 0x08;
  r110 = *pa;
  *pa = 0x00;
  *pa -= 0x08;
  r111 = *pa;
  *pa = 0x00;
  *pa &= 0x08;
  r112 = *pa;
  *pa = 0x00;
  *pa |= 0x08;
  r113 = *pa;
  *pa = 0x00;
  *pa ^= 0x08;
  r114 = *pa;
  *pa = 0x00;
  *pa += 0xF7;
  r115 = *pa;
  *pa = 0x00;
  *pa -= 0xF7;
  r116 = *pa;
  *pa = 0x00;
  *pa &= 0xF7;
  r117 = *pa;
  *pa = 0x00;
  *pa |= 0xF7;
  r118 = *pa;
  *pa = 0x00;
  *pa ^= 0xF7;
  r119 = *pa;
  *pa = 0xFF;
  *pa += 0x00;
  r120 = *pa;
  *pa = 0xFF;
  *pa -= 0x00;
  r121 = *pa;
  *pa = 0xFF;
  *pa &= 0x00;
  r122 = *pa;
  *pa = 0xFF;
  *pa |= 0x00;
  r123 = *pa;
  *pa = 0xFF;
  *pa ^= 0x00;
  r124 = *pa;
  *pa = 0xFF;
  *pa += 0x01;
  r125 = *pa;
  *pa = 0xFF;
  *pa -= 0x01;
  r126 = *pa;
  *pa = 0xFF;
  *pa &= 0x01;
  r127 = *pa;
  *pa = 0xFF;
  *pa |= 0x01;
  r128 = *pa;
  *pa = 0xFF;
  *pa ^= 0x01;
  r129 = *pa;
  *pa = 0xFF;
  *pa += 0x7F;
  r130 = *pa;
  *pa = 0xFF;
  *pa -= 0x7F;
  r131 = *pa;
  *pa = 0xFF;
  *pa &= 0x7F;
  r132 = *pa;
  *pa = 0xFF;
  *pa |= 0x7F;
  r133 = *pa;
  *pa = 0xFF;
  *pa ^= 0x7F;
  r134 = *pa;
  *pa = 0xFF;
  *pa += 0x80;
  r135 = *pa;
  *pa = 0xFF;
  *pa -= 0x80;
  r136 = *pa;
  *pa = 0xFF;
  *pa &= 0x80;
  r137 = *pa;
  *pa = 0xFF;
  *pa |= 0x80;
  r138 = *pa;
  *pa = 0xFF;
  *pa ^= 0x80;
  r139 = *pa;
  *pa = 0xFF;
  *pa += 0xFF;
  r140 = *pa;
  *pa = 0xFF;
  *pa -= 0xFF;
  r141 = *pa;
  *pa = 0xFF;
  *pa &= 0xFF;
  r142 = *pa;
  *pa = 0xFF;
  *pa |= 0xFF;
  r143 = *pa;
  *pa = 0xFF;
  *pa ^= 0xFF;
  r144 = *pa;
  *pa = 0xFF;
  *pa += 0x08;
  r145 = *pa;
  *pa = 0xFF;
  *pa -= 0x08;
  r146 = *pa;
  *pa = 0xFF;
  *pa &= 0x08;
  r147 = *pa;
  *pa = 0xFF;
  *pa |= 0x08;
  r148 = *pa;
  *pa = 0xFF;
  *pa ^= 0x08;
  r149 = *pa;
  *pa = 0xFF;
  *pa += 0xF7;
  r150 = *pa;
  *pa = 0xFF;
  *pa -= 0xF7;
  r151 = *pa;
  *pa = 0xFF;
  *pa &= 0xF7;
  r152 = *pa;
  *pa = 0xFF;
  *pa |= 0xF7;
  r153 = *pa;
  *pa = 0xFF;
  *pa ^= 0xF7;
  r154 = *pa;
  *pa = 0x80;
  *pa += 0x00;
  r155 = *pa;
  *pa = 0x80;
  *pa -= 0x00;
  r156 = *pa;
  *pa = 0x80;
  *pa &= 0x00;
  r157 = *pa;
  *pa = 0x80;
  *pa |= 0x00;
  r158 = *pa;
  *pa = 0x80;
  *pa ^= 0x00;
  r159 = *pa;
  *pa = 0x80;
  *pa += 0x01;
  r160 = *pa;
  *pa = 0x80;
  *pa -= 0x01;
  r161 = *pa;
  *pa = 0x80;
  *pa &= 0x01;
  r162 = *pa;
  *pa = 0x80;
  *pa |= 0x01;
  r163 = *pa;
  *pa = 0x80;
  *pa ^= 0x01;
  r164 = *pa;
  *pa = 0x80;
  *pa += 0x7F;
  r165 = *pa;
  *pa = 0x80;
  *pa -= 0x7F;
  r166 = *pa;
  *pa = 0x80;
  *pa &= 0x7F;
  r167 = *pa;
  *pa = 0x80;
  *pa |= 0x7F;
  r168 = *pa;
  *pa = 0x80;
  *pa ^= 0x7F;
  r169 = *pa;
  *pa = 0x80;
  *pa += 0x80;
  r170 = *pa;
  *pa = 0x80;
  *pa -= 0x80;
  r171 = *pa;
  *pa = 0x80;
  *pa &= 0x80;
  r172 = *pa;
  *pa = 0x80;
  *pa |= 0x80;
  r173 = *pa;
  *pa = 0x80;
  *pa ^= 0x80;
  r174 = *pa;
  *pa = 0x80;
  *pa += 0xFF;
  r175 = *pa;
  *pa = 0x80;
  *pa -= 0xFF;
  r176 = *pa;
  *pa = 0x80;
  *pa &= 0xFF;
  r177 = *pa;
  *pa = 0x80;
  *pa |= 0xFF;
  r178 = *pa;
  *pa = 0x80;
  *pa ^= 0xFF;
  r179 = *pa;
  *pa = 0x80;
  *pa += 0x08;
  r180 = *pa;
  *pa = 0x80;
  *pa -= 0x08;
  r181 = *pa;
  *pa = 0x80;
  *pa &= 0x08;
  r182 = *pa;
  *pa = 0x80;
  *pa |= 0x08;
  r183 = *pa;
  *pa = 0x80;
  *pa ^= 0x08;
  r184 = *pa;
  *pa = 0x80;
  *pa += 0xF7;
  r185 = *pa;
  *pa = 0x80;
  *pa -= 0xF7;
  r186 = *pa;
  *pa = 0x80;
  *pa &= 0xF7;
  r187 = *pa;
  *pa = 0x80;
  *pa |= 0xF7;
  r188 = *pa;
  *pa = 0x80;
  *pa ^= 0xF7;
  r189 = *pa;
  *pa = 0x80;
  *pa -= *pa;
  r190 = *pa;
  *pa = 0xFF;
  *pa -= *pa;
  r191 = *pa;
  *pa = 0x01;
  *pa -= *pa;
  r192 = *pa;
}

// char + - & | ^, the compound forms and ++/-- on parameters (stack
// slots of the callee), with the edge values on both sides.
// expect r0=0
// expect r1=254
// expect r2=1
// expect r3=255
// expect r4=254
// expect r5=0
// expect r6=2
// expect r7=1
// expect r8=255
// expect r9=254
// expect r10=1
// expect r11=255
// expect r12=0
// expect r13=1
// expect r14=1
// expect r15=1
// expect r16=1
// expect r17=0
// expect r18=1
// expect r19=1
// expect r20=255
// expect r21=255
// expect r22=0
// expect r23=255
// expect r24=255
// expect r25=255
// expect r26=1
// expect r27=0
// expect r28=255
// expect r29=255
// expect r30=128
// expect r31=126
// expect r32=1
// expect r33=127
// expect r34=126
// expect r35=127
// expect r36=129
// expect r37=128
// expect r38=255
// expect r39=127
// expect r40=255
// expect r41=1
// expect r42=0
// expect r43=255
// expect r44=255
// expect r45=254
// expect r46=0
// expect r47=255
// expect r48=255
// expect r49=0
// expect r50=129
// expect r51=127
// expect r52=0
// expect r53=129
// expect r54=129
// expect r55=127
// expect r56=127
// expect r57=128
// expect r58=255
// expect r59=127
// expect r60=127
// expect r61=129
// expect r62=128
// expect r63=255
// expect r64=127
// expect r65=0
// expect r66=2
// expect r67=1
// expect r68=255
// expect r69=254
// expect r70=255
// expect r71=255
// expect r72=0
// expect r73=255
// expect r74=255
// expect r75=1
// expect r76=255
// expect r77=3
// expect r78=0
// expect r79=255
// expect r80=126
// expect r81=1
// expect r82=127
// expect r83=255
// expect r84=254

/* The results, read by symbol after the run. */
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59, r60, r61, r62, r63, r64, r65, r66, r67, r68, r69, r70, r71, r72, r73, r74, r75, r76, r77, r78, r79, r80, r81, r82, r83, r84;

unsigned char add(unsigned char x, unsigned char y)
{
  return x + y;
}

signed char add_assign(signed char x, signed char y)
{
  x += y;
  return x;
}

unsigned char sub(unsigned char x, unsigned char y)
{
  return x - y;
}

signed char sub_assign(signed char x, signed char y)
{
  x -= y;
  return x;
}

unsigned char and(unsigned char x, unsigned char y)
{
  return x & y;
}

signed char and_assign(signed char x, signed char y)
{
  x &= y;
  return x;
}

unsigned char or(unsigned char x, unsigned char y)
{
  return x | y;
}

signed char or_assign(signed char x, signed char y)
{
  x |= y;
  return x;
}

unsigned char xor(unsigned char x, unsigned char y)
{
  return x ^ y;
}

signed char xor_assign(signed char x, signed char y)
{
  x ^= y;
  return x;
}

unsigned char post_inc(unsigned char x)
{
  unsigned char old = x++;
  return old + x;
}

unsigned char pre_dec(unsigned char x)
{
  return --x;
}

void main(void)
{
  r0 = add(0xFF, 0x01);
  r1 = sub(0xFF, 0x01);
  r2 = and(0xFF, 0x01);
  r3 = or(0xFF, 0x01);
  r4 = xor(0xFF, 0x01);
  r5 = add(0x01, 0xFF);
  r6 = sub(0x01, 0xFF);
  r7 = and(0x01, 0xFF);
  r8 = or(0x01, 0xFF);
  r9 = xor(0x01, 0xFF);
  r10 = add(0x00, 0x01);
  r11 = sub(0x00, 0x01);
  r12 = and(0x00, 0x01);
  r13 = or(0x00, 0x01);
  r14 = xor(0x00, 0x01);
  r15 = add(0x01, 0x00);
  r16 = sub(0x01, 0x00);
  r17 = and(0x01, 0x00);
  r18 = or(0x01, 0x00);
  r19 = xor(0x01, 0x00);
  r20 = add(0x7F, 0x80);
  r21 = sub(0x7F, 0x80);
  r22 = and(0x7F, 0x80);
  r23 = or(0x7F, 0x80);
  r24 = xor(0x7F, 0x80);
  r25 = add(0x80, 0x7F);
  r26 = sub(0x80, 0x7F);
  r27 = and(0x80, 0x7F);
  r28 = or(0x80, 0x7F);
  r29 = xor(0x80, 0x7F);
  r30 = add(0x7F, 0x01);
  r31 = sub(0x7F, 0x01);
  r32 = and(0x7F, 0x01);
  r33 = or(0x7F, 0x01);
  r34 = xor(0x7F, 0x01);
  r35 = add(0x80, 0xFF);
  r36 = sub(0x80, 0xFF);
  r37 = and(0x80, 0xFF);
  r38 = or(0x80, 0xFF);
  r39 = xor(0x80, 0xFF);
  r40 = add(0x00, 0xFF);
  r41 = sub(0x00, 0xFF);
  r42 = and(0x00, 0xFF);
  r43 = or(0x00, 0xFF);
  r44 = xor(0x00, 0xFF);
  r45 = add(0xFF, 0xFF);
  r46 = sub(0xFF, 0xFF);
  r47 = and(0xFF, 0xFF);
  r48 = or(0xFF, 0xFF);
  r49 = xor(0xFF, 0xFF);
  r50 = add_assign(-128, 1);
  r51 = sub_assign(-128, 1);
  r52 = and_assign(-128, 1);
  r53 = or_assign(-128, 1);
  r54 = xor_assign(-128, 1);
  r55 = add_assign(-1, -128);
  r56 = sub_assign(-1, -128);
  r57 = and_assign(-1, -128);
  r58 = or_assign(-1, -128);
  r59 = xor_assign(-1, -128);
  r60 = add_assign(-128, -1);
  r61 = sub_assign(-128, -1);
  r62 = and_assign(-128, -1);
  r63 = or_assign(-128, -1);
  r64 = xor_assign(-128, -1);
  r65 = add_assign(1, -1);
  r66 = sub_assign(1, -1);
  r67 = and_assign(1, -1);
  r68 = or_assign(1, -1);
  r69 = xor_assign(1, -1);
  r70 = add_assign(127, -128);
  r71 = sub_assign(127, -128);
  r72 = and_assign(127, -128);
  r73 = or_assign(127, -128);
  r74 = xor_assign(127, -128);
  r75 = post_inc(0x00);
  r76 = pre_dec(0x00);
  r77 = post_inc(0x01);
  r78 = pre_dec(0x01);
  r79 = post_inc(0x7F);
  r80 = pre_dec(0x7F);
  r81 = post_inc(0x80);
  r82 = pre_dec(0x80);
  r83 = post_inc(0xFF);
  r84 = pre_dec(0xFF);
}

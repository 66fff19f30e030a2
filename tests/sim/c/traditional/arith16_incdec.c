/* ++ and -- of the traditional build on ints and on pointers to 1-, 2-,
   256- and 257-byte objects, pre and post, their values used and not: in
   access and banked RAM, in stack slots at frame offset 0 and k and in
   parameters, through a RAM pointer, and a pointer read through FSR0 and
   changed there while it becomes FSR0 again. The values wrap (0xFFFF + 1,
   0 - 1) and carry (0x00FF + 1). The expectations were recorded from the
   same source compiled for the host with 16-bit ints. */
// expect r0:2=0x0000
// expect r1:2=0xFFFF
// expect r2:2=0x0100
// expect r3:2=0x00FF
// expect r4:2=0x00FF
// expect r5:2=0x0100
// expect r6:2=0x0100
// expect r7:2=0x00FF
// expect r8:2=0x0000
// expect r9:2=0xFFFF
// expect r10:2=0x1234
// expect r11:2=0x1234
// expect r12:2=0x0000
// expect r13:2=0xFFFF
// expect r14:2=0x0100
// expect r15:2=0x00FF
// expect r16:2=0x00FF
// expect r17:2=0x0100
// expect r18:2=0x0100
// expect r19:2=0x00FF
// expect r20:2=0x0000
// expect r21:2=0xFFFF
// expect r22:2=0x0200
// expect r23:2=0x0201
// expect r24:2=0x0201
// expect r25:2=0x01FF
// expect r26:2=0x0280
// expect r27:2=0x0180
// expect r28:2=0x0300
// expect r29:2=0x0300
// expect r30:2=0x01FF
// expect r31:2=0xFEFF
// expect r32:2=0x00FF
// expect r33:2=0x0101
// expect r34:2=0x00FE
// expect r35:2=0x0000
// expect r36:2=0x0000
// expect r37:2=0xFEFF
// expect r38:2=0x0000
// expect r39:2=0x0100
// expect r40:2=0x0100
// expect r41:2=0x00FF
// expect r42:2=0x0100
// expect r43:2=0x00FF
// expect r44:2=0xFFFF
// expect r45:2=0x0000
// expect r46:2=0x0003
// expect r47:2=0x0004
// expect r48:2=0x0003
// expect r49:2=0x0002
// expect r50:2=0xFFFE
// expect r51:2=0x0000
// expect r52:2=0x0000
// expect r53:2=0x0000
// expect r54:2=0x0000
// expect r55:2=0x0000
// expect r56:2=0x0000
// expect r57:2=0x0000
// expect r58:2=0x0000
// expect r59:2=0x0000
// expect s0:2=0x0000
// expect s1:2=0x0100
// expect s2:2=0xFFFF
// expect s3:2=0x00FF
// expect s4:2=0x0000
// expect s5:2=0x00FE
// expect s6:2=0x00FF
// expect s7:2=0x0100
// expect s8:2=0x0100
// expect s9:2=0x00FF
// expect s10:2=0x0100
// expect s11:2=0x00FF
// expect s12:2=0x0201
// expect s13:2=0x0201
// expect s14:2=0x01FF
// expect s15:2=0x0201
// expect s16:2=0x01FF
// expect s17:2=0x0002
// expect s18:2=0x8000
// expect s19:2=0x8000
// expect s20:2=0x7FFE
// expect s21:2=0x7FFF
// expect s22:2=0x0101
// expect s23:2=0x0101
// expect s24:2=0x00FF
// expect s25:2=0x0101
// expect s26:2=0xFFFF
// expect s27:2=0x0000
// expect c0=0x32
// expect c1=0x34
// expect c2=0x34
// expect c3=0x32
// expect c4=0x34
// expect c5=0x32
struct o256 { unsigned char b[256]; };
struct o257 { unsigned char b[257]; };
#pragma udata access fast
near unsigned int x, nv;
int * near np;
struct o257 * near np257;
#pragma udata
unsigned int y, *pv, v;
unsigned char *cp;
struct o256 *p256;
struct o257 *p257;
unsigned char buf[6] = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35};
unsigned char *bp, **pp;
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14; // results
unsigned int r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29; // results
unsigned int r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44; // results
unsigned int r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59; // results
unsigned int s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15; // results
unsigned int s16, s17, s18, s19, s20, s21, s22, s23, s24, s25, s26, s27; // results
unsigned char c0, c1, c2, c3, c4, c5; // results

/* An int in access and in banked RAM. */
void ints(void)
{
  x = 0xFFFF; x++; r0 = x;
  x = 0; x--; r1 = x;
  x = 0x00FF; ++x; r2 = x;
  x = 0x0100; --x; r3 = x;
  x = 0x00FF; r4 = x++; r5 = x;
  x = 0x0100; r6 = x--; r7 = x;
  x = 0xFFFF; r8 = ++x;
  x = 0; r9 = --x;
  x = 0x1234; nv = x++; r10 = nv; nv = --x; r11 = nv;
  y = 0xFFFF; y++; r12 = y;
  y = 0; y--; r13 = y;
  y = 0x00FF; ++y; r14 = y;
  y = 0x0100; --y; r15 = y;
  y = 0x00FF; r16 = y++; r17 = y;
  y = 0x0100; r18 = y--; r19 = y;
  y = 0xFFFF; r20 = ++y;
  y = 0; r21 = --y;
}

/* Pointers: the step is the size of the object. */
void pointers(void)
{
  cp = (unsigned char *)0x01FF; cp++; r22 = (unsigned int)cp;
  pv = (unsigned int *)0x01FF; pv++; r23 = (unsigned int)pv;
  r24 = (unsigned int)pv--; r25 = (unsigned int)pv;
  p256 = (struct o256 *)0x0180; p256++; r26 = (unsigned int)p256;
  r27 = (unsigned int)--p256;
  p257 = (struct o257 *)0x01FF; ++p257; r28 = (unsigned int)p257;
  r29 = (unsigned int)p257--; r30 = (unsigned int)p257;
  p257 = (struct o257 *)0x0000; p257--; r31 = (unsigned int)p257;
  np = (int *)0x00FF; r32 = (unsigned int)np++; r33 = (unsigned int)np;
  np = (int *)0x0100; r34 = (unsigned int)--np;
  np257 = (struct o257 *)0xFEFF; np257++; r35 = (unsigned int)np257;
  r36 = (unsigned int)np257--; r37 = (unsigned int)np257;
  r38 = (unsigned int)++np257;
}

/* Through a RAM pointer; a pointer read through FSR0, changed there and
   used at once. */
void through(void)
{
  v = 0x00FF; pv = &v;
  (*pv)++; r39 = v;
  r40 = (*pv)--; r41 = v;
  r42 = ++*pv; r43 = --*pv;
  v = 0; --*pv; r44 = v;
  (*pv)--; r50 = v;
  v = 0xFFFF; ++*pv; r45 = v;
  bp = &buf[2]; pp = &bp;
  c0 = *((*pp)++); r46 = (unsigned int)(bp - &buf[0]);
  c1 = *(++(*pp)); r47 = (unsigned int)(bp - &buf[0]);
  c2 = *((*pp)--); r48 = (unsigned int)(bp - &buf[0]);
  c3 = *(--(*pp)); r49 = (unsigned int)(bp - &buf[0]);
}

/* Stack slots at frame offset 0 and k, pointers on the stack (the step 2
   of an int pointer), parameters below the frame. */
void stack(auto unsigned int pa, auto int *pq)
{
  unsigned int t0, t1;
  int *tp;
  unsigned char *tc;
  t0 = 0xFFFF; t1 = 0x00FF;
  t0++; s0 = t0; t1++; s1 = t1;
  t0--; s2 = t0; t1--; s3 = t1;
  ++t0; s4 = t0; --t1; s5 = t1;
  t0 = 0x00FF; s6 = t0++; s7 = t0;
  t1 = 0x0100; s8 = t1--; s9 = t1;
  s10 = ++t1; s11 = --t0;
  tp = (int *)0x01FF; tp++; s12 = (unsigned int)tp;
  s13 = (unsigned int)tp--; s14 = (unsigned int)tp;
  s15 = (unsigned int)++tp; s16 = (unsigned int)--tp;
  tc = &buf[4]; c4 = *tc--; c5 = *--tc;
  s17 = (unsigned int)(tc - &buf[0]);
  pa++; s18 = pa; s19 = pa--; s20 = --pa; s21 = ++pa;
  pq++; s22 = (unsigned int)pq; s23 = (unsigned int)pq--;
  s24 = (unsigned int)pq; s25 = (unsigned int)++pq;
  t1 = 0xFFFF; s26 = t1++; s27 = t1;
}

void main(void)
{
  ints();
  pointers();
  through();
  stack(0x7FFF, (int *)0x00FF);
}

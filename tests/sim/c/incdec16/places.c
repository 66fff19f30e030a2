// int ++/-- results in places of their own: old and new values into stack
// slots (from a stack, banked and pointed-to object), *p++ = v with p on
// the stack, a pointer read through FSR0 stepped and dereferenced at once
// (the value waits in PROD), rom ints read, and compound assignments whose
// value is used again; rom ints stepped through a pointer with the new
// value into a stack slot, each way, and with a borrow into the high byte.
// expect r0:2=0x00FF
// expect r1:2=0x0101
// expect r2:2=0x0101
// expect r3:2=0x7FFF
// expect r4:2=0x8000
// expect r5:2=0xFFFF
// expect r6:2=0x0000
// expect r7:2=0x1111
// expect r8:2=0x2222
// expect r9:2=0x3333
// expect r10:2=0x2222
// expect r11:2=0x1111
// expect r12:2=0x1234
// expect r13:2=0xFFFF
// expect r14:2=0x2233
// expect r15:2=0x1245
// expect r16:2=0x1233
// expect r17:2=0x1234
// expect r18:2=0x00FF
// expect r19:2=0x00FF
unsigned int r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19;
int b = 0x7FFF;
int vi = -1;
int *pi = &vi;
int arr[3];
int *q = &arr[0];
int **qq = &q;
rom int ri = 0x1234;
rom int rm = -1;
rom int rs = 0x1234;
rom int rt = 0x0100;

void main(void)
{
  unsigned int s, t;
  int *p;
  rom int *rp;
  int l, m;
  s = 0x00FF;
  t = s++;
  r0 = t;
  t = ++s;
  r1 = t;
  r2 = s--;
  t = b++;
  r3 = t;
  t = b--;
  r4 = t;
  t = (*pi)++;
  r5 = t;
  r6 = vi;
  p = arr;
  *p++ = 0x1111;
  *p++ = 0x2222;
  *p = 0x3333;
  r7 = arr[0];
  r8 = arr[1];
  r9 = arr[2];
  r10 = *++*qq;
  r11 = *--*qq;
  r12 = ri;
  r13 = rm;
  s = 0x1122;
  r14 = (s += 0x1111);
  b = 0x1234;
  r15 = (b += 0x11);
  rp = &rs;
  l = --(*rp);
  m = ++(*rp);
  r16 = l;
  r17 = m;
  rp = &rt;
  l = --(*rp);
  r18 = l;
  r19 = rt;
}

/* Byte and int assignments between locals and statics, and constants into
   stack slots. */
char c0, c1, c2, c3;
int i0, i1, i2, i3, i4, i5;

void main(void)
{
  char a, b, z, f;
  int x, y, w, v, u, t;
  a = 0x5A;
  z = 0;
  f = 0xFF;
  b = a;         /* slot to slot */
  a = a;         /* a slot assigned to itself */
  c0 = b;
  c1 = z;
  c2 = f;
  x = 0x1234;
  y = 0x00FF;
  w = 0xFF00;
  v = 0xFFFF;
  u = 0x12FF;
  t = 5;
  i0 = x;
  i1 = y;
  i2 = w;
  i3 = v;
  i4 = u;
  y = i4;        /* banked to slots */
  x = y;         /* slots to slots */
  x = x;
  i5 = x;
  c3 = a;
}

/* Fields of a structure behind a RAM pointer, in bytes at member offsets
   0, 1, 3 and 4 (FSR0 stepped by nothing, MOVF POSTINC0,F, or an add):
   reads, stores of constants, of W and of other fields, tests, with the
   bytes' other bits checked through the raw bytes. */
#define CHECK(id, got, want) if ((unsigned char)(got) != (unsigned char)(want)) fail = (id)

#define BYTE(n) unsigned one##n:1; unsigned u##n:3; signed s##n:3; unsigned top##n:1
struct Q { BYTE(0); BYTE(1); unsigned char gap; BYTE(3); BYTE(4); };

// expect fail=0
// expect done=90
unsigned char fail, done;
union { unsigned char raw[5]; struct Q f; } q;
struct Q *p;

#define AT_OFFSET(n, id) \
  q.raw[n] = 0x00; p->one##n = 1; CHECK(id, q.raw[n], 0x01); \
  q.raw[n] = 0xFF; p->u##n = 9; CHECK(id + 1, q.raw[n], 0xF3); \
  q.raw[n] = 0x00; p->s##n = x; CHECK(id + 2, q.raw[n], 0x50); \
  r = p->s##n; CHECK(id + 3, r, 0xFD); \
  q.raw[n] = 0xA5; r = p->u##n; CHECK(id + 4, r, 2); r = p->top##n; CHECK(id + 5, r, 1); \
  r = p->one##n; CHECK(id + 6, r, 1); \
  r = (p->s##n = x); CHECK(id + 7, r, 0xFD); CHECK(id + 8, q.raw[n], 0xD5); \
  p->top##n = p->one##n; CHECK(id + 9, q.raw[n], 0xD5); \
  q.raw[n] = 0x01; p->top##n = p->one##n; CHECK(id + 10, q.raw[n], 0x81); \
  p->one##n = !p->top##n; CHECK(id + 11, q.raw[n], 0x80); \
  if (p->top##n) q.raw[2] = id; CHECK(id + 12, q.raw[2], id); \
  if (!p->one##n) q.raw[2] = id + 1; CHECK(id + 13, q.raw[2], id + 1); \
  r = (p->u##n = 5); CHECK(id + 14, r, 5); r = (p->s##n = 5); CHECK(id + 15, r, 0xFD); \
  CHECK(id + 16, q.raw[n], 0xDA)

void main(void)
{
  unsigned char x, r;
  x = 0x0D; // 5 in the low three bits: -3 in a signed 3-bit field
  p = &q.f;
  AT_OFFSET(0, 10);
  AT_OFFSET(1, 30);
  AT_OFFSET(3, 50);
  AT_OFFSET(4, 70);
  CHECK(99, q.raw[2], 71);
  done = 90;
}

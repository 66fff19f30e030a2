/* Returns of every width and of a 6-byte structure. */
struct six { char b[6]; };
char r8;
int r16;
short long r24;
long r32;
struct six r6;
// expect r8=0x9A r16:2=0xBCDE r24:3=0x123456 r32:4=0x87654321 r6:3=0x030201 r6b:3=0x060504

char ret8(void) { return 0x9A; }
int ret16(void) { return 0xBCDE; }
short long ret24(void) { return 0x123456; }
long ret32(void) { long v; v = 0x87654321; return v; }
struct six ret6(char first)
{
  struct six s;
  s.b[0] = first;
  s.b[1] = 2;
  s.b[2] = 3;
  s.b[3] = 4;
  s.b[4] = 5;
  s.b[5] = 6;
  return s;
}
char r6b[3];

void main(void)
{
  r8 = ret8();
  r16 = ret16();
  r24 = ret24();
  r32 = ret32();
  r6 = ret6(1);
  r6b[0] = r6.b[3];
  r6b[1] = r6.b[4];
  r6b[2] = r6.b[5];
}

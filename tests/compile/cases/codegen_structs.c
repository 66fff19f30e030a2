// run: zqv18-extended -p TQ2210 -O- -x -s
/* Structure assignment between statics, locals and through pointers (a
   20-byte structure), and members of static, stack, program-memory and
   pointer-reached structures and of a structure returned by a call. */
struct big { char tag; int w; long l; char pad[13]; };
struct small { char x; int y; };

struct big g1, g2;
rom struct small table = { 7, 0x0102 };
char m_static, m_stack, m_rom, m_ptr, m_call;
int m_wide;
char m_pad;
long m_l;
struct big *pb;

struct small mk(int y)
{
  struct small s;
  s.x = 3;
  s.y = y;
  return s;
}

void main(void)
{
  struct big local;
  struct small s;
  g1.tag = 1;
  g1.w = 0x0203;
  g1.l = 0x04050607;
  g1.pad[12] = 8;
  g2 = g1;
  local = g2;
  pb = &g1;
  local.tag = 9;
  *pb = local;
  s.x = 5;
  m_static = g2.tag;
  m_stack = s.x;
  m_rom = table.x;
  m_ptr = pb->tag;
  m_wide = pb->w;
  m_call = mk(0x0A0B).x;
  m_pad = g1.pad[12];
  m_l = local.l;
}

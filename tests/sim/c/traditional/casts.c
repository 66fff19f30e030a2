/* Widening with zero and sign extension, and narrowing, across every
   width. */
signed char sc = -2;
unsigned char uc = 0xFE;
int si = -3;
unsigned int ui = 0xFFFD;
short long ss = -4;
long sl = 0x12345678;
int i_sc, i_uc;
long l_sc, l_uc, l_si, l_ui;
short long s_sc, s_ui;
long l_ss;
char c_sl;
int i_sl;
short long s_sl;
// expect i_sc:2=0xFFFE i_uc:2=0x00FE l_sc:4=0xFFFFFFFE l_uc:4=0x000000FE
// expect l_si:4=0xFFFFFFFD l_ui:4=0x0000FFFD s_sc:3=0xFFFFFE s_ui:3=0x00FFFD
// expect l_ss:4=0xFFFFFFFC c_sl=0x78 i_sl:2=0x5678 s_sl:3=0x345678

void main(void)
{
  i_sc = sc;
  i_uc = uc;
  l_sc = sc;
  l_uc = uc;
  l_si = si;
  l_ui = ui;
  s_sc = sc;
  s_ui = ui;
  l_ss = ss;
  c_sl = (char)sl;
  i_sl = (int)sl;
  s_sl = (short long)sl;
}

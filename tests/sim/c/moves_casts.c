/* Casts between signed and unsigned char and int, in both directions. */
signed char sc = -2, sp = 0x7F;
unsigned char uc = 0xFE;
int si = 0x1280, sj;
unsigned int ui;
int i_sc, i_sp, i_uc;
unsigned int u_sc;
signed char c_si;
unsigned char c_ui;
signed char s_uc;
unsigned char u_scv;

void main(void)
{
  i_sc = sc;             /* 0xFFFE */
  i_sp = sp;             /* 0x007F */
  i_uc = uc;             /* 0x00FE */
  u_sc = (unsigned)sc;   /* 0xFFFE */
  c_si = (signed char)si;    /* 0x80 */
  ui = 0xABCD;
  c_ui = (unsigned char)ui;  /* 0xCD */
  s_uc = (signed char)uc;    /* 0xFE */
  u_scv = (unsigned char)sc; /* 0xFE */
  sj = (int)(unsigned char)sc; /* 0x00FE */
}

// run: zqv18-traditional -p TQ2210 -O- -s
/* ++ and -- of short longs, far rom pointers and longs in the traditional
   build. The step's three bytes are walked from the low one: a zero byte
   below the first nonzero one is left alone, a first byte of 1 is INCF or
   DECF, every other byte MOVLW and ADDWF/SUBWF, then ADDWFC/SUBWFB with
   MOVLW again above it (MOVLW 0 too, and a 1 after the carry is no INCF).
   Through FSR0 an unchanged byte is stepped over with MOVF POSTINC0,F, in
   program memory with TBLRD*+. A step of 0 (a void pointer) changes no
   byte: in access RAM nothing is emitted, in banked RAM the bank select,
   through FSR0 and TBLPTR the three steps. A postfix value copies each
   byte before it changes. A long steps by 1: INCF, MOVLW 0 and ADDWFC. */
struct e255 { unsigned char b[255]; };
struct e256 { unsigned char b[256]; };
struct e258 { unsigned char b[0x102]; };
#pragma udata access fast
near unsigned short long x;
far rom struct e255 * near p255;
far rom struct e256 * near p256;
far rom struct e258 * near p258;
far rom void * near v0;
near unsigned long l;
#pragma udata
unsigned short long b, y;
far rom struct e256 *t256, **q256 = &t256;
far rom void *bv0, *tv0, **qv0 = &tv0;
far rom void * rom rv0;
unsigned long bl, yl;
unsigned short long *pe;
rom unsigned short long r;

void steps(void)
{
  x++;
  --p256;
  p255--;
  ++p258;
  (*q256)++;
}

void nothing(void)
{
  v0++;
  --bv0;
  (*qv0)++;
  rv0--;
}

void values(void)
{
  y = b++;
  y = ++(*pe);
  y = r--;
  l++;
  --bl;
  yl = bl++;
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* char / and % by the constants that need no division. x / 1 is x; x % 1
   and signed x % -1 are 0 with the operand's own code kept; signed W / -1
   is NEGF WREG; unsigned W / 2^n masks and rotates (W / 16 leaves no valid
   Z), W % 2^n is one ANDLW. Compound: signed x /= 1 is nothing, x /= -1 a
   NEGF in place; unsigned x /= 2^n shifts in place (x /= 1 a lone BANKSEL
   for banked RAM, TBLRD* and TBLWT* for a rom byte); x %= 1 clears (no
   table read), x %= 2^n masks in place. */
#pragma udata access fast
near unsigned char x, y;
near signed char sx;
#pragma udata
unsigned char b, r;
signed char sb, sr;
unsigned char *p;
rom unsigned char *q;

void main(void)
{
  unsigned char s;
  r = b / 1; r = *q / 1; r = s % 1; sr = sb % -1; r = (x++) % 1;
  sr = (signed char)(sx + y) / -1;
  r = (x + y) / 2; r = (x + y) / 16; r = (x + y) / (unsigned char)128; r = (x + y) % 8;
  sx /= 1; sb /= -1; sx /= -1;
  x /= 1; b /= 1; s /= 1; *p /= 1; *q /= 1;
  x /= 4; b /= 64; s /= (unsigned char)128; *p /= 2; *q /= 16;
  x %= 1; b %= 1; *q %= 1; sb %= -1;
  x %= 2; b %= 16; s %= (unsigned char)128; *p %= 4; *q %= 32;
}

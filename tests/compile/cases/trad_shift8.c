// run: zqv18-traditional -p TQ2210 -O- -x -s
/* char shifts, shift assignments and complement of the traditional build.
   A count in a register is tested before its loop (0 skips it) and taken
   whole, so 8, 9 and 255 give 0; a count in W is tested by IORLW 0. A
   count variable is copied to INDF1, a count at FSR0 too, a count in rom
   read into TABLAT. Constant shifts: W << 1 is ADDWF WREG, W << 3 wanted
   in PRODL is MULLW 8, W << 8 clears PRODL, an access byte << 4 is SWAPF;
   ANDLW 0xF0, W >> 4 is SWAPF; ANDLW 0x0F, a stack byte at frame offset 0
   >> 1 is MOVLW 0; RRNCF PLUSW2,W; ANDLW 0x7F, and W >> 6 goes by a
   register. ~ of a stack byte is COMF INDF2,W at frame offset 0, MOVLW k;
   COMF PLUSW2,W else; ~ into a RAM temporary inverts it there.
   In place: x <<= 3 on an access byte is SWAPF; RRNCF; ANDLW 0xF8; MOVWF,
   x >>= 2 two BCF STATUS,C; RRCF, a banked x <<= 2 MULWF; MOVFF, a count
   of 0 no shift, 8 or more a CLRF; the stack byte at frame offset k has
   >>= 3, >>= 4 and <<= 2 forms of its own and shifts by other counts on a
   copy in PRODL; a rom byte is read, shifted on TABLAT and written back.
   A one-bit field of a banked structure <<= 0 is kept, <<= 3 cleared,
   >>= clears an unsigned bit and keeps a signed one; a field through FSR0
   or in rom shifted by a count variable is read, shifted whole and merged
   back. */
#pragma udata access fast
near unsigned char a, n;
#pragma udata
unsigned char g, m, r;
unsigned char *p;
rom unsigned char rk = 3;
rom unsigned char *rp;
struct F { unsigned one:1; unsigned u3:3; signed s3:3; signed neg:1; } f;
struct F *fp;
rom struct F *rfp;

void values(unsigned char s1)
{
  unsigned char s0;
  s0 = a;
  r = a << n;          /* count copied to INDF1, tested first */
  r = a << 8;
  r = a << 9;
  r = a << 255;
  r = g >> n;
  r = (a + g) << n;
  r = (a + g) << 8;    /* PRODL cleared */
  r = (a + g) << 1;    /* ADDWF WREG */
  r = (a + g) << 4;    /* MULLW 16 then PRODL */
  r = a << 4;          /* SWAPF; ANDLW 0xF0 */
  r = (a + g) >> 4;    /* SWAPF WREG; ANDLW 0x0F */
  r = (a + g) >> 6;    /* a register count */
  r = g >> (unsigned char)(a + 1); /* count in W: IORLW 0 */
  r = a << *p;         /* count at FSR0 copied to INDF1 */
  r = g >> rk;         /* count in rom */
  r = s0 >> 1;         /* frame offset 0: MOVLW 0; RRNCF PLUSW2,W */
  r = s1 >> 7;
  r = ~s0;             /* COMF INDF2,W */
  r = ~s1;             /* MOVLW 1; COMF PLUSW2,W */
  r = ~(a + g);        /* into a temporary, inverted there */
}

void in_place(unsigned char s0, unsigned char s1)
{
  a <<= 3;             /* SWAPF; RRNCF; ANDLW 0xF8; MOVWF */
  a >>= 2;
  g <<= 2;             /* MOVLW 4; MULWF g; MOVFF PRODL,g */
  a <<= 0;
  g >>= 0;
  a <<= 8;             /* CLRF */
  g >>= 255;
  r = (a <<= 3);
  a <<= n;
  g >>= m;
  s0 <<= 1;
  s1 >>= 3;            /* SWAPF; RLNCF; three BCF */
  s1 >>= 4;
  s1 <<= 2;
  s1 >>= 1;            /* through PRODL */
  s1 <<= 9;
  *p <<= 2;
  *p >>= n;
  *rp <<= 1;           /* TBLRD*, TABLAT, TBLWT* */
  *rp >>= 8;
  *rp <<= n;
}

void fields(void)
{
  f.one <<= 0;         /* nothing */
  f.one <<= 3;         /* BCF */
  f.one >>= 1;
  f.neg >>= 1;         /* nothing */
  r = (fp->u3 <<= n);
  fp->s3 >>= m;
  r = (rfp->u3 <<= n);
  rfp->s3 >>= m;
}

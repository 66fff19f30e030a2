// run: zqv18-extended -p TQ2210 -O- -x -s
/* Bit-fields. Reads: an unsigned one-bit field at bit 0 is MOVF, ANDLW 1;
   at bit 3 MOVF, ANDLW 8, BZ, MOVLW 1; a signed one reads 0 or 0xFF; a
   3-bit field at bit 2 is ANDLW 0x1C and two RRNCF, and when signed the
   bit test of WREG,2 and IORLW 0xF8. A one-bit field in program memory:
   the address into TBLPTRL/TBLPTRH, TBLRD*, MOVF TABLAT,W. Tests: MOVF,
   ANDLW of the bit (bnzero), the same for ~ of a signed field (bzero);
   ~ of an unsigned field is read and complemented; a banked bit 0 is
   BANKSEL, BANKSEL, MOVF, ANDLW 1; a wider field is read and tested.
   Stores: from W BCF, a bit test of WREG,0, BSF (volatile: each path
   writes once); a constant one BSF or BCF by its bit 0; f = f nothing;
   f = ~f (signed) and f = !f one BTG; a bit of the same byte through W; a
   program-memory bit by TBLRD*, BSF, TBLWT*; W into 3 bits at bit 2 is
   ANDLW 7, MOVWF PRODL, two RLNCF, MOVLW 0xE3, ANDWF, IORWF, MOVWF; 5 into
   3 bits at bit 4 is MOVLW 0x8F, ANDWF, IORLW 0x50, MOVWF (value 5, or -3
   signed); banked and stack constants bit by bit. Through a pointer the
   member offset steps FSR0 (MOVF POSTINC0,F, or MOVLW/ADDWF/ADDWFC for 4),
   W kept in a temporary while FSR0 is loaded; ++/-- of a one-bit field is
   BTG, a wider one read, changed and merged; compound assignments: on a
   one-bit field += 1 and ^= 1 toggle, += 2 does nothing, &= 2 clears,
   |= 3 sets, -= 3 toggles; a signed one-bit field >>= 1 stays as it is,
   an unsigned one is cleared. */
struct F { unsigned b0:1; unsigned u3:3; signed s3:3; unsigned b7:1; };
struct G { unsigned char pad; signed s1:1; unsigned u2:2; unsigned b3:1; unsigned char gap[2];
           unsigned u4:4; unsigned b5:1; };
#pragma udata access fast
near struct F n;
near struct G ng;
near unsigned char r, x;
#pragma udata
struct F b;
volatile struct F v;
struct G *p;
struct G bg;
near rom struct G rg = {0, -1, 2, 1, {0, 0}, 9, 1};
near rom struct G *rp;

void main(void)
{
  struct F s;
  r = n.b0; r = ng.b3; r = ng.s1; r = n.u3; r = n.s3;
  r = rg.b3; r = rg.u4;
  if (n.b7) r = 1;
  if (~ng.s1) r = 2;
  if (~n.b7) r = 3;
  if (b.b0) r = 4;
  if (n.u3) r = 5;
  if (!!n.b0) r = 6;
  r = !ng.s1; r = ~ng.s1; r = ~~n.b7; r = (char)(int)n.b7;
  n.b0 = x; v.b0 = x; n.b7 = 2; n.b7 = 3; r = (ng.s1 = 3);
  n.b0 = n.b0; ng.s1 = ~ng.s1; n.b7 = !n.b7; n.b7 = n.b0; b.b7 = n.b0;
  rp->b3 = 1;
  n.u3 = x; r = (n.s3 = x); r = (n.s3 = 5); n.s3 = 9; b.u3 = 5; s.u3 = 5; s.b0 = x; s.b7 = 1;
  p->s1 = x; p->u2 = 1; p->u4 = x; r = (p->u4 = x); r = p->b5;
  p->b3++; if (--p->b3) r = 7; p->u2++; r = ++p->u4; r = p->u4--;
  p->u4 += x; p->u4 -= x; p->u4 *= x; p->u4 <<= x; p->b3 += 1; p->b3 -= 3;
  rp->b3++; r = rp->u2++;
  b.b0 += 1; b.b0 ^= 1; b.b0 += 2; b.b0 &= 2; b.b0 |= 3; b.b7 -= 3; s.b7 -= 3; s.b0 += 1;
  bg.s1 >>= 1; bg.b3 >>= 1; bg.b3 <<= 2; p->s1 >>= 1; p->u4 <<= 1;
}

// run: zqv18-traditional -p TQ2210 -O- -s
/* short long and long compares, tests and ?: values of the traditional
   build, a statement per form. Two located operands: the subtrahend's byte
   into W, the minuend's subtracted (> exchanges them); signed, the top
   bytes' exclusive or first, a bit test of W passing over RLCF and BRA when
   the signs agree. A short long against a constant: MOVLW k_i and a
   subtraction per byte, no byte treated apart; signed, the carry preset to
   k's sign (bit 23) and BN over the subtraction when the signs differ; read
   through FSR0 the top byte is INDF0, through TBLPTR each byte is table-read
   between its MOVLW and its subtraction. A long against a constant: the
   same through a label. x < 0 of a banked x masks its sign bit. Equality:
   a BNZ out after each byte, a zero byte of an integer constant read by
   MOVF alone, one bank select for one banked operand; two banked operands
   are compared through FSR0, which costs less. ?: branches on the opposite
   of its condition to the second arm; both arms store into the one
   destination. */
#pragma udata access fast
near short long na, nb;
near unsigned short long ua;
near unsigned long ul;
near short long nd;
#pragma udata
short long ba, bb;
long bl;
unsigned short long ub;
short long *p;
rom unsigned short long rk = 5;
unsigned char c;
long ret32(void) { return bl; }

void main(void)
{
  if (na < nb) c = 1;            /* signed: MOVF na+2; XORWF nb+2; bit test; RLCF nb+2; BRA */
  if (ba > nb) c = 2;            /* nb - ba: a bank select before each byte of ba */
  if (*p > na) c = 3;            /* na - *p: p's top byte copied to PRODL first */
  if (ua < 0x10) c = 4;          /* MOVLW 0x10; SUBWF ua; MOVLW 0; SUBWFB ... */
  if (0x123456 > rk) c = 5;      /* MOVLW; TBLRD*+; SUBWF TABLAT ... TBLRD*; SUBWFB TABLAT */
  if (na < 5) c = 6;             /* BCF C; MOVF na+2; XORLW 0; BN 7; then the subtraction */
  if (na < -1) c = 7;            /* BSF C, the sign of -1 */
  if (5 < na) c = 8;             /* RLCF na+2; MOVLW 0; XORWF na+2; BN 8; BSF C; SUBFWB */
  if (*p < 5) c = 9;             /* MOVLW 2 first; MOVF PLUSW0; the top byte as INDF0 */
  if (ba < 0) c = 10;            /* MOVLW 0x80; ANDWF ba+2,W */
  if (ba < 5) c = 11;            /* the constant compare, not the sign test */
  if (bl < 5) c = 12;            /* the long against a constant, to a label */
  if (ret32() > 0x1000) c = 13;  /* the routine's registers, read in place */
  if (na == 0x010000) c = 14;    /* MOVF; BNZ; MOVF; BNZ; MOVLW 1; XORWF */
  if (ba == na) c = 15;          /* one bank select, before byte 0 */
  if (ba == bb) c = 16;          /* through FSR0 */
  if (ub) c = 17;                /* MOVF; IORWF; IORWF after one bank select */
  if (rk) c = 18;                /* TBLRD*+; MOVF TABLAT; TBLRD*+ and TBLRD* with IORWF */
  if (ret32()) c = 19;           /* __AARGB3 */
  nd = na ? nb : (short long)7;  /* BZ to the second arm */
  ba = (na < nb) ? bb : nb;      /* BC to the second arm, a banked destination */
}

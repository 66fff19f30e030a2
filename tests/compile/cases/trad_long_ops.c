// run: zqv18-traditional -p TQ2210 -O- -s
/* short long and long + - & | ^ of the traditional build, a statement per
   form. Two operands are combined byte by byte into the destination (a
   banked operand or destination gets a bank select before every access of
   each byte, an access operand beside a called function's result too); a
   value through FSR0, through TBLPTR or in the math registers has its code
   run last. A constant is applied in place, byte by byte with the carry or
   borrow: +1 is INCF and ADDWFC of 0, +0x10000 one INCF of byte 2, a byte
   of an and, or or xor that changes nothing emits nothing, one of 0xFF a
   SETF, CLRF or COMF, one bit a BSF, BCF or BTG; a banked destination gets a
   bank select of its first byte before each of them. A long in program
   memory with a constant takes all sixteen instructions, zero bytes too. A
   far address formed into TBLPTR waits in PRODL and PRODH until every
   operand byte is read. The low byte of a long anded with 0x..FF is the
   variable's own. */
#pragma udata access fast
near unsigned short long a, b, d;
near unsigned long l, m, t;
#pragma udata
unsigned short long g, h;
unsigned long x;
unsigned short long *p;
rom unsigned long rk = 0x12345678;
rom unsigned short long three = 3;
far rom unsigned char table[5] = {1, 2, 3, 4, 5};
far rom unsigned char *tp = table;
unsigned char c;
unsigned short long ret24(void) { return g; }

void main(void)
{
  d = a + b;            /* MOVF a,W; ADDWF b,W; MOVWF d; ... ADDWFC */
  d = a ^ b;            /* XORWF on every byte */
  g = g + h;            /* a bank select before each access */
  d = ret24() + a;      /* a bank select before each byte of a */
  d = *p & a;           /* a, then the FSR0 load, then the bytes */
  d = a + 1;            /* INCF; MOVLW 0; ADDWFC; MOVLW 0; ADDWFC */
  d = a + 0x10000;      /* INCF d+2 */
  d = a + 0xFF;         /* MOVLW 0xFF; ADDWF; then ADDWFC of 0 */
  d = a & 0xFF00FF;     /* CLRF d+1 */
  d = a | 0x80;         /* BSF d,7 */
  d = a ^ 0x000100;     /* BTG d+1,0 */
  l = m & 0xFFFFFFFE;   /* BCF l,0 */
  l = m ^ 0xFFFFFFFF;   /* COMF of every byte */
  l = m | 0x00FF0000;   /* SETF l+2 */
  g = h + 0x10001;      /* a bank select of g before each instruction on it */
  t = rk & 0;           /* sixteen instructions, TBLPTR ending on byte 3 */
  t = rk + 0x01000100;
  c = *(tp + three);    /* PRODL, PRODH, TBLPTRU, then TBLPTRH, TBLPTRL */
  c = (unsigned char)(l & 0x12FF);   /* MOVF l,W */
  c = (unsigned char)(x & 0x12FF);   /* a bank select, MOVF x,W */
  x = ((l + m) + t) - m;             /* (l + m) + t added into the temporary */
  d = a - b;            /* MOVF b,W; SUBWF a,W; MOVWF d; ... SUBWFB */
  d = *p - a;           /* a first; MOVF a,W; SUBWF POSTINC0,W */
  d = a - 1;            /* DECF; MOVLW 0; SUBWFB; MOVLW 0; SUBWFB */
  d = a - 0x10000;      /* DECF d+2 */
  l = m - 256;          /* DECF l+1; MOVLW 0; SUBWFB; MOVLW 0; SUBWFB */
  d = a - 0xFF;         /* MOVLW 0xFF; SUBWF; then SUBWFB of 0 */
  d = a - 0xFFFFFF;     /* MOVLW 0xFF with SUBWF, then SUBWFB, on every byte */
  g = h - 0x10001;      /* a bank select of g before each subtraction */
  c = *(tp - three);    /* the subtrahend read before TBLPTR changes */
}

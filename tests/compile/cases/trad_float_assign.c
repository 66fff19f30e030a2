// run: zqv18-traditional -p TQ2210 -O- -s
/* The traditional build's float compound assignments. += 1.0 on a float
   in program memory loads the constant byte by byte beside the reads of
   the target: MOVLW 0x00, none for byte 1 (W still holds it), MOVLW 0x80,
   MOVLW 0x3F, each with its MOVWF __BARGB2+i; /= 3.0 (bytes 0x00, 0x00,
   0x40, 0x40) loads all four bytes before the first TBLRD, with MOVLW only
   for bytes 0 and 2. *= keeps TBLPTR across the call without the
   software stack; the other operators push TBLPTRL, TBLPTRH and TBLPTRU
   and pop them in the reverse order. Through FSR0 the target is written
   back from byte 3 down, ending on byte 0; a fixed-address target is
   itself the value of the assignment. */
float x, y, r;
rom float rf = 2.0;
float *pf;

void main(void)
{
  rf += 1.0;
  rf /= 3.0;
  rf *= y;
  rf -= y;
  *pf += y;
  r = (x += y);
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* Returns of constants of every width: W, PRODH:PRODL (a byte below 256
   through W zero-extended, 0x1200 by its bytes), RETVAL after one bank
   select, each byte stored by CLRF, SETF or MOVLW and MOVWF. */
char r8(void) { return 0x81; }
int r16(void) { return 0x1200; }
int r16_small(void) { return 0x12; }
short long r24(void) { return 0x00FF10; }
long r32(void) { return 0xFF0000FF; }

// run: zqv18-traditional -p TQ2210 -Oa+
/* -Oa+ makes data near by default, and the types the compiler declares
   itself take the same default: an interrupt function defined after its
   pragma, main, and a function defined after its implicit declaration
   match; a register declared without near is the compiler's own. An
   overlay local takes far where the range is the option's default (its
   activation record is banked); a near written on one is still refused. */
extern volatile unsigned char WREG;
#pragma interruptlow low_isr
void low_isr(void) {}
void caller(void) { later(); }
int later() { return 1; }
void main(void) {}
void locals(void)
{
  overlay unsigned char x = 0;
  overlay near unsigned char y;
  x++;
}

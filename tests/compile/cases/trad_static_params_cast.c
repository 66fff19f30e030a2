// run: zqv18-traditional -p TQ2210 -sco
/* A call through a cast to a function pointer whose parameter has no
   class (static with -scs and -sco) is 1175: the called type is the cast's,
   so the message names no operand of it, neither the integer cast nor a
   pointer of another type. A pointer whose parameter is declared auto is
   called without a message, and a function that returns the pointer
   called is named. */
typedef void (*fn_t)(unsigned char);
void (*own)(auto unsigned char);
fn_t made(void);
unsigned int address;
void calls(void)
{
  ((void (*)(char))address)(3);
  ((fn_t)own)(4);
  own(5);
  made()(6);
}

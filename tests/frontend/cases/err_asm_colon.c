/*
 * The space before the colon keeps loop from being a label token.
 */
#line 1 "err_asm_colon.c"
void f(void)
{
  _asm
  loop : NOP
  _endasm
}

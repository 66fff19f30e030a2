/*
 * The _asm block is never closed, so the parse must fail.
 */
#line 1 "err_asm_unterminated.c"
void f(void)
{
  _asm NOP
}
int x;

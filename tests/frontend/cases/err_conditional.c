/*
 * A conditional expression cannot stand on the left of an assignment.
 */
#line 1 "err_conditional.c"
void f(void)
{
  a ? b : c = d;
}

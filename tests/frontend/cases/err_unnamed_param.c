/*
 * The definition leaves parameter 1 unnamed, which message 1154 reports.
 */
#line 1 "err_unnamed_param.c"
int f(int, char c)
{
  return c;
}

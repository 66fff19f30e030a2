#line 1 "err_pragma_decl.c"
void f(void)
{
  int a;
#pragma tmpdata
  int b;
}

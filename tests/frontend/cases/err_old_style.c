#line 1 "err_old_style.c"
int f(a)
int a;
{
}
int g(;

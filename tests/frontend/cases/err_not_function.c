/*
 * A body after a plain variable is reported, yet the parser recovers.
 */
#line 1 "err_not_function.c"
int x
{
}

/*
 * The scanner makes :: one token, which has no place in a declarator.
 */
#line 1 "err_scope.c"
int a::b;

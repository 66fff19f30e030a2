/*
 * An ellipsis needs at least one parameter before it.
 */
#line 1 "err_ellipsis.c"
int f(...);

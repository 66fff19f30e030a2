/*
 * Empty braces get their own message, 1221, for an empty initializer list.
 */
#line 1 "err_empty_init.c"
int x = { };

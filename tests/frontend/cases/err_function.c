/*
 * A function may return a pointer to a function, not a function.
 */
#line 1 "err_function.c"
int f()();

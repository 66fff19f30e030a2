/*
 * A bare type word with no declarator is a syntax error.
 */
#line 1 "err_int_alone.c"
int;

/*
 * A typedef name with no declarator after it is an error.
 */
#line 1 "err_typedef_alone.c"
typedef int T;
T;

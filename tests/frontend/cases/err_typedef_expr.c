/*
 * A typedef name cannot stand as a value in an expression.
 */
#line 1 "err_typedef_expr.c"
typedef int T;
int y = T + 1;

/*
 * The parent type needs parentheses, so even a typedef name fails bare.
 */
#line 1 "err_parent_typedef.c"
typedef int T;
struct S : T { int b; };

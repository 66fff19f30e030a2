/*
 * Message 1220 reports the initializer, and T stays usable as a type.
 */
#line 1 "err_typedef_init.c"
typedef int T = 3;

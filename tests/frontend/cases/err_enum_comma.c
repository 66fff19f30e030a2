/*
 * The trailing comma is refused here because the enum has no tag.
 */
#line 1 "err_enum_comma.c"
enum { A, B, };

/*
 * Only the first array dimension may be left out, not the second.
 */
#line 1 "err_array.c"
int a[3][];

/*
 * Without the word line this marker is no directive, so 5 reaches the grammar.
 */
#line 1 "err_marker.c"
# 5 "x.c"
int a;

/*
 * The dollar sign scans as its own token, not as a name.
 */
#line 1 "err_dollar.c"
int $a;

#line 1 "err_empty.c"

#line 1 "err_blank.c"


   


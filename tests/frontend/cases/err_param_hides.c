/*
 * The prototype's parameter T still hides the typedef in the next declaration.
 */
#line 1 "err_param_hides.c"
typedef int T;
void f(int T);
T x;

/* Compiled with -Oi+: an operand that a fold hands back unchanged (x + 0,
   0 + x, x - 0, x * 1, 1 * x, x / 1, x & all ones, a shift by 0, &*, a
   conditional with a constant condition, a cast that changes nothing) is
   measured at its own type, as C measures it: the array's address is a
   2-byte pointer, the promoted char an int. sizeof of the array itself is
   still the array's. */
// expect s_arr0=2 s_0arr=2 s_elem0=2 s_refind=2 s_c0=2 s_0c=2 s_cshl=2
// expect s_arr=5 it_arr0=0x21
// expect s_arrsub=2 s_iarrsub=2 it_arrsub=0x21 s_csub=2 s_cmul=2 s_mulc=2 s_cdiv=2
// expect s_cand=2 s_ucand=2 s_cond1=2 s_cond0=2 s_condc=2 s_cast_arr=2 s_cast_c=2
char arr[5];
int iarr[10];
char c;
unsigned char uc;
unsigned char s_arr0 = sizeof(arr + 0);
unsigned char s_0arr = sizeof(0 + arr);
unsigned char s_elem0 = sizeof(&arr[0]);
unsigned char s_refind = sizeof(&*arr);
unsigned char s_c0 = sizeof(c + 0);
unsigned char s_0c = sizeof(0 + c);
unsigned char s_cshl = sizeof(c << 0);
unsigned char s_arr = sizeof(arr);
unsigned char s_arrsub = sizeof(arr - 0);
unsigned char s_iarrsub = sizeof(iarr - 0);
unsigned char s_csub = sizeof(c - 0);
unsigned char s_cmul = sizeof(c * 1);
unsigned char s_mulc = sizeof(1 * c);
unsigned char s_cdiv = sizeof(c / 1);
unsigned char s_cand = sizeof(c & -1);
unsigned char s_ucand = sizeof(uc & 0xFFFF);
unsigned char s_cond1 = sizeof(1 ? arr : arr);
unsigned char s_cond0 = sizeof(0 ? arr : arr);
unsigned char s_condc = sizeof(1 ? c : c);
unsigned char s_cast_arr = sizeof((char *)arr);
unsigned char s_cast_c = sizeof((int)c);
unsigned char it_arr0, it_arrsub;

void main(void)
{
  it_arr0 = __builtin_ittype(arr + 0);
  it_arrsub = __builtin_ittype(arr - 0);
}

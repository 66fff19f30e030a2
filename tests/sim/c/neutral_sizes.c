/* Compiled with -Oi+: an operand that x + 0, 0 + x, a shift by 0 or &*
   hands back unchanged is measured at its own type, as C measures it:
   the array's address is a 2-byte pointer, the promoted char an int.
   sizeof of the array itself is still the array's. */
// expect s_arr0=2 s_0arr=2 s_elem0=2 s_refind=2 s_c0=2 s_0c=2 s_cshl=2
// expect s_arr=5 it_arr0=0x21
char arr[5];
char c;
unsigned char s_arr0 = sizeof(arr + 0);
unsigned char s_0arr = sizeof(0 + arr);
unsigned char s_elem0 = sizeof(&arr[0]);
unsigned char s_refind = sizeof(&*arr);
unsigned char s_c0 = sizeof(c + 0);
unsigned char s_0c = sizeof(0 + c);
unsigned char s_cshl = sizeof(c << 0);
unsigned char s_arr = sizeof(arr);
unsigned char it_arr0;

void main(void)
{
  it_arr0 = __builtin_ittype(arr + 0);
}

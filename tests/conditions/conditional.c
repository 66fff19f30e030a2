/* ?: values into char, int and long destinations and over a 5-byte
   structure: both arms are computed into the destination. */
struct five {
    unsigned char b[5];
};
struct five s1 = {{1, 2, 3, 4, 5}}, s2 = {{9, 8, 7, 6, 5}}, sr;
unsigned char c1, c2, k = 3;
int i1, i2;
long l1, l2;
#pragma udata access fast
near int ni;
#pragma udata

void main(void)
{
    unsigned char zero = 0;
    c1 = k == 3 ? 11 : 22;          /* 11 */
    c2 = k < 2 ? 11 : 22;           /* 22 */
    i1 = k != 3 ? 300 : -300;       /* -300 */
    i2 = k > 2 ? 0x1234 : 0;        /* 0x1234 */
    ni = zero == 0 ? 5 : 6;         /* 5 */
    l1 = k >= 3 ? 0x12345678 : 1;   /* 0x12345678 */
    l2 = zero ? 1 : -1;             /* -1 */
    sr = k == 4 ? s1 : s2;          /* s2 */
}

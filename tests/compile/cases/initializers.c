// run: zqv18 -p TQ2210 -x
/* Static initializers become bytes; auto ones become stores with zero fill. */
char greeting[6] = "ab";
int table[4] = {1, 2};
struct { unsigned char a : 4; unsigned char b : 4; int c; } packed = {1, 2, 258};

void f(void)
{
    char local[10] = {1};
    int n = 3;
}

// run: zqv18-extended -p TQ2210
/* Diagnostics of the semantic pass: the exit code is the number of errors. */
int x;
int x;
struct s { int a; };
void g(int a, int b);

void main(void)
{
    struct s v;
    v.missing = 1;
    g(1);
    break;
    goto nowhere;
}

// run: zqv18 -p TQ2210 -x
/* Loops, branches and a call with arguments, as the front end lowers them. */
unsigned char count;
int total;

int add(int a, unsigned char b)
{
    return a + b;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < 10; i++) {
        if (i & 1)
            continue;
        total = add(total, i);
    }
    do {
        count--;
    } while (count != 0);
    switch (total) {
    case 1: count = 2; break;
    case 5: count = 3; break;
    default: count = 0;
    }
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* Jumps: goto, break and continue, endless loops, and loops whose constant
   condition leaves only the jump back. */
void main(void)
{
    for (;;) {
        if (1)
            break;
    }
    while (1) {
        goto out;
    }
out:
    do {
        continue;
    } while (0);
    for (;;)
        ;
}

// run: zqv18 -p TQ2210 -x
/* A configuration pragma at file level, then an unknown setting. */
#pragma config NOSUCHSETTING = ON
void main(void)
{
}

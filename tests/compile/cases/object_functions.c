// run: zqv18-extended -p TQ2210 -O-
/* Two functions: the first ".bf" points at the second, which keeps 0; the
   function entries carry their line-number pointers. */
void first(void)
{
}

void second(void)
{
}

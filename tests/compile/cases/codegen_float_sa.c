// run: zqv18-extended -p TQ2210 -O- -s -sa
/* Stack-analysis records of the floating-point code: a conversion's push
   has its +1 and the call a record of what the routine adds (+3 from a
   char to a float); a compound assignment adds four +1, the call record
   (-4: two floats give way to one) and four -1 to its right operand's
   records; an increment eight +1 (the 1.0 and the target), the call record
   (-4) and four -1. */
signed char c;
float f, g, h;

void floats(void) {
  f = c;
  g += h;
  h++;
}

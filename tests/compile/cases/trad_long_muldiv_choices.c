// run: zqv18-traditional -p TQ2210 -O- -x -s
/* Choices among equal covers of the traditional build's long * / %. -1
   times a variable is copied and negated in place (the constant-operand
   rule chosen before the -1 rule of the same cost), and so is *= -1 (the
   -1 rule tested first); an unsigned long by 256 and *= 256 take the byte
   moves, cheaper than the general constant rules, as do / 256 and /= 256.
   Two variables multiplied, divided or taken the remainder of load the
   left one into the A block by a chain rule and the right one into the B
   block (the rule with an A-block kid comes first). A *= of two variables
   loads the operand into the B block and the target into the A block, the
   target through FSR0 even at an access address (its address costs less
   than the operand's B-block chain of the direct rule); a called function's
   result, already in the A block, takes the direct rule with the target
   loaded into the B block. */
#pragma udata access fast
near long na, nb;
#pragma udata
long ga, gb, gr;
unsigned long gua, gub, gur;

long ret(void) { return gb; }

void main(void)
{
  gr = -1 * ga;
  ga *= -1;
  gur = gua * 256;
  gua *= 256;
  gur = gua / 256;
  gua /= 256;
  gr = ga * gb;
  gr = ga / gb;
  gr = ga % gb;
  ga *= gb;
  na *= nb;
  na *= ret();
}

/* if-else and the logical operators on chars, their values and their
   short-circuit order. */
char zero = 0, one = 1, two = 2;
char r_if, r_else, r_and, r_and0, r_or, r_or0, r_not, r_not0, v_and, v_or, v_not;
char touched;
// expect r_if=1 r_else=2 r_and=1 r_and0=2 r_or=1 r_or0=2 r_not=1 r_not0=2
// expect v_and=1 v_or=0 v_not=1 touched=0

char touch(void)
{
  touched = 1;
  return 1;
}

void main(void)
{
  if (one)
    r_if = 1;
  else
    r_if = 2;
  if (zero)
    r_else = 1;
  else
    r_else = 2;
  r_and = 2;
  if (one && two)
    r_and = 1;
  r_and0 = 2;
  if (one && zero)
    r_and0 = 1;
  r_or = 2;
  if (zero || two)
    r_or = 1;
  r_or0 = 2;
  if (zero || zero)
    r_or0 = 1;
  r_not = 2;
  if (!zero)
    r_not = 1;
  r_not0 = 2;
  if (!one)
    r_not0 = 1;
  v_and = one && two;
  v_or = zero || zero;
  v_not = !zero;
  /* Neither right operand may run. */
  if (zero && touch())
    touched = 2;
  if (one || touch())
    ;
}

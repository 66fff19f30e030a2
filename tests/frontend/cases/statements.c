/*
 * Passes loops, branches, jumps and in-line assembly, including an empty block, through one
 * function.
 */
#line 1 "statements.c"
#pragma udata mydata
char count;
void s(int n)
{
  int i;
  char c = 'a';
#pragma tmpdata
  if (n) i = 1;
  if (n) i = 2; else i = 3;
  switch (n) {
  case 1:
    i++;
    break;
  default:
    ;
  }
  while (i) i--;
  do { i++; } while (i < 10);
  for (i = 0; i < 10; i++) continue;
  for (;;) break;
again:
  goto again;
  {
  }
  _asm
    MOVLW 5
    MOVWF count, 0
  loop:
    GOTO loop
  _endasm
  _asm _endasm
  __builtin_enum_label("case_", 3);
  /* This is the statement that the enum label case_3 above attaches to. */
  i = 0;
  return;
}
int r(void) { return 1; }

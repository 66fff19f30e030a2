// run: zqv18-extended -p TQ2210 -s
/* Runs that would end inside a two-word MOVFF, or with a conditional
   branch, are cut before it; one sequence twice in one block gives two
   occurrences; a function with in-line assembly neither gives nor takes
   code. Procedure names count on from one code section to the next, and
   each procedure joins the section of its occurrences. */
#pragma udata access fast
near unsigned char a, b, c, d, e, f, g, h, i, j, k, m, n, o, p, q, r;
#pragma udata
unsigned char far1, far2;

void word1(void) { a++; b++; c++; d++; e++; f++; far1 = g; }
void word2(void) { a++; b++; c++; d++; e++; f++; far2 = g; }

void branch1(void) { h++; i++; j++; k++; n++; if (m) n = 1; }
void branch2(void) { h++; i++; j++; k++; n++; if (m) n = 2; }

void twice(void) { o++; p++; q++; r++; o++; p++; q++; r++; o++; p++; q++; r++; }

void assembly(void)
{
  _asm
    incf o, 1, 0
    incf p, 1, 0
    incf q, 1, 0
    incf r, 1, 0
  _endasm
}

#pragma code other
void other1(void) { a--; b--; c--; d--; e--; f--; g = 3; }
void other2(void) { a--; b--; c--; d--; e--; f--; g = 4; }

// run: zqv18-traditional -p TQ2210 -s
/* WREG tracking on traditional code (-Ow): W holds 5 into both arms of the
   bit test, so neither loads it again. */
struct { unsigned ready : 1; } flags;
unsigned char a, c, d;
void known_w(void) { a = 5; if (flags.ready) c = 5; else d = 5; }

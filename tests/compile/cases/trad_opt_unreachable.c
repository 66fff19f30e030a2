// run: zqv18-traditional -p TQ2210 -s
/* Unreachable code removal on traditional code (-Ou): the store after an
   endless loop and the one that a goto jumps over go. */
unsigned char x;
void after_loop(void) { for (;;) { x++; if (x == 9) return; } x = 3; }
void jumped_over(void) { goto out; x = 7; out: x = 8; }

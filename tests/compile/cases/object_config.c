// run: zqv18-extended -p TQ2210 -O-
/* #pragma config: an absolute configuration section holding the byte. */
#pragma config OSC = HS

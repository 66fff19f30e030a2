// run: zqv18-extended -p TQ2210 -s
/* Data flow at -O+: a store that a later store of the same byte overwrites
   goes, with the load of W that only it read; a static's last store stays
   (it reaches the function's end); W stays before the return of a char; a read of a volatile register stays although
   nothing uses its value; copies through W and temporaries shrink, and a
   repeated load of the same constant goes. */
#pragma udata access fast
near unsigned char n1, n2, n3;
volatile near unsigned char port;
#pragma udata
unsigned char s1, s2;
static unsigned char hidden;

void overwritten(void) { s1 = 1; s1 = 2; }
void last_store(void) { hidden = 5; }
unsigned char char_result(void) { return n1; }
void volatile_read(void) { n2 = port; n2 = 0; }
void copies(void) { n2 = n1; n3 = n2; }
void same_constant(void) { n1 = 7; n2 = 7; n3 = 7; }
void sum(void) { n3 = n1 + n2; s2 = n3; }

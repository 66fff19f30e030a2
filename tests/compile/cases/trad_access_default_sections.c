// run: zqv18-traditional -p TQ2210 -Oa+
/* -Oa+ makes data near by default; a variable of a banked named section is
   banked there, declared again with no range or not: no message. A near
   the source writes there is still 1303, and so is the near that -Oa+
   gave a variable code reached before its definition, and a static
   parameter, which its callers reach through an alias. */
extern unsigned char ahead;
extern unsigned char used_ahead;
void early(void) { used_ahead = 1; }
#pragma udata banked
unsigned char ahead;
unsigned char plain[4];
unsigned char plain[4];
near unsigned char written;
unsigned char used_ahead;
void take(static unsigned char by) { plain[0] = by; }
#pragma idata banked_i
int counted = 3;
#pragma udata
extern unsigned char plain[4];
unsigned char in_access;
void main(void) { ahead = plain[1]; counted++; in_access = 2; take(ahead); }

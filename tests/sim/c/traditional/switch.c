/* switch on 8-, 16-, 24- and 32-bit values: a matching case, the default,
   and a case that falls through. */
char v8 = 3;
int v16 = 0x1200;
short long v24 = 0x010000;
long v32 = 0x7FFFFFFF;
char none = 9;
char r8, r16, r24, r32, rnone, rfall;
// expect r8=3 r16=2 r24=4 r32=5 rnone=7 rfall=2

void main(void)
{
  switch (v8) {
  case 1: r8 = 1; break;
  case 3: r8 = 3; break;
  default: r8 = 9;
  }
  switch (v16) {
  case 0x12: r16 = 1; break;
  case 0x1200: r16 = 2; break;
  }
  switch (v24) {
  case 0x100: r24 = 1; break;
  case 0x010000: r24 = 4; break;
  }
  switch (v32) {
  case -1: r32 = 1; break;
  case 0x7FFFFFFF: r32 = 5; break;
  }
  switch (none) {
  case 1: rnone = 1; break;
  default: rnone = 7; break;
  }
  rfall = 0;
  switch (v8) {
  case 3: rfall = 1;
  case 4: rfall = 2; break;
  case 5: rfall = 3;
  }
}

// The right operand of a helper-routine operator is evaluated first, with
// its side effects, then the left: here the right operand's call changes
// the variable that the left operand reads. Call results reach the
// routines from W and from PRODH:PRODL; a division whose value is unused
// still runs and leaves the stack as it was.
int g = 100;
signed char h = 90;
long lg = 1000;
int q0, q1;
signed char r0, r1;
long l0;

int two(void) { g = 7; return 2; }
signed char three(void) { h = -9; return 3; }
long four(void) { lg = -81; return 4; }
signed char three_h(void) { h = 1; return 3; }
int ten(void) { return 10; }

void main(void) {
  q0 = g / two();     // expect q0:2=3
  r0 = h / three();   // expect r0=0xFD
  l0 = lg % four();   // expect l0:4=0xFFFFFFFF
  q1 = ten() * ten(); // expect q1:2=100
  r1 = three_h() / h; // expect r1=0
  g / two();
}

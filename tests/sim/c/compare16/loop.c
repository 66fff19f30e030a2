// A for loop counted by an int on the stack past one byte's range, and a
// while loop counted down through zero.
// expect n:2=300
// expect m:2=0x0081
unsigned int n, m;

void main(void)
{
  int i;
  for (i = 0; i < 300; i = i + 1)
    n = n + 1;
  i = 128;
  while (i > -1) {
    m = m + 1;
    i = i + -1;
  }
}

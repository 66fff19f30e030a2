/* One-bit tests of a mask constant. */
unsigned char flags = 0x08, other = 0xF7;
char set, clear;
// expect set=1 clear=2

void main(void)
{
  set = 2;
  if (flags & 0x08)
    set = 1;
  clear = 1;
  if (other & 0x08)
    clear = 3;
  else
    clear = 2;
}

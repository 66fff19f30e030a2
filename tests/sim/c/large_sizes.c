/* sizeof gives the true size of a type past 64 KB, as an unsigned short
   long, up to the 2 MB of program memory, the target's largest memory (a
   program-memory table may be that large); below 64 KB it stays an
   unsigned int. The values are gcc's. */
// expect s1:4=70000 s2:4=80002 s3:4=0x200000 s4:4=70000 s5:4=10000 s6:2=80 w=1 u=1
struct big { char a[40000]; char b[40002]; };
extern const rom unsigned char table[70000];
unsigned long s1, s2, s3, s4, s5;
unsigned int s6;
unsigned char w, u;

void main(void)
{
  s1 = sizeof(char[70000]);
  s2 = sizeof(struct big);
  s3 = sizeof(char[0x200000]);
  s4 = sizeof table;
  s5 = sizeof(char[70000]) / 7;
  s6 = sizeof(int[40]);
  w = sizeof(struct big) >> 16;
  u = sizeof(char[70000]) > 65535;
}

/* A register header as firmware writes it: the registers the compiler
   declares itself, redeclared extern with volatile and near (or without
   them), keep the compiler's own placement, and C code reaches them. */
// expect r1=0x12 r2=0x34 r3=0x56 r4:2=0xBEEF r5=0x77
extern volatile near unsigned char WREG;
extern volatile near unsigned char STATUS;
extern volatile near unsigned char BSR;
extern volatile near unsigned char PRODL;
extern volatile near unsigned char PRODH;
extern volatile near unsigned PROD;
extern volatile near unsigned short long TOS;
extern volatile near unsigned char FSR0L, FSR0H;
extern volatile near unsigned FSR0;
extern volatile near unsigned char INDF0;
extern near unsigned char POSTINC0;
extern volatile unsigned char TABLAT;
unsigned char buf[3] = {0x55, 0x56, 0x57};
unsigned char r1, r2, r3, r5;
unsigned int r4;

void main(void)
{
  PROD = 0x1234;
  r1 = PRODH;
  r2 = PRODL;
  FSR0 = (unsigned int)&buf[1];
  r3 = INDF0;
  PRODL = 0xEF;
  PRODH = 0xBE;
  r4 = PROD;
  TABLAT = 0x77;
  r5 = TABLAT;
}

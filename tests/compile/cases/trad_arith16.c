// run: zqv18-traditional -p TQ2210 -O- -x -s
/* int operators of the traditional build. Constants whose bytes are 0x00,
   0x01 or 0xFF take the short forms (CLRF, SETF, INCF, DECF, COMF, BSF, BCF,
   BTG, a byte left alone); a banked operand gets its BANKSEL before each
   access when several are banked; a result in the operand itself drops the
   MOVWF; a result for FSR0 or TBLPTR while an operand is read through it
   waits in INDF1, TABLAT or PRODL:PRODH; a byte in W with bit 8 in the carry
   is kept at FSR1 when the sum goes into the variable it adds to. ++ and --
   by the pointer's step; op= changes the target in place, through FSR0 or
   TBLPTR (TBLWT) as well. */
#pragma udata access fast
near unsigned int a, b, n;
near unsigned char ca, cb;
unsigned int * near np;
#pragma udata
unsigned int g, h, i, j, r;
unsigned char c, buf[8];
unsigned int *p;
unsigned char *bp, **pp;
rom unsigned int rk = 0x1234;
rom unsigned int *rp;
rom unsigned char *rom *rpp;
struct o257 { unsigned char b[257]; };
rom struct o257 *rp257;
struct o257 *rom rq257;

void add_logic(auto unsigned int x)
{
  unsigned int s0, s1;
  s0 = x; s1 = 2;
  r = (a + b) & 0xFFFF;      /* the front end drops the and */
  n = a | 0x1200;            /* MOVF a; MOVWF n; MOVLW 0x12; IORWF a+1 */
  n = a | 0x0012;
  n = a ^ 0x1200;            /* no short form */
  c = (unsigned char)(g & 0x00FF);   /* BANKSEL; MOVF g,W alone */
  c = (unsigned char)(g & 0x12FF);   /* MOVLW 0xFF; ANDWF */
  c = (unsigned char)(a + b);        /* low bytes only */
  r = (unsigned int)&buf[3] + i;     /* the address's bytes by relocation */
  r = (unsigned int)&buf[3] | i;
  a = a + s1;                /* in place: no MOVWF */
  r = g + h;                 /* a BANKSEL before each access */
  bp = &buf[0]; pp = &bp;
  c = *(*pp + i);            /* into FSR0 while reading through it */
  c = *(*rpp + i);           /* into TBLPTR while reading through it */
  n = s1 + (unsigned int)ca; /* W saved in INDF1 before MOVLW k */
  n = s1 & (unsigned int)ca;
  n = s1 | (unsigned int)ca;
}

void w_operands(void)
{
  r = (unsigned int)ca + (unsigned int)cb;             /* wregC */
  r = (unsigned int)ca & (unsigned int)cb;             /* wregZE */
  r = (unsigned int)c + (unsigned int)ca;              /* BANKSEL c; ADDWF c,W */
  a = a + ((unsigned int)ca + (unsigned int)cb);       /* bit 8 at FSR1 */
  g = g + ((unsigned int)ca + (unsigned int)cb);
  r = g & ((unsigned int)ca + (unsigned int)cb);       /* CLRF WREG; RLCF WREG */
  r = g & ca;                /* the high byte cleared */
  r = g | ca;                /* the high byte copied */
  r = g + ca;
  n = h + ca;
  r = ca + g;                /* BANKSEL g+1 for the high byte */
}

void subtract(auto unsigned int x)
{
  unsigned int s0, s1;
  s0 = x; s1 = 3;
  n = (a + b) - 1;           /* DECF; MOVLW 0; SUBWFB */
  r = (g + h) - 1;           /* a banked result: both MOVLW pairs */
  n = (a + b) - 0x0100;
  n = (a + b) - 0xFFFF;
  n = 5 - (a + b);           /* BSF STATUS,C; SUBFWB */
  r = (g + h) - (unsigned int)&buf[2];
  n = (unsigned int)&buf[2] - (a + b);
  n = g - h;                 /* three bank selects */
  a = a - s1;                /* in place */
  a = a - x;
  r = g - s1;
  n = a - s0;
  bp = &buf[5];
  c = *(*pp - i);            /* TABLAT holds the low byte */
}

void incdec(void)
{
  unsigned int s0, *s1;
  s0 = 0; s1 = p;
  g++;                       /* BANKSEL; INCF; MOVLW 0; ADDWFC */
  ++g;
  np = (unsigned int *)&buf[0];
  r = (unsigned int)np--;    /* the old value first */
  s0++;                      /* INDF2, MOVLW 1 with PLUSW2 */
  ++s1;                      /* step 2: no stack rule */
  rp257 = 0;
  rp257++;                   /* INCF low, MOVLW 1; ADDWFC */
  rq257++;                   /* in rom: MOVLW 1; ADDWF TABLAT,F */
  rq257--;
  --rk;
  ++rk;
  r = rk--;
  r = ++*rp;
  c = *((*pp)++);            /* the old value through PRODL into FSR0 */
  c = *(++(*pp));
  c = *((*rpp)++);           /* the old value through PRODL into TBLPTR */
  c = *(--(*rpp));
}

void assign(void)
{
  a += 1; a += 0x0100; a += 0; a += 0x00FF; a += 0xFF01;
  a -= 1; a -= 0x0100; a -= 0xFFFF;
  a &= 0; a &= 0x00FF; a &= 0xFFFF; a &= 0xFFFE; a &= 0x0001;
  a |= 0x8000; a |= 0xFFFF; a ^= 0x00FF; a ^= 0x0101;
  g += 0x1234;               /* BANKSEL after each MOVLW */
  i += j;                    /* ADDWF, ADDWFC each after its BANKSEL */
  *p += 0x0200;              /* MOVF POSTINC0,F; MOVLW 2; ADDWF POSTDEC0,F */
  *rp += 0x0200;
  *rp |= 0x00FF;             /* SETF TABLAT; TBLWT*+; TBLRD*- */
  *rp -= g;
  *rp += a; *rp ^= g; *rp -= a; *rp -= 0x0101;
  *p += g + h;               /* the source before FSR0 */
}

void stack_assign(void)
{
  unsigned int s0;
  s0 = 0x1234;
  s0 &= ca;                  /* ANDWF POSTINC2,F; CLRF POSTDEC2 */
  s0 += ca;                  /* ADDWF POSTINC2,F; MOVLW 0; ADDWFC POSTDEC2,F */
  s0 ^= ca;
  a += s0;
  r = s0;
}

// run: zqv18-extended -p TQ2210 -O- -x -s
/* Assignments among far statics and near statics of an access section, and
   the constants with forms of their own stored into each: one CLRF or SETF
   per 0x00 or 0xFF byte, W for a 16-bit constant below 256, a bank select
   before MOVWF, CLRF and SETF on banked data but never before MOVFF. */
#pragma udata access fast
near char nc, nd;
near int ni, nj;
#pragma udata
char fc, fd;
int fi, fj;

void main(void)
{
  nc = 0;
  nc = 0xFF;
  nc = 5;
  fc = 0;
  fc = 0xFF;
  fc = 5;
  nd = fc;
  fd = nc;
  fd = fc;

  ni = 0;
  ni = 0xFF;
  ni = 5;
  ni = 0x1234;
  ni = 0x00FF;
  ni = 0xFF00;
  ni = 0xFFFF;
  ni = 0x12FF;
  fi = 0;
  fi = 5;
  fi = 0x1234;
  fi = 0x00FF;
  fi = 0xFF00;
  fi = 0xFFFF;
  fi = 0x12FF;
  nj = fi;
  fj = ni;
  fj = fi;
}

/* Byte and int assignments among far statics and near statics of an access
   section, and the constants that have forms of their own. */
#pragma udata access fastvars
near char nc0, nc1, nc2, nc3;
near int ni0, ni1, ni2, ni3, ni4, ni5, ni6, ni7, ni8;
#pragma udata
char fc0, fc1, fc2, fc3, fc4;
int fi0, fi1, fi2, fi3, fi4, fi5, fi6, fi7, fi8;

void main(void)
{
  nc0 = 0;
  nc1 = 0xFF;
  nc2 = 5;
  fc0 = 0;
  fc1 = 0xFF;
  fc2 = 5;
  nc3 = fc2;     /* banked to access */
  fc3 = nc2;     /* access to banked */
  fc4 = fc1;

  ni0 = 0;
  ni1 = 0xFF;
  ni2 = 5;
  ni3 = 0x1234;
  ni4 = 0x00FF;
  ni5 = 0xFF00;
  ni6 = 0xFFFF;
  ni7 = 0x12FF;
  fi0 = 0;
  fi1 = 0xFF;
  fi2 = 5;
  fi3 = 0x1234;
  fi4 = 0xFF00;
  fi5 = 0xFFFF;
  fi6 = 0x12FF;
  fi7 = ni3;     /* access to banked */
  ni8 = fi6;     /* banked to access */
  fi8 = fi3;
}

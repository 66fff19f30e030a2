/* A chain of if/else stores over as many globals: each store is made
   again on one side of a later branch only, so every one reaches the
   end along some path and none may go. */
volatile unsigned char m = 0xA5;
unsigned char c = 3, d = 5;
unsigned char v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16, v17, v18, v19, v20, v21, v22, v23, v24;

void chain(void)
{
  if (m & 0x01) v0 = c + 0; else v1 = d + 0;
  if (m & 0x02) v1 = c + 1; else v2 = d + 1;
  if (m & 0x04) v2 = c + 2; else v3 = d + 2;
  if (m & 0x08) v3 = c + 3; else v4 = d + 3;
  if (m & 0x10) v4 = c + 4; else v5 = d + 4;
  if (m & 0x20) v5 = c + 5; else v6 = d + 5;
  if (m & 0x40) v6 = c + 6; else v7 = d + 6;
  if (m & 0x80) v7 = c + 7; else v8 = d + 7;
  if (m & 0x01) v8 = c + 8; else v9 = d + 8;
  if (m & 0x02) v9 = c + 9; else v10 = d + 9;
  if (m & 0x04) v10 = c + 10; else v11 = d + 10;
  if (m & 0x08) v11 = c + 11; else v12 = d + 11;
  if (m & 0x10) v12 = c + 12; else v13 = d + 12;
  if (m & 0x20) v13 = c + 13; else v14 = d + 13;
  if (m & 0x40) v14 = c + 14; else v15 = d + 14;
  if (m & 0x80) v15 = c + 15; else v16 = d + 15;
  if (m & 0x01) v16 = c + 16; else v17 = d + 16;
  if (m & 0x02) v17 = c + 17; else v18 = d + 17;
  if (m & 0x04) v18 = c + 18; else v19 = d + 18;
  if (m & 0x08) v19 = c + 19; else v20 = d + 19;
  if (m & 0x10) v20 = c + 20; else v21 = d + 20;
  if (m & 0x20) v21 = c + 21; else v22 = d + 21;
  if (m & 0x40) v22 = c + 22; else v23 = d + 22;
  if (m & 0x80) v23 = c + 23; else v24 = d + 23;
}

void main(void) { chain(); }

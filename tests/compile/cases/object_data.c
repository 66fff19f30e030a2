// run: zqv18-extended -p TQ2210 -O-
/* Data: uninitialized space reserved without bytes, initialized bytes and
   the relocations of addresses, ROM data, names inline up to seven
   characters and in the string table above, a section name of seven
   characters. */
char buffer[10];
int counter = 0x1234;
char abcdefg;
char abcdefgh;
extern char later_c;
char *later_p = &later_c;
char later_c;
rom char table[3] = {1, 2, 3};
rom char *table_p = &table[1];
rom far char far_table[2] = {4, 5};
rom far char *far_p = &far_table[1];
rom char blank[2];
#pragma udata sevench
char placed;

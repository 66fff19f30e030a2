// run: zqv18-extended -p TQ2210 -O-
/* A far variable in an access section: warning 2001, and the object is
   written all the same. */
#pragma udata access fast
char wide;
near char narrow;

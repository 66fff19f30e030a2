// run: zqv18-extended -p TQ2210 -O-
/* A near variable in a section without the access attribute: error 1303 on
   its declaration's line, and no object file. */
char fine;
near char misplaced;

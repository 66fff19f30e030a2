// run: zqv18-extended -p TQ2210 -O-
/* A reference to a variable written later gets its index when the variable
   is written; one that the file only declares becomes an external entry at
   the end (and the link reports it). */
extern char undefined;
extern char later;
char *first = &later;
char *second = &undefined;
char later;

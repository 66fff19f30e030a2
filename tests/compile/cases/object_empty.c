// run: zqv18-extended -p TQ2210 -O-
/* A source with no code and no variables: the default sections, a file
   entry with its end-of-file entry, and the file's name in the string
   table. */
typedef int unused;

// run: zqv18-extended -p TQ2210 -O-
/* Source files: a change of file ends the previous file entry with an
   end-of-file entry and points it at the new one; a file named by a line
   marker that holds no entry gets its entry at the end. */
char in_main;
#line 1 "object_header.h"
char in_header;
#line 1 "object_unused.h"
#line 12 "object_files.c"
char back_in_main;

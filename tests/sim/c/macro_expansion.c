/* What the preprocessor's expansions compute: a minus or plus before an
   expansion that begins with one stays a second operator (y unchanged, not
   decremented or incremented); arguments are expanded before they are
   stringized or pasted through a second macro; a stringized argument has
   its blanks, comments and newlines as one blank; __FILE__ after a #line
   with escapes is the name it spells. The values are those of C. */
// expect x1=5 y1=5 x2=5 y2=5 x3=5 y=5 x4=5 y4=5
// expect value_size=3 value_first=0x34 glued=7 pasted_size=6
// expect blank_size=4 lines_size=11 lines_sixth=0x20 file_size=11 file_third=0x5C
#define ID(a) a
#define NEG(a) -a
#define MY -y
#define STR(s) #s
#define XSTR(s) STR(s)
#define VALUE 42
#define GLUE(a, b) a ## b
#define XGLUE(a, b) GLUE(a, b)
#define PREFIX count
#define SUFFIX _total
#define S(a) #a

signed char x1, x2, x3, x4;
signed char y1 = 5, y2 = 5, y = 5, y4 = 5;
/* the names a paste of the unexpanded arguments would make */
unsigned char count_total = 7, PREFIXSUFFIX = 9, glued;
char value[] = XSTR(VALUE);
unsigned char value_size = sizeof value, value_first;
char pasted[] = XSTR(XGLUE(PRE, FIX));
unsigned char pasted_size = sizeof pasted;
char blanks[] = S(a  /* x */  b);
unsigned char blank_size = sizeof blanks;
char lines[] = S(multi
                 line);
unsigned char lines_size = sizeof lines, lines_sixth;
unsigned char file_size, file_third;

void main(void)
{
  x1 = -ID(-y1);
  x2 = -NEG(y2);
  x3 = -MY;
  x4 = +ID(+y4);
  value_first = value[0];
  glued = XGLUE(PREFIX, SUFFIX);
  lines_sixth = lines[5];
#line 10 "C:\\dir\\f.c"
  {
    char file[] = __FILE__;
    file_size = sizeof file;
    file_third = file[2];
  }
}

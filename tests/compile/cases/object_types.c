// run: zqv18-extended -p TQ2210 -O-
/* C types in the symbol table: tags with their members and ".eos", a struct
   that points at itself, unnamed members, bit-fields, arrays of arrays,
   pointers into ROM, a function returning a pointer, an incomplete struct. */
struct node { struct node *next; int value; };
struct node head;
struct flags { unsigned char x; unsigned char : 2; unsigned char mid : 3; unsigned char low : 3; };
struct flags f;
struct more { unsigned char : 4; unsigned char high : 4; } m;
union both { int i; char c[2]; };
union both u;
signed int grid[2][3];
rom far signed char *far_text;
struct later *opaque;
struct outer { struct inner { struct outer *up; } in; } nest;
int *pointer_of(void)
{
}

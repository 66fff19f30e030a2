// run: zqv18-traditional -p TQ2210 -scs
/* With static parameters by default, a call through anything but a named
   function cannot know whose alias to assign: every function pointer whose
   parameter has no class is 1175, as a function-pointer variable is. A
   member (called directly, through a pointer, as an array element) at its
   declaration; a call result, a cast and a conditional at the call. A
   parameter declared auto passes on the stack. */
struct A { void (*f)(unsigned char); } a;
struct B { void (*f)(unsigned char); } *pb;
struct C { void (*tab[2])(unsigned char); } c;
struct D { void (*f)(auto unsigned char); } d;
typedef void (*fn_t)(unsigned char);
fn_t get(void);
void h(unsigned char x);
void k(unsigned char x);
unsigned int address;
void calls(unsigned char x)
{
  a.f(1);
  pb->f(2);
  c.tab[1](3);
  d.f(4);
  get()(5);
  ((fn_t)address)(6);
  (x ? h : k)(7);
  h(8);
}

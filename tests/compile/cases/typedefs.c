// run: zqv18-extended -p TQ2210 -O-
/* A struct defined in a typedef of two names, each declarator defining its
   tag again, then a function with a local typedef: no record of either
   definition is lost. */
typedef struct point { int x, y; unsigned flags : 3; } point_t, *point_p;

point_t origin;

void move(void)
{
  typedef unsigned char step_t;
  step_t step = 2;
  point_p p = &origin;
  p->x += step;
  p->flags = 5;
}

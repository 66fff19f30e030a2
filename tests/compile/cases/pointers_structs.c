// run: zqv18 -p TQ2210 -x
/* Pointer arithmetic, a pointer difference, member access and compound assignment. */
struct point { int x; unsigned char flags : 3; unsigned char mode : 2; };
struct point pts[4];
int diff;

void step(struct point *p)
{
    struct point *q = p + 2;
    p->x += 5;
    q->flags = 3;
    diff = q - p;
    pts[1].mode |= 1;
}

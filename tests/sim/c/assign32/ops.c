// long and short long += -= &= |= ^= on every target kind (access and
// banked RAM, a stack variable and through a data pointer, in program
// memory through a rom pointer) with every value kind (access and banked
// RAM, the stack, through a data pointer and a rom pointer, constants with
// 0x00, 0xFF and one-bit bytes, zero-extended banked chars and ints), as
// statements and as values; carries and borrows cross every byte.
// Each result is checked against the plain operator.
// expect fails:2=0
// expect bad:2=0
// expect checks:2=2800
unsigned int fails, bad, checks;
// Left operands. The edge values drive long carry chains: 0x00FFFFFF + 1 ripples through three
// bytes to 0x01000000, and 0x00000000 - 1 borrows through all four to 0xFFFFFFFF. The outer loop
// in main repeats the length 5, and each value added here brings 560 more checks to the expected
// total.
rom unsigned long vals[5] = {0x00000000, 0x00FFFFFF, 0x80000000, 0xFFFFFFFF, 0x12345678};
// Right operands, also cut down to 24, 16 and 8 bits in main. The length 4 is repeated in the
// inner loop, and each value added brings 700 more checks.
rom unsigned long others[4] = {0x00000001, 0xFFFFFFFF, 0x80FF0001, 0x0F0F0F0F};

#pragma udata access fast
near unsigned long na, nb;
near unsigned short long n3, m3;
#pragma udata
// cell and qcell are reached through p and q in the cases, and y takes the value of an assignment
// used as an expression.
unsigned long ba, bb, cell, qcell, y;
unsigned short long b3, c3, cell3, y3;
unsigned char bc;
unsigned int bi;
unsigned long *p, *q;
unsigned short long *p3;
// Not constant data: rcell and rcell3 are stored to through rp and rp3 in the cases, and rval is
// reloaded for each operand pair.
rom unsigned long rcell, rval;
rom unsigned long *rp, *rq;
rom unsigned short long rcell3;
rom unsigned short long *rp3;

// Compared by halves: the checker leans on no long compare.
union halves {
  // The split holds because a long is 32 bits and an int 16 here, so w covers the whole of l.
  unsigned long l;
  unsigned int w[2];
};

// Counts every call, but keeps the tag of the first mismatch only. A 24-bit value passed as got
// arrives zero-extended, so its want must have a clear top byte.
void check(unsigned long got, unsigned long want, unsigned int tag)
{
  union halves d;
  ++checks;
  // The XOR leaves a one in each differing bit. Got 0x01000000 against want 0 leaves 0x0100 in one
  // half, and the OR below finds it whichever half that is.
  d.l = got ^ want;
  if ((d.w[0] | d.w[1]) != 0) {
    // Tested before fails is raised, otherwise the first tag would never be stored.
    if (fails == 0)
      bad = tag;
    ++fails;
  }
}

// Inside CASES this gives the line where CASES is used, so the checks of one use share a tag: bad
// tells which operator failed first, not which case.
#define TAG (__LINE__)
// The low 24 bits of these five operators depend only on the low 24 bits of the operands, so the
// long result masked with this is the right short long result: 0x00FFFFFF + 1 gives 0x01000000,
// masked to 0.
#define M24 0xFFFFFF
// OP and OPA must be the plain and compound form of the same operator. The target is reloaded from
// v before each assignment, so no case builds on the result of another, and the operands prepared
// by main are only read, so they serve all five uses. Where y or y3 takes the value, it is checked
// apart from the stored target in several cases, as either can be wrong alone. The char and int
// cases mask w to 8 or 16 bits because those operands are zero-extended: &= with bc must clear the
// upper three bytes.
#define CASES(OP, OPA)                                        \
  t = v;                                                      \
  t OPA nb;                                                   \
  check(t, v OP w, TAG);                                      \
  na = v;                                                     \
  na OPA nb;                                                  \
  check(na, v OP w, TAG);                                     \
  na = v;                                                     \
  na OPA bb;                                                  \
  check(na, v OP w, TAG);                                     \
  ba = v;                                                     \
  y = (ba OPA s);                                             \
  check(ba, v OP w, TAG);                                     \
  check(y, v OP w, TAG);                                      \
  ba = v;                                                     \
  ba OPA *q;                                                  \
  check(ba, v OP w, TAG);                                     \
  na = v;                                                     \
  na OPA *rq;                                                 \
  check(na, v OP w, TAG);                                     \
  ba = v;                                                     \
  ba OPA 0x80FF0001;                                          \
  check(ba, v OP 0x80FF0001, TAG);                            \
  na = v;                                                     \
  na OPA 0x00FF00FF;                                          \
  check(na, v OP 0x00FF00FF, TAG);                            \
  ba = v;                                                     \
  ba OPA bc;                                                  \
  check(ba, v OP (w & 0xFF), TAG);                            \
  ba = v;                                                     \
  ba OPA bi;                                                  \
  check(ba, v OP (w & 0xFFFF), TAG);                          \
  cell = v;                                                   \
  *p OPA nb;                                                  \
  check(cell, v OP w, TAG);                                   \
  cell = v;                                                   \
  y = (*p OPA bb);                                            \
  check(y, v OP w, TAG);                                      \
  cell = v;                                                   \
  y = (*p OPA s);                                             \
  check(cell, v OP w, TAG);                                   \
  check(y, v OP w, TAG);                                      \
  cell = v;                                                   \
  *p OPA 0x01000080;                                          \
  check(cell, v OP 0x01000080, TAG);                          \
  *rp = v;                                                    \
  *rp OPA bb;                                                 \
  check(*rp, v OP w, TAG);                                    \
  *rp = v;                                                    \
  y = (*rp OPA s);                                            \
  check(y, v OP w, TAG);                                      \
  check(*rp, v OP w, TAG);                                    \
  *rp = v;                                                    \
  y = (*rp OPA 0xFF0000FF);                                   \
  check(y, v OP 0xFF0000FF, TAG);                             \
  n3 = v;                                                     \
  n3 OPA m3;                                                  \
  check(n3, (v OP w) & M24, TAG);                             \
  b3 = v;                                                     \
  b3 OPA s3;                                                  \
  check(b3, (v OP w) & M24, TAG);                             \
  b3 = v;                                                     \
  y3 = (b3 OPA 0x800001);                                     \
  check(y3, (v OP 0x800001) & M24, TAG);                      \
  cell3 = v;                                                  \
  y3 = (*p3 OPA c3);                                          \
  check(cell3, (v OP w) & M24, TAG);                          \
  check(y3, (v OP w) & M24, TAG);                             \
  cell3 = v;                                                  \
  *p3 OPA 0x00FF01;                                           \
  check(cell3, (v OP 0x00FF01) & M24, TAG);                   \
  *rp3 = v;                                                   \
  y3 = (*rp3 OPA s3);                                         \
  check(y3, (v OP w) & M24, TAG);                             \
  *rp3 = v;                                                   \
  *rp3 OPA c3;                                                \
  check(*rp3, (v OP w) & M24, TAG);

// The expected total is 5 left values by 4 right values by 5 operators by 28 checks in CASES,
// which is 2800. A case added or dropped changes it by 100 for each check.
void main(void)
{
  unsigned char i, j;
  unsigned long v, w, s, t;
  unsigned short long s3;
  // The pointers are set once and stay fixed, so a store through p or p3 can be read back directly
  // from cell or cell3, which shows that it reached the right place.
  p = &cell;
  q = &qcell;
  p3 = &cell3;
  rp = &rcell;
  rq = &rval;
  rp3 = &rcell3;
  for (i = 0; i < 5; ++i) {
    for (j = 0; j < 4; ++j) {
      v = vals[i];
      w = others[j];
      // Every operand kind gets the same w before CASES runs, narrowed where the type is smaller:
      // 0x80FF0001 becomes 0xFF0001 in s3, m3 and c3, 0x0001 in bi and 0x01 in bc.
      nb = w;
      bb = w;
      qcell = w;
      s = w;
      s3 = w;
      m3 = w;
      c3 = w;
      bc = w;
      bi = w;
      rval = w;
      CASES(+, +=)
      CASES(-, -=)
      CASES(&, &=)
      CASES(|, |=)
      CASES(^, ^=)
    }
  }
}

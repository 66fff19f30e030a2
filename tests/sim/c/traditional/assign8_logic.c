/* char += -= &= |= ^= in access RAM, banked RAM, stack slots at frame
   offsets 0 and k and through a RAM pointer, by the constants 0, 1, 2, 3,
   0x3C, 0x7F, 0x80, 0x81, 0xFE and 0xFF (signed targets by -1, -128, 127,
   -2 and 1) and by operands in W, a routine's register, access and banked
   RAM, both kinds of stack slot, through a RAM pointer and in rom, each
   used as a statement and as a value. */
// expect checks:2=2748
#include "assign8_check.inc"

#pragma udata access fast
near unsigned char nt, nv, nz;
near signed char ns;
#pragma udata
unsigned char bt, bv, one, pt, qv;
unsigned char *p, *q;

/* T op= Y (S stores w into Y) as a statement and as a value. */
#define KV(T, OP, BOP, Y, S) \
  S; T = v0; T OP Y; a1 = T; S; T = v0; r = (T OP Y); got(T, v0 BOP w);
#define V5(T, Y, S) KV(T, +=, +, Y, S) KV(T, -=, -, Y, S) KV(T, &=, &, Y, S) KV(T, |=, |, Y, S) KV(T, ^=, ^, Y, S)
#define K5(T, k) V5(T, k, w = k)
#define KALL(T) \
  K5(T, 0) K5(T, 1) K5(T, 2) K5(T, 3) K5(T, 0x3C) K5(T, 0x7F) K5(T, 0x80) K5(T, 0x81) K5(T, 0xFE) K5(T, 0xFF)
#define KSIGNED(T) K5(T, -1) K5(T, -128) K5(T, 127) K5(T, -2) K5(T, 1)
/* The operands every target takes through W. */
#define VW(T) \
  V5(T, (w + nz), ;) V5(T, nv, nv = w) V5(T, bv, bv = w) V5(T, *q, qv = w) V5(T, vals[5 - i], ;)

void in_ram(void)
{
  for (i = 0; i != 6; ++i) {
    v0 = vals[i];
    KALL(nt)
    KALL(bt)
    KSIGNED(ns)
    KALL(*p)
    w = vals[5 - i];
    VW(nt)
    VW(bt)
    VW(*p)
  }
}

void on_stack(void)
{
  unsigned char t0, tk, yk;
  signed char sk;
  for (i = 0; i != 6; ++i) {
    v0 = vals[i];
    KALL(t0)
    KALL(tk)
    KSIGNED(sk)
    w = vals[5 - i];
    VW(t0)
    V5(t0, yk, yk = w)
    VW(tk)
    V5(tk, (w / one), ;)
    V5(tk, t0, t0 = w)
    V5(tk, yk, yk = w)
    V5(*p, t0, t0 = w)
    V5(*p, yk, yk = w)
    /* A slot combined with itself. */
    w = v0;
    KV(tk, +=, +, tk, ;)
    KV(tk, |=, |, tk, ;)
    tk = v0; tk -= tk; a1 = tk; tk = v0; r = (tk ^= tk); got(tk, 0);
  }
}

void main(void)
{
  one = 1;
  q = &qv;
  p = &pt;
  in_ram();
  on_stack();
}

/* &&, || and ! with short-circuit: a counter in a called function shows
   which right operands ran; truth values stored in char and int. */
unsigned char calls;
unsigned char t, f;
volatile unsigned char vt;
unsigned char and_calls, and_taken, or_calls, or_taken, chain, folded, volatile_or;
unsigned char truth8, false8;
/* Preset to -1 so that a store that leaves the high byte shows. */
int truth16 = -1, not16 = -1, false16 = -1;

unsigned char count(unsigned char v)
{
    calls++;
    return v;
}

void main(void)
{
    unsigned char r = 0;
    t = 1;
    f = 0;
    vt = 2;

    calls = 0;
    if (f && count(1)) r |= 1;   /* right operand skipped */
    if (t && count(1)) r |= 2;   /* right operand runs */
    and_calls = calls;           /* 1 */
    and_taken = r;               /* 2 */

    r = 0;
    calls = 0;
    if (t || count(0)) r |= 1;   /* skipped */
    if (f || count(0)) r |= 2;   /* runs, fails */
    if (!(f || t)) r |= 4;
    or_calls = calls;            /* 1 */
    or_taken = r;                /* 1 */

    r = 0;
    if (!(t && f) && (f || t) && !f) r |= 1;
    if (t && (f || !t)) r |= 2;
    chain = r;                   /* 1 */

    folded = (f || t || f) ? 7 : 9;  /* plain bytes ORed in W: 7 */
    volatile_or = (f || vt) ? 3 : 4; /* the volatile byte is read: 3 */

    truth8 = t && vt;            /* 1 */
    false8 = t && f;             /* 0 */
    truth16 = f || t;            /* 1, high byte 0 */
    not16 = !t;                  /* 0 */
    false16 = f && t;            /* the left operand fails: 0 */
}

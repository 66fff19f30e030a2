// The math library's registers and routines, and what its calls read and
// write, as the callers of the traditional build rely on them.
#include "compiler/codegen/math_library.h"

#include "compiler/codegen/regsyms.h"

sym_t *AEXPsym, *BEXPsym;
sym_t *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym, *AARGB4sym, *AARGB5sym, *AARGB6sym, *AARGB7sym;
sym_t *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
sym_t *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
sym_t *TEMPsym, *TEMPB0sym, *TEMPB1sym, *TEMPB2sym, *TEMPB3sym;
sym_t *FPFLAGSsym, *FPFLAGSbitssym;

sym_t *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym;
sym_t *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym, *FXD3232Ssym;
sym_t *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym;
sym_t *FXM2424Usym, *FXM2424Ssym, *FXM3232Usym, *FXM3232Ssym, *FXM3232sym;
sym_t *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
sym_t *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
sym_t *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
sym_t *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
sym_t *TALTB32sym, *TALEB32sym, *TAGTB32sym, *TAGEB32sym, *TAEQB32sym;

namespace {

// The register blocks, each from register 0 (the highest address) up.
sym_t *const *const kAarg[] = {&AARGB0sym, &AARGB1sym, &AARGB2sym, &AARGB3sym,
                               &AARGB4sym, &AARGB5sym, &AARGB6sym, &AARGB7sym};
sym_t *const *const kBarg[] = {&BARGB0sym, &BARGB1sym, &BARGB2sym, &BARGB3sym};
sym_t *const *const kRem[] = {&REMB0sym, &REMB1sym, &REMB2sym, &REMB3sym};
sym_t *const *const kTemp[] = {&TEMPB0sym, &TEMPB1sym, &TEMPB2sym, &TEMPB3sym};

struct register_block_t {
  sym_t *const *const *regs;
  int count;
};
const register_block_t kBlocks[] = {{kAarg, 8}, {kBarg, 4}, {kRem, 4}, {kTemp, 4}};

const math_value_t none{nullptr, 0};
math_value_t A(int n, int bytes) { return {kAarg[n], bytes}; }
math_value_t B(int n, int bytes) { return {kBarg[n], bytes}; }
math_value_t R(int n, int bytes) { return {kRem[n], bytes}; }
const math_value_t prod{&PRODLsym, 2};

// The callers' side of each routine whose interface the code generator
// fixes: divide (quotient in the A block, remainder in the remainder
// block), multiply (the product from the A register of its width), float
// arithmetic and compares on A and B, the conversions, and pow2x16 (the
// count in W, 1 << count in PROD). The routines that no rule calls are not
// here: a call of them is taken to read and write everything.
const math_routine_t kRoutines[] = {
    {&FXD0808Usym, {A(0, 1), B(0, 1)}, {A(0, 1), R(0, 1)}, false, false, false},
    {&FXD0808Ssym, {A(0, 1), B(0, 1)}, {A(0, 1), R(0, 1)}, false, false, false},
    {&FXD1616Usym, {A(1, 2), B(1, 2)}, {A(1, 2), R(1, 2)}, false, false, false},
    {&FXD1616Ssym, {A(1, 2), B(1, 2)}, {A(1, 2), R(1, 2)}, false, false, false},
    {&FXD2424Usym, {A(2, 3), B(2, 3)}, {A(2, 3), R(2, 3)}, false, false, false},
    {&FXD2424Ssym, {A(2, 3), B(2, 3)}, {A(2, 3), R(2, 3)}, false, false, false},
    {&FXD3232Usym, {A(3, 4), B(3, 4)}, {A(3, 4), R(3, 4)}, false, false, false},
    {&FXD3232Ssym, {A(3, 4), B(3, 4)}, {A(3, 4), R(3, 4)}, false, false, false},
    {&FXM1616Usym, {A(1, 2), B(1, 2)}, {A(3, 4), none}, false, false, false},
    {&FXM1616Ssym, {A(1, 2), B(1, 2)}, {A(3, 4), none}, false, false, false},
    {&FXM2424Usym, {A(2, 3), B(2, 3)}, {A(5, 6), none}, false, false, false},
    {&FXM3232sym, {A(3, 4), B(3, 4)}, {A(7, 8), none}, false, false, false},
    {&FPA32sym, {A(2, 4), B(2, 4)}, {A(2, 4), none}, false, false, true},
    {&FPS32sym, {A(2, 4), B(2, 4)}, {A(2, 4), none}, false, false, true},
    {&FPM32sym, {A(2, 4), B(2, 4)}, {A(2, 4), none}, false, false, true},
    {&FPD32sym, {A(2, 4), B(2, 4)}, {A(2, 4), none}, false, false, true},
    {&TALTB32sym, {A(2, 4), B(2, 4)}, {none, none}, false, true, true},
    {&TAGTB32sym, {A(2, 4), B(2, 4)}, {none, none}, false, true, true},
    {&TAEQB32sym, {A(2, 4), B(2, 4)}, {none, none}, false, true, true},
    {&FLO0832Usym, {A(0, 1), none}, {A(2, 4), none}, false, false, true},
    {&FLO0832Ssym, {A(0, 1), none}, {A(2, 4), none}, false, false, true},
    {&FLO1632Usym, {A(1, 2), none}, {A(2, 4), none}, false, false, true},
    {&FLO1632Ssym, {A(1, 2), none}, {A(2, 4), none}, false, false, true},
    {&FLO2432Usym, {A(2, 3), none}, {A(2, 4), none}, false, false, true},
    {&FLO2432Ssym, {A(2, 3), none}, {A(2, 4), none}, false, false, true},
    {&FLO3232Usym, {A(3, 4), none}, {A(2, 4), none}, false, false, true},
    {&FLO3232Ssym, {A(3, 4), none}, {A(2, 4), none}, false, false, true},
    {&INT3208sym, {A(2, 4), none}, {A(0, 1), none}, false, false, true},
    {&INT3216sym, {A(2, 4), none}, {A(1, 2), none}, false, false, true},
    {&INT3224sym, {A(2, 4), none}, {A(2, 3), none}, false, false, true},
    {&INT3232sym, {A(2, 4), none}, {A(3, 4), none}, false, false, true},
    {&pow2x16sym, {none, none}, {prod, none}, true, false, false},
};

bool is_single_math_register(const sym_t *s) {
  return s == AEXPsym || s == BEXPsym || s == TEMPsym || s == FPFLAGSsym || s == FPFLAGSbitssym;
}

} // namespace

void math_register_byte(sym_t **sym, long *offset) {
  if (*sym == nullptr)
    return;
  for (const register_block_t &b : kBlocks)
    for (int n = 0; n < b.count; ++n) {
      if (*b.regs[n] != *sym)
        continue;
      const long m = n - *offset;
      const int top = b.count - 1;
      if (m < 0) {
        *sym = *b.regs[0];
        *offset = -m;
      } else if (m > top) {
        *sym = *b.regs[top];
        *offset = top - m;
      } else {
        *sym = *b.regs[m];
        *offset = 0;
      }
      return;
    }
}

const math_routine_t *math_routine_of(const sym_t *callee) {
  // pow2x16sym names the extended build's helper too: only a build with
  // the math library's registers calls the library.
  if (callee == nullptr || AARGB0sym == nullptr)
    return nullptr;
  for (const math_routine_t &r : kRoutines)
    if (*r.routine == callee)
      return &r;
  return nullptr;
}

bool math_call_may_change(const sym_t *sym) {
  if (sym == nullptr)
    return false;
  if (sym == WREGsym || sym == STATUSsym || sym == BSRsym || sym == PRODLsym || sym == PRODHsym ||
      sym == PCLATHsym || sym == PCLATUsym || is_single_math_register(sym))
    return true;
  for (const register_block_t &b : kBlocks)
    for (int n = 0; n < b.count; ++n)
      if (*b.regs[n] == sym)
        return true;
  return false;
}

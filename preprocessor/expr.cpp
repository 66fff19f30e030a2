// The conditional-expression evaluator of #if and #elif, and the conversion of
// constants into the token value it computes with.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "preprocessor/cpp.h"

// s_integer, s_float, s_character_constant and s_defined leave their result here, and s_primary
// picks it up for a CONSTANT.
val_t val;

namespace {

// One token of lookahead shared by the whole descent: a level looks here for its operators and
// leaves the first token it cannot use to its caller.
int curtok = -1;
int s_depth = 0;

// Operands nested deeper than this would exhaust the stack of the recursive
// descent; such an expression is refused.
constexpr int MAX_NESTING = 256;

// Counts the live frames of s_conditional, s_unary and the parenthesis case of s_primary. A plain
// operand holds 2 and a pair of parentheses adds 3, so 84 nested pairs reach 254 and pass, while
// 85 reach 257 and stop the run.
struct Nest {
  Nest() {
    if (++s_depth > MAX_NESTING) {
      post_here(1000, "expression nested too deeply");
      cpp_stop(1);
    }
  }
  ~Nest() { --s_depth; }
};

val_t s_sint(int64_t v) {
  val_t r;
  r.type = SINT;
  r.i = (uint64_t)v;
  return r;
}

bool nonzero(const val_t &v) { return !s_is_constant_zero(v); }

// A SINT goes through int64_t first, so 64 set bits give -1.0 and not 18446744073709551615.0.
long double as_float(const val_t &v) {
  if (v.type == FLOAT)
    return v.f;
  if (v.type == SINT)
    return (long double)(int64_t)v.i;
  return (long double)v.i;
}

val_t s_compound(int eval);
val_t s_conditional(int eval);
val_t s_unary(int eval);

val_t s_primary(int eval) {
  val_t r;
  switch (curtok) {
  case IDENTIFIER:
    r = s_sint(0);
    break;
  case CONSTANT:
    // Copied before the s_advance below, since scanning the next token may overwrite val.
    r = val;
    break;
  case '(': {
    Nest nest;
    // s_expr starts by advancing, which steps over the "("; the ")" is stepped over by the
    // s_advance shared by all cases.
    r = s_expr(eval);
    if (curtok != ')')
      post_here(1002, "')'");
    break;
  }
  default:
    post_here(1002, "constant");
    r = s_sint(0);
    break;
  }
  s_advance();
  return r;
}

val_t s_unary(int eval) {
  Nest nest;
  int op = curtok;
  if (op != '+' && op != '-' && op != '~' && op != '!')
    return s_primary(eval);
  s_advance();
  val_t v = s_unary(eval);
  switch (op) {
  case '+':
    return v;
  // Subtracting from an unsigned zero wraps instead of overflowing, so the most negative value is
  // its own negation. The type stays: -1 of a UINT is 18446744073709551615.
  case '-':
    if (v.type == FLOAT)
      v.f = -v.f;
    else
      v.i = 0u - v.i;
    return v;
  case '~':
    if (v.type == FLOAT) {
      post_here(1140);
      return s_sint(0);
    }
    v.i = ~v.i;
    return v;
  default:
    return s_sint(nonzero(v) ? 0 : 1);
  }
}

val_t s_multiplicative(int eval) {
  val_t l = s_unary(eval);
  while (curtok == '*' || curtok == '/' || curtok == '%') {
    int op = curtok;
    s_advance();
    val_t r = s_unary(eval);
    s_arithmetic_conversions(l, r);
    // An operand that is not evaluated is still parsed, to keep the tokens in step, but not
    // computed: "0 && 1/0" posts no 1104.
    if (!eval)
      continue;
    if (op == '*') {
      if (l.type == FLOAT)
        l.f *= r.f;
      else
        l.i *= r.i;
    } else if (op == '%' && l.type == FLOAT) {
      post_here(1135);
      l = s_sint(0);
    } else if (s_is_constant_zero(r)) {
      // The dividend, already converted, stays as the result, and the divisions below are not
      // reached with a zero divisor.
      post_here(1104);
    } else if (l.type == FLOAT) {
      l.f /= r.f;
    } else if (l.type == UINT) {
      l.i = op == '/' ? l.i / r.i : l.i % r.i;
    } else {
      int64_t a = (int64_t)l.i, b = (int64_t)r.i;
      // The quotient of the most negative value by -1 does not fit: it wraps
      // to the dividend, and the remainder is 0.
      if (a == INT64_MIN && b == -1)
        l.i = op == '/' ? (uint64_t)a : 0u;
      else
        l.i = (uint64_t)(op == '/' ? a / b : a % b);
    }
  }
  return l;
}

val_t s_additive(int eval) {
  val_t l = s_multiplicative(eval);
  while (curtok == '+' || curtok == '-') {
    int op = curtok;
    s_advance();
    val_t r = s_multiplicative(eval);
    s_arithmetic_conversions(l, r);
    if (l.type == FLOAT)
      l.f = op == '+' ? l.f + r.f : l.f - r.f;
    else
      l.i = op == '+' ? l.i + r.i : l.i - r.i;
  }
  return l;
}

val_t s_shift(int eval) {
  val_t l = s_additive(eval);
  while (curtok == LSHIFT || curtok == RSHIFT) {
    int op = curtok;
    s_advance();
    val_t r = s_additive(eval);
    s_arithmetic_conversions(l, r);
    if (l.type == FLOAT) {
      post_here(1136);
      continue;
    }
    // Keeps the count in 0 to 63, as shifting 64 bits by more is undefined: 1 << 65 gives 2, and a
    // count of -1 acts as 63.
    unsigned count = (unsigned)(r.i & 63u);
    if (op == LSHIFT)
      l.i <<= count;
    else if (l.type == UINT)
      l.i >>= count;
    else
      l.i = (uint64_t)((int64_t)l.i >> count);
  }
  return l;
}

// Looks at the type of l alone, so both sides must have been through s_arithmetic_conversions.
// After it, -1 < 0u compares 18446744073709551615 with 0 and gives 0.
int s_compare(int op, const val_t &l, const val_t &r) {
  if (l.type == FLOAT) {
    switch (op) {
    case '<': return l.f < r.f;
    case '>': return l.f > r.f;
    case LE: return l.f <= r.f;
    case GE: return l.f >= r.f;
    case EQ: return l.f == r.f;
    default: return !(l.f == r.f);
    }
  }
  if (l.type == UINT) {
    switch (op) {
    case '<': return l.i < r.i;
    case '>': return l.i > r.i;
    case LE: return l.i <= r.i;
    case GE: return l.i >= r.i;
    case EQ: return l.i == r.i;
    default: return l.i != r.i;
    }
  }
  int64_t a = (int64_t)l.i, b = (int64_t)r.i;
  switch (op) {
  case '<': return a < b;
  case '>': return a > b;
  case LE: return a <= b;
  case GE: return a >= b;
  case EQ: return a == b;
  default: return a != b;
  }
}

val_t s_relational(int eval) {
  val_t l = s_shift(eval);
  while (curtok == '<' || curtok == '>' || curtok == LE || curtok == GE) {
    int op = curtok;
    s_advance();
    val_t r = s_shift(eval);
    s_arithmetic_conversions(l, r);
    l = s_sint(s_compare(op, l, r));
  }
  return l;
}

val_t s_equality(int eval) {
  val_t l = s_relational(eval);
  while (curtok == EQ || curtok == NE) {
    int op = curtok;
    s_advance();
    val_t r = s_relational(eval);
    s_arithmetic_conversions(l, r);
    l = s_sint(s_compare(op, l, r));
  }
  return l;
}

// The three bitwise levels: '&' (1137), '^' (1139), '|' (1138).
val_t s_bitwise(int eval, int level_op);

val_t s_band(int eval) { return s_bitwise(eval, '&'); }
val_t s_bxor(int eval) { return s_bitwise(eval, '^'); }
val_t s_bor(int eval) { return s_bitwise(eval, '|'); }

// One loop serves three levels; next picks the level that binds tighter, from "|" to "^" to "&" to
// s_equality. So 6 | 1 ^ 3 & 1 is 6 | (1 ^ (3 & 1)), which is 6.
val_t s_bitwise(int eval, int op) {
  auto next = [&](int e) {
    return op == '&' ? s_equality(e) : op == '^' ? s_band(e) : s_bxor(e);
  };
  val_t l = next(eval);
  while (curtok == op) {
    s_advance();
    val_t r = next(eval);
    s_arithmetic_conversions(l, r);
    if (l.type == FLOAT) {
      post_here(op == '&' ? 1137 : op == '^' ? 1139 : 1138);
      continue;
    }
    l.i = op == '&' ? l.i & r.i : op == '^' ? l.i ^ r.i : l.i | r.i;
  }
  return l;
}

val_t s_land(int eval) {
  val_t l = s_bor(eval);
  while (curtok == ANDAND) {
    s_advance();
    // A zero on the left settles the result, so the right side is parsed with evaluation off.
    int evalr = eval && nonzero(l);
    val_t r = s_bor(evalr);
    l = s_sint(evalr && nonzero(r));
  }
  return l;
}

val_t s_lor(int eval) {
  val_t l = s_land(eval);
  while (curtok == OROR) {
    s_advance();
    int evalr = eval && !nonzero(l);
    val_t r = s_land(evalr);
    // With evaluation off this gives 1 even for 0 || 0, so a caller that passes eval 0 must not
    // use the value.
    l = s_sint(!evalr || nonzero(r));
  }
  return l;
}

val_t s_conditional(int eval) {
  Nest nest;
  val_t c = s_lor(eval);
  if (curtok != '?')
    return c;
  s_advance();
  bool cond = nonzero(c);
  val_t mid = s_compound(eval && cond);
  if (curtok != ':') {
    post_here(1002, ":");
    return mid;
  }
  s_advance();
  // Recursing here groups to the right: 0 ? 1 : 0 ? 2 : 3 reads as 0 ? 1 : (0 ? 2 : 3) and gives
  // 3. Only the chosen arm is evaluated.
  val_t third = s_conditional(eval && !cond);
  return cond ? mid : third;
}

val_t s_compound(int eval) {
  val_t v = s_conditional(eval);
  while (curtok == ',') {
    s_advance();
    v = s_conditional(eval);
  }
  return v;
}

} // namespace

// Reads the first token itself, so the caller must not have fetched it. On return s_curtok gives
// the token that ended the expression, which cpp_if and cpp_elif compare with the newline.
val_t s_expr(int eval) {
  s_advance();
  return s_compound(eval);
}

void s_advance() { curtok = cpp_lex(); }
int s_match(int token) { return curtok == token; }
int s_curtok() { return curtok; }

int s_is_constant_zero(const val_t &v) { return v.type == FLOAT ? v.f == 0.0L : v.i == 0; }

void s_arithmetic_conversions(val_t &l, val_t &r) {
  if (l.type == FLOAT || r.type == FLOAT) {
    // Both values are converted before the types change, because as_float reads the type to know
    // which member holds the value.
    l.f = as_float(l);
    r.f = as_float(r);
    l.type = r.type = FLOAT;
  } else if (l.type == UINT || r.type == UINT) {
    // Only the type changes; the 64 bits stay, so a SINT -1 becomes 18446744073709551615.
    l.type = r.type = UINT;
  }
}

// `defined`, with the scanner in state ifdefname.
void s_defined() {
  val_t v = s_sint(0);
  int t = cpp_lex();
  if (t == '(') {
    t = cpp_lex();
    if (t == IDENTIFIER) {
      // The name is looked up before the next cpp_lex, which replaces yytext.
      v = s_sint(macro_find(yytext) ? 1 : 0);
      if (cpp_lex() != ')')
        post_here(1031, ')');
    } else {
      post_here(1030, "'defined'");
    }
  } else if (t == IDENTIFIER) {
    v = s_sint(macro_find(yytext) ? 1 : 0);
  } else {
    post_here(1031, '(');
  }
  // Stored after the last cpp_lex, so that no token read on the way can replace the result.
  val = v;
}

// --- constants ---

namespace {

// strtoull in 64 bits: saturates at the largest value.
uint64_t s_to_u64(const char *text, int base) {
  // strtoull sets errno on failure but does not clear it, so an old ERANGE would pass for an
  // overflow.
  errno = 0;
  unsigned long long v = strtoull(text, nullptr, base);
  if (errno == ERANGE)
    return UINT64_MAX;
  return (uint64_t)v;
}

} // namespace

void s_integer(const char *text, int decimal) {
  size_t n = strlen(text);
  bool is_unsigned = false;
  // Strips the suffix letters from the end in any order; U makes the constant unsigned, while L
  // has no effect on the value or type.
  while (n > 0 && strchr("uUlL", text[n - 1])) {
    if (text[n - 1] == 'u' || text[n - 1] == 'U')
      is_unsigned = true;
    --n;
  }
  std::string digits(text, n);
  if (decimal) {
    uint64_t u = s_to_u64(digits.c_str(), 10);
    if (is_unsigned) {
      val.type = UINT;
      val.i = u;
    } else {
      val.type = SINT;
      // A decimal constant without U stays signed and is capped: 9223372036854775808 becomes
      // 9223372036854775807.
      val.i = u > (uint64_t)INT64_MAX ? (uint64_t)INT64_MAX : u;
    }
    return;
  }
  uint64_t u;
  // Binary is converted apart, past its prefix: 0b101 gives 5. Base 0 tells the other forms by
  // their prefix, so 0x1F gives 31 and 017 gives 15.
  if (n > 1 && (digits[1] == 'b' || digits[1] == 'B'))
    u = s_to_u64(digits.c_str() + 2, 2);
  else
    u = s_to_u64(digits.c_str(), 0);
  val.i = u;
  // A value with the top bit set becomes UINT even without U, so 0xFFFFFFFFFFFFFFFF is not taken
  // for -1.
  val.type = (is_unsigned || (u >> 63)) ? UINT : SINT;
}

void s_float(const char *text) {
  val.type = FLOAT;
  // strtold stops at the first character it cannot use, so the suffix of 1.5f is ignored.
  val.f = strtold(text, nullptr);
}

void s_character_constant() {
  const char *p = yytext;
  if (*p == 'L')
    ++p;
  std::string inner(p + 1, strlen(p) - 2);
  if (inner[0] != '\\') {
    val.type = SINT;
    // Sign-extended from 8 bits: a bare byte 0xE9 gives -23, whereas the escape '\351' gives the
    // UINT 233.
    val.i = (uint64_t)(int64_t)(signed char)inner[0];
    return;
  }
  val.type = UINT;
  char e = inner.size() > 1 ? inner[1] : 0;
  if (e >= '0' && e <= '9') {
    val.i = s_to_u64(inner.c_str() + 1, 8);
  } else if (e == 'x') {
    val.i = s_to_u64(inner.c_str() + 2, 16);
    // strtoull would itself take a sign or a blank here and go on to the digits, so such text is
    // forced to 0.
    if (inner.size() > 2 && (inner[2] == '-' || inner[2] == '+' || inner[2] == ' '))
      val.i = 0;
  } else {
    static const char from[] = "\"'?\\abfnrtv";
    static const uint64_t to[] = {34, 39, 63, 92, 7, 8, 12, 10, 13, 9, 11};
    // The two tables run in parallel: 'n' is at 7 in from, and to[7] is 10. A zero e is kept from
    // strchr, which would find the terminator at 11, past the end of to.
    const char *q = e ? strchr(from, e) : nullptr;
    if (q) {
      val.i = to[q - from];
    } else {
      val.i = 0;
      post_here(1103, inner.c_str());
    }
  }
}

// In-line assembly items and the reduction of their operands. Operand trees
// can be long chains ("1+1+1+..."), so the constant folder keeps its own
// stack rather than recursing.
#include "compiler/frontend/inline_asm.h"

#include "compiler/frontend/frontend_deps.h"

#include <cstdlib>
#include <vector>

hinst_t *asmInstruction(char *mnemonic, hoperand_t *first_operand, long line, char *file) {
  hinst_t *item = static_cast<hinst_t *>(hl_alloc(sizeof(hinst_t)));
  item->type = INST_HINST;
  item->name = mnemonic;
  item->operands = first_operand;
  item->line = line;
  item->file = file;
  return item;
}

hinst_t *asmLabel(char *name) {
  hinst_t *item = static_cast<hinst_t *>(hl_alloc(sizeof(hinst_t)));
  item->type = LABEL_HINST;
  item->name = name;
  return item;
}

namespace {

bool is_unary(int op) {
  return op == H_PLUS || op == H_MINUS || op == H_LNOT || op == H_BNOT || op == H_CAST;
}

bool is_binary(int op) {
  switch (op) {
  case H_ADD: case H_SUB: case H_MUL: case H_DIV: case H_MOD:
  case H_EQ: case H_NE: case H_LT: case H_GT: case H_LTE: case H_GTE:
  case H_BAND: case H_BOR: case H_BXOR: case H_SHR: case H_SHL:
    return true;
  default:
    return false;
  }
}

// 32-bit arithmetic of the target, wrapping, never trapping on the host.
int fold_unary(int op, int v) {
  unsigned u = static_cast<unsigned>(v);
  switch (op) {
  case H_MINUS: return static_cast<int>(0u - u);
  case H_LNOT: return v == 0;
  case H_BNOT: return static_cast<int>(~u);
  default: return v; // H_PLUS, H_CAST
  }
}

int fold_binary(int op, int l, int r) {
  unsigned ul = static_cast<unsigned>(l), ur = static_cast<unsigned>(r);
  switch (op) {
  case H_ADD: return static_cast<int>(ul + ur);
  case H_SUB: return static_cast<int>(ul - ur);
  case H_MUL: return static_cast<int>(ul * ur);
  // A zero divisor gives 0; the smallest int by -1 wraps to itself (remainder 0).
  case H_DIV: return r == 0 ? 0 : (r == -1 ? static_cast<int>(0u - ul) : l / r);
  case H_MOD: return r == 0 || r == -1 ? 0 : l % r;
  case H_EQ: return l == r;
  case H_NE: return l != r;
  case H_LT: return l < r;
  case H_GT: return l > r;
  case H_LTE: return l <= r;
  case H_GTE: return l >= r;
  case H_BAND: return static_cast<int>(ul & ur);
  case H_BOR: return static_cast<int>(ul | ur);
  case H_BXOR: return static_cast<int>(ul ^ ur);
  case H_SHR: return l >> (ur & 31);
  case H_SHL: return static_cast<int>(ul << (ur & 31));
  default: return 0;
  }
}

} // namespace

int s_compute_asm_constant(const pcodehl_t *expression) {
  struct Frame {
    const pcodehl_t *node;
    int stage;
  };
  std::vector<Frame> frames;
  std::vector<int> values;
  frames.push_back({expression, 0});
  while (!frames.empty()) {
    Frame f = frames.back();
    const pcodehl_t *n = f.node;
    int op = n ? n->opcode : 0;
    if (op == H_CNST) {
      values.push_back(get_signed_constant_value(n->data.cnst.type, n->data.cnst.value.word));
      frames.pop_back();
    } else if (is_unary(op) && n->left) {
      if (f.stage == 0) {
        frames.back().stage = 1;
        frames.push_back({n->left, 0});
      } else {
        int v = values.back();
        values.back() = fold_unary(op, v);
        frames.pop_back();
      }
    } else if ((op == H_LAND || op == H_LOR) && n->left && n->right) {
      if (f.stage == 0) {
        frames.back().stage = 1;
        frames.push_back({n->left, 0});
      } else if (f.stage == 1) {
        int l = values.back();
        if ((op == H_LAND && l == 0) || (op == H_LOR && l != 0)) {
          values.back() = op == H_LOR;
          frames.pop_back();
        } else {
          values.pop_back();
          frames.back().stage = 2;
          frames.push_back({n->right, 0});
        }
      } else {
        values.back() = values.back() != 0;
        frames.pop_back();
      }
    } else if (is_binary(op) && n->left && n->right) {
      if (f.stage == 0) {
        frames.back().stage = 1;
        frames.push_back({n->left, 0});
      } else if (f.stage == 1) {
        frames.back().stage = 2;
        frames.push_back({n->right, 0});
      } else {
        int r = values.back();
        values.pop_back();
        values.back() = fold_binary(op, values.back(), r);
        frames.pop_back();
      }
    } else {
      post_error(1253);
      values.push_back(0);
      frames.pop_back();
    }
  }
  return values.empty() ? 0 : values.back();
}

void resolve_asm_constant_expression(hoperand_t *operand, pcodehl_t *expression) {
  pcodehl_t *e = expression;
  if (e->opcode == H_CAST)
    e = e->left;
  if (e->opcode == H_IDENT) {
    operand->name = e->data.ident.name;
    operand->value = 0;
    e->data.ident.name = nullptr;
  } else if ((e->opcode == H_ADD || e->opcode == H_SUB) && e->left->opcode == H_IDENT) {
    operand->name = e->left->data.ident.name;
    e->left->data.ident.name = nullptr;
    int v = s_compute_asm_constant(e->right);
    operand->value = e->opcode == H_SUB ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
  } else {
    operand->name = nullptr;
    operand->value = s_compute_asm_constant(e);
  }
  hl_free_ast(expression);
}

hoperand_t *new_asm_operand(pcodehl_t *expression) {
  hoperand_t *operand = static_cast<hoperand_t *>(hl_alloc(sizeof(hoperand_t)));
  resolve_asm_constant_expression(operand, expression);
  return operand;
}

pcodehl_t *asm_block(hinst_t *first, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_ASM, nullptr, nullptr, line, file);
  n->data.asm_items = first;
  return n;
}

int asm_is_mnemonic(const char *text) {
  using namespace devicedb;
  int set = optionR ? r_getInstSet() : getInstSet(GetProcessor());
  int type = 0;
  return mnemonic2type(text, &type, set, VELA_EXTENDED) != 0;
}

// Low-level nodes and statement lists.
#include "compiler/frontend/lowlevel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/support/pool.h"

extern "C" {

const opcodename_t opcodenames[] = {
#define LL_OP(name, number) {number, #name},
#include "compiler/frontend/operators.def"
#undef LL_OP
    {0, nullptr},
};

// Nodes and statements live in pools. A tree goes once its code is made;
// the nodes that folding drops, which no tree reaches, go with the pool's
// blocks once the module's code is made (pcodell_release_all), and what an
// error left behind when the compile ends. The nodes are no heap records:
// a module's trees, freed one by one among the dropped ones, left the heap
// in small holes that slowed every later allocation.
pcodell_t *pcodell_create(int opcode, pcodell_t *left, pcodell_t *right, long line, const char *file) {
  pcodell_t *p = static_cast<pcodell_t *>(poolOf<pcodell_t>().get());
  p->opcode = opcode;
  p->left = left;
  p->right = right;
  p->line = line;
  p->file = file;
  return p;
}

pcodell_t *pcodell_right(const pcodell_t *p) { return p->right; }

// The pragma record of an I_PRAGMA node. What it points at is not the
// node's own: a copy shares it.
pragma_t *pragma_record_copy(const pragma_t *record) {
  pragma_t *copy = static_cast<pragma_t *>(heapOf<pragma_t>().get());
  *copy = *record;
  return copy;
}

pcodell_t *pcodell_copy(const pcodell_t *tree) {
  if (tree == nullptr) return nullptr;
  // Explicit stack: argument chains and comma lists nest deeply to the left.
  pcodell_t *root = nullptr;
  std::vector<std::pair<const pcodell_t *, pcodell_t **>> work{{tree, &root}};
  while (!work.empty()) {
    auto [from, into] = work.back();
    work.pop_back();
    pcodell_t *c = static_cast<pcodell_t *>(poolOf<pcodell_t>().get());
    *c = *from;
    c->left = c->right = nullptr;
    if (from->opcode == I_PRAGMA && from->data.pragma != nullptr)
      c->data.pragma = pragma_record_copy(from->data.pragma);
    *into = c;
    if (from->right != nullptr) work.push_back({from->right, &c->right});
    if (from->left != nullptr) work.push_back({from->left, &c->left});
  }
  return root;
}

void pcodellFreeTree(pcodell_t *tree) {
  free_tree(tree, [](pcodell_t *p) {
    free(p->state);
    if (p->opcode == I_PRAGMA) heapOf<pragma_t>().put(p->data.pragma);
    poolOf<pcodell_t>().put(p);
  });
}

void pcodell_release_all(void) { poolOf<pcodell_t>().release(); }

static bool in(const pcodell_t *p, int lo, int hi) { return p != nullptr && p->opcode >= lo && p->opcode <= hi; }

int is_pcodell_constant(const pcodell_t *p) { return in(p, I_CNST8, I_CNSTF); }
int isPcodellIdentifier(const pcodell_t *p) { return in(p, I_IDROM16, I_IDSTK); }
int isPcodellIndirection(const pcodell_t *p) { return in(p, I_IND8RAM8, I_INDXROM24); }
int isPcodellBitfield(const pcodell_t *p) { return in(p, I_BITFROM16, I_BITFRAM16); }
int isPcodellMember(const pcodell_t *p) { return in(p, I_MEMBERRAM8, I_MEMBERROM24); }
int is_pcodell_commutativeOperator(const pcodell_t *p) {
  return in(p, I_cop8, I_cop32) || in(p, I_cop8A, I_cop32A);
}
int isPcodellSimpleAssignment(const pcodell_t *p) { return in(p, I_MOV8, I_MOVX); }
int isPcodellNop(const pcodell_t *p) { return p != nullptr && p->opcode == I_NOP; }
int is_opcode_cast(int opcode) { return opcode >= I_C8TO16S && opcode <= I_C32TO24; }

int isPcodellZero(const pcodell_t *p) {
  if (!is_pcodell_constant(p) || !is_type_basic(p->type)) return 0;
  const const_value_t &v = p->data.expr.cnst.value;
  if (is_type_integral(p->type))
    return v.type != 8 && get_unsigned_constant_value(v.type, v.value.word) == 0;
  if (is_type_floating(p->type)) return v.type == 8 && const_word_to_float(v.value.word) == 0.0f;
  return 0;
}

void set_pcodell_lvalue(pcodell_t *p) {
  VELA_ASSERT(isPcodellIndirection (p));
  const pcodell_t *a = p->left;
  if (!isPcodellBitfield(a) && !isPcodellMember(a)) {
    p->data.expr.lvalue = 1;
    return;
  }
  const pcodell_t *s = a->left;
  VELA_ASSERT(s != NULL);
  if (in(s, I_CALL, I_CALLX) || in(s, I_MOV8, I_MOVX) || in(s, I_COND, I_CONDX) || s->opcode == I_RIGHT)
    p->data.expr.lvalue = 0;
  else if (isPcodellIndirection(s))
    p->data.expr.lvalue = s->data.expr.lvalue & 1;
  else
    _assert("0", __FILE__, __LINE__);
}

const char *pcodell_get_opcode_name(int opcode) {
  if (opcode < LL_FIRST_OPCODE || opcode > LL_LAST_OPCODE) return nullptr;
  return opcodenames[opcode - LL_FIRST_OPCODE].name;
}

static const char *sym_name(const sym_t *s) { return s != nullptr && s->name != nullptr ? s->name : ""; }

static void dump_node(const pcodell_t *p, int indent) {
  const char *name = pcodell_get_opcode_name(p->opcode);
  printf("%4ld: %*s%s", p->line, indent * 4, "", name != nullptr ? name : "--ERROR--");
  if (p->opcode == I_JMP || p->opcode == I_IF) {
    printf("(%s)", sym_name(p->data.jmp.label));
  } else if (p->opcode == I_LABEL) {
    printf("(%s)", sym_name(p->data.label.sym));
  } else if (is_pcodell_constant(p)) {
    const const_value_t &v = p->data.expr.cnst.value;
    if (is_type_integral(p->type) && v.type != 8)
      printf("(%ld)", static_cast<long>(get_signed_constant_value(v.type, v.value.word)));
    else if (is_type_floating(p->type))
      printf("(%f)", static_cast<double>(const_word_to_float(v.value.word)));
  } else if (isPcodellIdentifier(p)) {
    printf("(%s)", sym_name(p->data.expr.var.sym));
  } else if (is_pcodell_commutativeOperator(p)) {
    static const char *const cops[] = {"B_ADD", "B_AND", "B_OR", "B_XOR"};
    const unsigned c = static_cast<unsigned>(p->data.expr.cop);
    if (c < 4) printf("(%s)", cops[c]);
  }
  printf("\n");
}

void pcodell_dbg_dump_tree(const pcodell_t *tree, int max_depth) {
  // Pre-order, left kid first, without recursion.
  std::vector<std::pair<const pcodell_t *, int>> work;
  if (tree != nullptr) work.push_back({tree, 0});
  while (!work.empty()) {
    auto [p, indent] = work.back();
    work.pop_back();
    if (max_depth >= 0 && indent > max_depth) {
      printf("%4ld: %*s...\n", p->line, indent * 4, "");
      continue;
    }
    dump_node(p, indent);
    if (p->right != nullptr) work.push_back({p->right, indent + 1});
    if (p->left != nullptr) work.push_back({p->left, indent + 1});
  }
  fflush(stdout);
}

stmt_t *stmtCreate(pcodell_t *tree) {
  stmt_t *s = static_cast<stmt_t *>(poolOf<stmt_t>().get());
  s->tree = tree;
  return s;
}

static stmt_t *last_of(stmt_t *list) {
  stmt_t *last = list->last != nullptr ? list->last : list;
  while (last->next != nullptr) last = last->next;
  return last;
}

stmt_t *stmtAppend(stmt_t *list, stmt_t *other) {
  VELA_ASSERT(list != NULL);
  stmt_t *last = last_of(list);
  last->next = other;
  if (other != nullptr) {
    other->prev = last;
    last = last_of(other);
  }
  list->last = last;
  return list;
}

void stmtInsertAfter(stmt_t *element, stmt_t *item) {
  item->next = element->next;
  item->prev = element;
  if (element->next != nullptr) element->next->prev = item;
  element->next = item;
}

void stmtFreeList(stmt_t *list) {
  while (list != nullptr) {
    stmt_t *next = list->next;
    pcodellFreeTree(list->tree);
    poolOf<stmt_t>().put(list);
    list = next;
  }
}

} // extern "C"

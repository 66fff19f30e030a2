// Instruction-list nodes, the object layer over them, the list operations,
// the node predicates and the listing line of a node.
#include "compiler/codegen/ocode.h"

#include <cstdio>
#include <cstdlib>

#include "compiler/codegen/stack_analysis.h"
#include "compiler/support/errors.h"

namespace {

ocode_t *make(int type, long line, const char *file) {
  ocode_t *n = ocodeCreate();
  n->type = type;
  n->line = line;
  n->file = file;
  return n;
}

bool is_branch_node(int type) { return type >= OC_BRANCH && type <= OC_BTFBC; }

int opcode_of(const ocode_t *node) {
  return node != nullptr && node->type == OC_INST && node->data.inst.ins != nullptr ? node->data.inst.ins->opcode : 0;
}

const char *const kind_names[] = {"OC_NOP", "OC_LABEL", "OC_BFUNCT", "OC_EFUNCT", "OC_INST", "OC_BRANCH",
                                  "OC_BZ",  "OC_BNZ",   "OC_BC",     "OC_BNC",    "OC_BOV",  "OC_BNOV",
                                  "OC_BN",  "OC_BNN",   "OC_BTFBS",  "OC_BTFBC"};

const char *label_name(const ocode_t *label) {
  if (label != nullptr && label->data.label.sym != nullptr && label->data.label.sym->name != nullptr)
    return label->data.label.sym->name;
  return "NULL";
}

const char *sym_name(const sym_t *sym) { return sym != nullptr && sym->name != nullptr ? sym->name : "NULL"; }

int block_number(const block_t *block) { return block != nullptr ? *reinterpret_cast<const int *>(block) : 0; }

} // namespace

ocode_t *ocodeCreate() { return static_cast<ocode_t *>(code_pool<ocode_t>().get()); }

void ocodeFree(ocode_t *node) {
  if (node == nullptr)
    return;
  stk_forget_node(node);
  if (node->type == OC_INST)
    inst_free(node->data.inst.ins);
  code_pool<ocode_t>().put(node);
}

ocode_t *ocodeBFunct(sym_t *function, long line, const char *file) {
  ocode_t *n = make(OC_BFUNCT, line, file);
  n->keep = 1;
  n->data.function.sym = function;
  if (function != nullptr)
    function->bfunct_node = n;
  return n;
}

ocode_t *ocodeEFunct(sym_t *function, long line, const char *file) {
  ocode_t *n = make(OC_EFUNCT, line, file);
  n->keep = 1;
  n->data.function.sym = function;
  return n;
}

ocode_t *ocodeInst(inst_t *inst, long line, const char *file) {
  ocode_t *n = make(OC_INST, line, file);
  n->data.inst.ins = inst;
  return n;
}

ocode_t *ocodeLabel(sym_t *label, long line, const char *file) {
  ocode_t *n = make(OC_LABEL, line, file);
  n->data.label.sym = label;
  if (label != nullptr)
    label->label_node = n;
  return n;
}

ocode_t *ocodeBranchLiteral(int type, long n, long line, const char *file) {
  ocode_t *b = make(type, line, file);
  b->data.branch.type = LITERAL_BRANCH;
  b->data.branch.literal = n;
  return b;
}

ocode_t *ocodeBranchSymbol(int type, sym_t *label, long line, const char *file) {
  ocode_t *b = make(type, line, file);
  b->data.branch.type = SYMBOL_BRANCH;
  b->data.branch.sym = label;
  return b;
}

ocode_t *ocodeBranchBlock(block_t *block, long line, const char *file) {
  ocode_t *b = make(OC_BRANCH, line, file);
  b->data.branch.type = BLOCK_BRANCH;
  b->data.branch.block = block;
  return b;
}

ocode_t *ocodeBitBranch(int type, sym_t *sym, long offset, int access, int bit, long line, const char *file) {
  ocode_t *b = make(type, line, file);
  b->data.branch.data.src_type = SRC_SYM;
  b->data.branch.data.src.sym = sym;
  b->data.branch.data.offset = offset;
  b->data.branch.data.access = access;
  b->data.branch.data.bit = bit;
  return b;
}

ocode_t *ocodeBitBranch_idx(int type, int k, int bit, long line, const char *file) {
  ocode_t *b = make(type, line, file);
  b->data.branch.data.src_type = SRC_IDX;
  b->data.branch.data.src.k = k;
  b->data.branch.data.bit = bit;
  return b;
}

ocode_t *ocodeMarker(int type, long line, const char *file) { return make(type, line, file); }

namespace {

ocode_t *literal_target(ocode_t *b, long n) {
  b->data.branch.type = LITERAL_BRANCH;
  b->data.branch.literal = n;
  return b;
}

ocode_t *symbol_target(ocode_t *b, sym_t *label) {
  b->data.branch.type = SYMBOL_BRANCH;
  b->data.branch.sym = label;
  return b;
}

} // namespace

ocode_t *objBeginFunct(sym_t *function, long line, const char *file) { return ocodeBFunct(function, line, file); }
ocode_t *objEndFunct(sym_t *function, long line, const char *file) { return ocodeEFunct(function, line, file); }
ocode_t *objInst(inst_t *inst, long line, const char *file) { return ocodeInst(inst, line, file); }
ocode_t *objLabel(sym_t *label, long line, const char *file) { return ocodeLabel(label, line, file); }
ocode_t *objBranchLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BRANCH, n, line, file); }
ocode_t *objBranchSymbol(sym_t *label, long line, const char *file) {
  return ocodeBranchSymbol(OC_BRANCH, label, line, file);
}
ocode_t *objBZLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BZ, n, line, file); }
ocode_t *objBNZLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BNZ, n, line, file); }
ocode_t *objBCLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BC, n, line, file); }
ocode_t *objBNCLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BNC, n, line, file); }
ocode_t *objBNLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BN, n, line, file); }
ocode_t *objBNNLiteral(long n, long line, const char *file) { return ocodeBranchLiteral(OC_BNN, n, line, file); }
ocode_t *objBZSymbol(sym_t *label, long line, const char *file) { return ocodeBranchSymbol(OC_BZ, label, line, file); }
ocode_t *objBNZSymbol(sym_t *label, long line, const char *file) {
  return ocodeBranchSymbol(OC_BNZ, label, line, file);
}
ocode_t *objBCSymbol(sym_t *label, long line, const char *file) { return ocodeBranchSymbol(OC_BC, label, line, file); }
ocode_t *objBNCSymbol(sym_t *label, long line, const char *file) {
  return ocodeBranchSymbol(OC_BNC, label, line, file);
}
ocode_t *objBNSymbol(sym_t *label, long line, const char *file) { return ocodeBranchSymbol(OC_BN, label, line, file); }

ocode_t *objBTFBSLiteral(sym_t *sym, long offset, int access, int bit, long n, long line, const char *file) {
  return literal_target(ocodeBitBranch(OC_BTFBS, sym, offset, access, bit, line, file), n);
}
ocode_t *objBTFBCLiteral(sym_t *sym, long offset, int access, int bit, long n, long line, const char *file) {
  return literal_target(ocodeBitBranch(OC_BTFBC, sym, offset, access, bit, line, file), n);
}
ocode_t *objBTFBSLiteral_idx(int k, int bit, long n, long line, const char *file) {
  return literal_target(ocodeBitBranch_idx(OC_BTFBS, k, bit, line, file), n);
}
ocode_t *objBTFBCLiteral_idx(int k, int bit, long n, long line, const char *file) {
  return literal_target(ocodeBitBranch_idx(OC_BTFBC, k, bit, line, file), n);
}
ocode_t *objBTFBSSymbol(sym_t *sym, long offset, int access, int bit, sym_t *label, long line, const char *file) {
  return symbol_target(ocodeBitBranch(OC_BTFBS, sym, offset, access, bit, line, file), label);
}
ocode_t *objBTFBCSymbol(sym_t *sym, long offset, int access, int bit, sym_t *label, long line, const char *file) {
  return symbol_target(ocodeBitBranch(OC_BTFBC, sym, offset, access, bit, line, file), label);
}
ocode_t *objBTFBSSymbol_idx(int k, int bit, sym_t *label, long line, const char *file) {
  return symbol_target(ocodeBitBranch_idx(OC_BTFBS, k, bit, line, file), label);
}
ocode_t *objBTFBCSymbol_idx(int k, int bit, sym_t *label, long line, const char *file) {
  return symbol_target(ocodeBitBranch_idx(OC_BTFBC, k, bit, line, file), label);
}
ocode_t *objPushTemps(long line, const char *file) { return ocodeMarker(OC_PUSH_TEMPS, line, file); }
ocode_t *objPopTemps(long line, const char *file) { return ocodeMarker(OC_POP_TEMPS, line, file); }

ocode_t *objAppend(ocode_t *olist, ocode_t *oc) {
  if (olist == nullptr)
    return oc;
  if (oc == nullptr)
    return olist;
  ocode_t *last = olist;
  for (;;) {
    if (last == oc)
      _assert("oc != olist", __FILE__, __LINE__);
    if (last->next == nullptr)
      break;
    last = last->next;
  }
  last->next = oc;
  oc->prev = last;
  return olist;
}

ocode_t *objInsertLabel(ocode_t *node) {
  VELA_ASSERT(node != nullptr);
  VELA_ASSERT(node->prev == nullptr || node->prev->next == node);
  VELA_ASSERT(node->next == nullptr || node->next->prev == node);
  ocode_t *label = make(OC_LABEL, node->line, node->file);
  label->prev = node->prev;
  label->next = node;
  if (node->prev != nullptr)
    node->prev->next = label;
  node->prev = label;
  return label;
}

void ocode_number(ocode_t *node, int *seq) {
  VELA_ASSERT(node->prev == nullptr || node->prev->next == node);
  VELA_ASSERT(node->next == nullptr || node->next->prev == node);
  node->seq = (*seq)++;
}

int ocode_enumerate(ocode_t *list) {
  int n = 0;
  for (ocode_t *p = list; p != nullptr; p = p->next)
    ocode_number(p, &n);
  return n;
}

ocode_t *ocodeLast(ocode_t *list) {
  if (list == nullptr)
    return nullptr;
  while (list->next != nullptr)
    list = list->next;
  return list;
}

int is_skip_conditional(const ocode_t *node) {
  switch (opcode_of(node)) {
  case BTFSC: case BTFSS: case CPFSEQ: case CPFSGT: case CPFSLT:
  case DCFSNZ: case DECFSZ: case INCFSZ: case INFSNZ: case TSTFSZ:
    return 1;
  default:
    return 0;
  }
}

int is_return(const ocode_t *node) {
  switch (opcode_of(node)) {
  case RETURN: case RETLW: case RETFIE: case RESET: case ADDULNK: case SUBULNK:
    return 1;
  default:
    return 0;
  }
}

int is_call(const ocode_t *node) { return opcode_of(node) == CALL; }
int is_rcall(const ocode_t *node) { return opcode_of(node) == RCALL; }
int is_callw(const ocode_t *node) { return opcode_of(node) == CALLW; }

int is_unconditional_branch(const ocode_t *node) {
  if (node == nullptr)
    return 0;
  if (node->type == OC_BRANCH)
    return 1;
  int op = opcode_of(node);
  return op == BRA || op == GOTO;
}

int is_conditional_branch(const ocode_t *node) {
  if (node == nullptr)
    return 0;
  if (node->type >= OC_BZ && node->type <= OC_BTFBC)
    return 1;
  switch (opcode_of(node)) {
  case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV: case BZ:
    return 1;
  default:
    return 0;
  }
}

int is_branch(const ocode_t *node) {
  if (node == nullptr)
    return 0;
  if (is_branch_node(node->type))
    return 1;
  return is_conditional_branch(node) || is_unconditional_branch(node) || is_skip_conditional(node) ||
         opcode_of(node) == RESET;
}

int printOcode(const ocode_t *node, int newline) {
  const int type = node->type;
  if (type < 0 || type > OC_POP_TEMPS)
    return 0;
  const long line = node->line;
  int code = 0;
  switch (type) {
  case OC_NOP:
    std::printf("(%4ld): OC_NOP", line);
    break;
  case OC_LABEL:
    if (node->data.label.sym != nullptr)
      std::printf("(%4ld): OC_LABEL: %s", line, sym_name(node->data.label.sym));
    else
      std::printf("(%4ld): OC_LABEL", line);
    break;
  case OC_BFUNCT:
  case OC_EFUNCT:
    std::printf("(%4ld): %s: %s", line, kind_names[type], sym_name(node->data.function.sym));
    break;
  case OC_INST:
    std::printf("(%4ld): %-25s", line, inst_print(node->data.inst.ins));
    code = 1;
    break;
  case OC_BTFBS:
  case OC_BTFBC: {
    const auto &d = node->data.branch.data;
    std::printf("(%4ld): %s ", line, kind_names[type]);
    if (d.src_type == SRC_SYM)
      std::printf("%s+%d, %d, %d ", sym_name(d.src.sym), static_cast<int>(d.offset), d.bit, d.access);
    else if (d.src_type == SRC_IDX)
      std::printf("[%d], %d ", d.src.k, d.bit);
    else
      _assert("0", __FILE__, __LINE__);
    switch (node->data.branch.type) {
    case LITERAL_BRANCH: std::printf("--> %ld", node->data.branch.literal); break;
    case SYMBOL_BRANCH: std::printf("--> %s", sym_name(node->data.branch.sym)); break;
    case LABEL_BRANCH: std::printf("--> %s", label_name(node->data.branch.label)); break;
    case BLOCK_BRANCH: std::printf("--> block #%d", block_number(node->data.branch.block)); break;
    default: _assert("0", __FILE__, __LINE__);
    }
    code = 1;
    break;
  }
  case OC_FUNCTION:
  case OC_PUSH_TEMPS:
  case OC_POP_TEMPS:
    _assert("0", __FILE__, __LINE__);
  default: { // OC_BRANCH to OC_BNN
    const char *kind = kind_names[type];
    switch (node->data.branch.type) {
    case LITERAL_BRANCH: std::printf("(%4ld): %s %ld", line, kind, node->data.branch.literal); break;
    case SYMBOL_BRANCH: std::printf("(%4ld): %s %s", line, kind, sym_name(node->data.branch.sym)); break;
    case LABEL_BRANCH: std::printf("(%4ld): %s %s", line, kind, label_name(node->data.branch.label)); break;
    case BLOCK_BRANCH:
      std::printf("(%4ld): %s block #%d", line, kind, block_number(node->data.branch.block));
      break;
    default: _assert("0", __FILE__, __LINE__);
    }
    code = 1;
    break;
  }
  }
  if (newline)
    std::printf("\n");
  return code;
}

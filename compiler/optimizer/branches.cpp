// Branches: the conversion of branches by a word count (and of branch
// instructions the code generator wrote) into branch nodes to labels, and
// branch resolution, which gives every branch node the shortest machine form
// whose range is certain, turns near calls into RCALL, and drops the labels
// that no relocation names. Distances are counted in program words, with
// every node at the largest size it may still take.
#include "compiler/optimizer/optimizer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/optimizer/blocks.h"

namespace {

// A distance that no short form reaches: a target outside the section.
constexpr long kFar = 0xFFFF;
constexpr long kBraReach = 1019;  // BRA, RCALL, and the BRA of an inverted pair
constexpr long kBcondReach = 119; // a flag branch

bool is_counted(const ocode_t *n) { return n->type == OC_INST || is_branch_node(n); }

inst_t *flag_branch(int type, long n) {
  switch (type) {
  case OC_BZ: return i18_BZ(n);
  case OC_BNZ: return i18_BNZ(n);
  case OC_BC: return i18_BC(n);
  case OC_BNC: return i18_BNC(n);
  case OC_BOV: return i18_BOV(n);
  case OC_BNOV: return i18_BNOV(n);
  case OC_BN: return i18_BN(n);
  case OC_BNN: return i18_BNN(n);
  default: _assert("0", __FILE__, __LINE__);
  }
}

// The branch node kind of a branch instruction.
int node_kind(int opcode) {
  switch (opcode) {
  case BC: return OC_BC;
  case BN: return OC_BN;
  case BNC: return OC_BNC;
  case BNN: return OC_BNN;
  case BNOV: return OC_BNOV;
  case BNZ: return OC_BNZ;
  case BOV: return OC_BOV;
  case BZ: return OC_BZ;
  case BRA: case GOTO: return OC_BRANCH;
  default: _assert("0", __FILE__, __LINE__);
  }
}

void unlink(ocode_t **list, ocode_t *n) {
  if (n->prev != nullptr)
    n->prev->next = n->next;
  else
    *list = n->next;
  if (n->next != nullptr)
    n->next->prev = n->prev;
}

// Removes the second word that follows a two-word instruction.
void remove_word2(ocode_t **list, ocode_t *first) {
  ocode_t *w = first->next;
  VELA_ASSERT(w != nullptr && w->type == OC_INST && w->data.inst.ins->opcode == WORD2);
  unlink(list, w);
  ocodeFree(w);
}

// The node a literal branch lands on: n = 0 the branch itself; forward the
// node after the n-th counted node, the branch being the first; backward
// the n-th counted node before the branch, labels passed over.
ocode_t *s_find_literal_branch_target(ocode_t *branch, long n) {
  if (n == 0)
    return branch;
  if (n > 0) {
    ocode_t *p = branch;
    for (long counted = 0;;) {
      VELA_ASSERT(p != nullptr && p->type != OC_EFUNCT);
      if (is_counted(p) && ++counted == n)
        break;
      p = p->next;
    }
    VELA_ASSERT(p->next != nullptr);
    return p->next;
  }
  ocode_t *p = branch->prev;
  for (long counted = 0;; p = p->prev) {
    VELA_ASSERT(p != nullptr && p->type != OC_BFUNCT);
    if (is_counted(p) && --counted == n)
      return p;
  }
}

void s_do_convert_literal_branch(ocode_t **list, ocode_t *branch) {
  ocode_t *target = s_find_literal_branch_target(branch, branch->data.branch.literal);
  ocode_t *label = objInsertLabel(target);
  if (target == *list)
    *list = label;
  branch->data.branch.type = LABEL_BRANCH;
  branch->data.branch.label = label;
}

void make_branch_node(ocode_t **list, ocode_t *n) {
  inst_t *ins = n->data.inst.ins;
  const int kind = node_kind(ins->opcode);
  if (ins->opcode == GOTO)
    remove_word2(list, n);
  const inst_operand_t target = ins->operand[0];
  inst_free(ins);
  std::memset(&n->data, 0, sizeof n->data);
  n->type = kind;
  if (target.type == SYMBOL_OP) {
    VELA_ASSERT(target.data.symbol.offset == 0);
    n->data.branch.type = SYMBOL_BRANCH;
    n->data.branch.sym = target.data.symbol.sym;
    return;
  }
  VELA_ASSERT(target.type == LITERAL_OP);
  n->data.branch.type = LITERAL_BRANCH;
  n->data.branch.literal = target.data.literal + 1;
  s_do_convert_literal_branch(list, n);
}

// Word addresses of the nodes, by seq, with every node at the largest size
// it may still take; a node that changes its form changes its size, and the
// addresses after it follow (a tree of partial sums, so each address costs
// the logarithm of the section's length). Its nodes in list order are
// what the phases walk: on a large section a walk of the list itself costs
// a cache miss per node, one after the other.
class Layout {
public:
  explicit Layout(ocode_t *list) {
    int seq = 0;
    for (ocode_t *n = list; n != nullptr; n = n->next) {
      ocode_number(n, &seq);
      nodes_.push_back(n);
      size_.push_back(s_max_instruction_size(n));
    }
    sums_.assign(size_.size() + 1, 0);
    for (std::size_t i = 0; i < size_.size(); ++i) {
      sums_[i + 1] += size_[i];
      if (std::size_t up = (i + 1) + ((i + 1) & -(i + 1)); up < sums_.size())
        sums_[up] += sums_[i + 1];
    }
  }

  // s_max_distance_to_branch_target. `target` null: a symbol that is no
  // label, out of every short form's reach.
  long distance(const ocode_t *from, const ocode_t *target) const {
    if (target == nullptr)
      return kFar;
    check(from);
    check(target);
    const std::size_t b = static_cast<std::size_t>(from->seq), t = static_cast<std::size_t>(target->seq);
    if (t < b)
      return address(b) - address(t);
    if (t == b)
      return 0;
    return 1 + (address(t) + size_[t]) - (address(b) + size_[b]);
  }

  // The node's form, or its second word's presence, changed.
  void resize(const ocode_t *n, long size) {
    check(n);
    std::size_t i = static_cast<std::size_t>(n->seq);
    const long change = size - size_[i];
    size_[i] = size;
    for (++i; i < sums_.size(); i += i & -i)
      sums_[i] += change;
  }
  // A node leaves the list; its number is not used again.
  void remove(const ocode_t *n) {
    resize(n, 0);
    nodes_[static_cast<std::size_t>(n->seq)] = nullptr;
  }
  // The list's nodes in order, null for one that left.
  const std::vector<ocode_t *> &nodes() const { return nodes_; }

private:
  long address(std::size_t i) const {
    long sum = 0;
    for (; i > 0; i -= i & -i)
      sum += sums_[i];
    return sum;
  }

  void check(const ocode_t *n) const {
    // A target outside the section's list.
    VELA_ASSERT(n->seq >= 0 && static_cast<std::size_t>(n->seq) < nodes_.size() && nodes_[n->seq] == n);
  }

  std::vector<ocode_t *> nodes_;
  std::vector<long> size_;
  std::vector<long> sums_;
};

// The node a branch node or a CALL goes to; null for a symbol that is not a
// label placed here (a function or an outside symbol).
const ocode_t *target_of(const ocode_t *n) {
  if (n->type == OC_INST) {
    const inst_operand_t &o = n->data.inst.ins->operand[0];
    VELA_ASSERT(n->data.inst.ins->opcode == CALL);
    return o.type == SYMBOL_OP && o.data.symbol.sym != nullptr ? o.data.symbol.sym->bfunct_node : nullptr;
  }
  switch (n->data.branch.type) {
  case SYMBOL_BRANCH: {
    const sym_t *s = n->data.branch.sym;
    VELA_ASSERT(s != nullptr);
    if (s->type != LABEL)
      return nullptr;
    VELA_ASSERT(s->label_node != nullptr);
    return s->label_node;
  }
  case LABEL_BRANCH:
    VELA_ASSERT(n->data.branch.label != nullptr);
    return n->data.branch.label;
  default:
    _assert("a branch to a label", __FILE__, __LINE__);
  }
}

bool forward(const ocode_t *n) {
  const ocode_t *t = target_of(n);
  return t != nullptr && t->seq > n->seq;
}

bool same_named_section(const sym_t *a, const sym_t *b) {
  return a != nullptr && b != nullptr && a->section_name != nullptr && b->section_name != nullptr &&
         std::strcmp(a->section_name, b->section_name) == 0;
}

const sym_t *function_of(const ocode_t *n, const sym_t *current) {
  if (n->type == OC_BFUNCT)
    return n->data.function.sym;
  if (n->type == OC_EFUNCT)
    return nullptr;
  return current;
}

// A node that phase 1 or 2 may still give a shorter form, with what its
// choice reads that no choice changes: the node it goes to (target_of).
// Each walk of the waiting nodes then reads the layout only.
struct candidate_t {
  ocode_t *node;
  const ocode_t *target;
};

// Sizes only shrink while branches are resolved and a form once chosen
// stays, so a branch in reach stays in reach (a bit branch two words short
// of its target has one one-word node between, and stays so): whichever
// order the forms are chosen in, walking until nothing changes ends with
// the same forms. Each walk looks at the nodes still waiting, at the
// addresses of the moment.
template <class Decide> void resolve_until_done(std::vector<candidate_t> waiting, Decide decide) {
  for (bool changed = true; changed;) {
    changed = false;
    std::size_t kept = 0;
    for (const candidate_t &c : waiting) {
      if (decide(c))
        changed = true;
      else
        waiting[kept++] = c;
    }
    waiting.resize(kept);
  }
}

// Phase 1: the one-word forms, and RCALL for a near call. `branches`:
// the branch nodes in list order, which no phase adds or removes.
void resolve_short(ocode_t **list, Layout &layout, std::vector<ocode_t *> *branches) {
  std::vector<candidate_t> waiting;
  const sym_t *function = nullptr;
  for (ocode_t *n : layout.nodes()) {
    function = function_of(n, function);
    if (is_branch_node(n)) {
      branches->push_back(n);
      if (n->data.branch.resolved == NOT_RESOLVED)
        waiting.push_back({n, target_of(n)});
      continue;
    }
    if (n->type != OC_INST || n->data.inst.ins->opcode != CALL || n->data.inst.ins->is_asm)
      continue;
    VELA_ASSERT(function != nullptr);
    const inst_t *ins = n->data.inst.ins;
    const sym_t *callee = ins->operand[0].type == SYMBOL_OP ? ins->operand[0].data.symbol.sym : nullptr;
    // The section names first: only a callee of this section has its node
    // here; a call elsewhere never becomes RCALL.
    if (same_named_section(callee, function))
      waiting.push_back({n, target_of(n)});
  }
  resolve_until_done(std::move(waiting), [&](const candidate_t &c) {
    ocode_t *n = c.node;
    if (is_branch_node(n)) {
      const long d = layout.distance(n, c.target);
      int form = NOT_RESOLVED;
      if (n->type == OC_BRANCH && d <= kBraReach)
        form = RESOLVED_TO_BRA;
      else if (is_bit_branch_node(n) && d == 2 && forward(n))
        form = RESOLVED_TO_BCOND; // a skip over one one-word instruction
      else if (is_flag_branch_node(n) && d <= kBcondReach)
        form = RESOLVED_TO_BCOND;
      if (form == NOT_RESOLVED)
        return false;
      n->data.branch.resolved = form;
      layout.resize(n, s_max_instruction_size(n));
      return true;
    }
    if (layout.distance(n, c.target) > kBraReach)
      return false;
    inst_t *ins = n->data.inst.ins;
    ins->opcode = RCALL;
    ins->operand[0].reloc_type = RELOCT_BRA;
    ins->operand[1] = inst_operand_t{};
    layout.remove(n->next);
    remove_word2(list, n);
    return true;
  });
}

// Phase 2: conditional branches as an inverted branch over BRA.
void resolve_inverted_bra(const std::vector<ocode_t *> &branches, Layout &layout) {
  std::vector<candidate_t> waiting;
  for (ocode_t *n : branches)
    if (n->type != OC_BRANCH && n->data.branch.resolved == NOT_RESOLVED)
      waiting.push_back({n, target_of(n)});
  resolve_until_done(std::move(waiting), [&](const candidate_t &c) {
    if (layout.distance(c.node, c.target) > kBraReach)
      return false;
    c.node->data.branch.resolved = RESOLVED_TO_BRACOND;
    layout.resize(c.node, s_max_instruction_size(c.node));
    return true;
  });
}

// The symbol of a label node, made when it has none.
sym_t *label_symbol(ocode_t *label) {
  if (label->data.label.sym == nullptr) {
    sym_t *s = sym_temp_label(static_cast<int>(label->line), label->file);
    label->data.label.sym = s;
    s->label_node = label;
  }
  return label->data.label.sym;
}

// The label symbol a GOTO names; its label node is kept for the relocation.
sym_t *goto_target(const ocode_t *n) {
  if (n->data.branch.type == SYMBOL_BRANCH) {
    sym_t *s = n->data.branch.sym;
    if (s->type == LABEL && s->label_node != nullptr)
      s->label_node->data.label.used_in_relocation = 1;
    return s;
  }
  ocode_t *label = n->data.branch.label;
  label->data.label.used_in_relocation = 1;
  return label_symbol(label);
}

inst_t *bit_skip(const ocode_t *n, bool skip_if_set) {
  const auto &d = n->data.branch.data;
  if (d.src_type == SRC_SYM)
    return skip_if_set ? i18_BTFSS(d.src.sym, d.offset, d.bit) : i18_BTFSC(d.src.sym, d.offset, d.bit);
  VELA_ASSERT(d.src_type == SRC_IDX);
  return skip_if_set ? i18_BTFSS_idx(d.src.k, d.bit) : i18_BTFSC_idx(d.src.k, d.bit);
}

// The instruction that passes over what follows when the branch is not
// taken, by `words`.
inst_t *inverted(const ocode_t *n, long words) {
  if (is_bit_branch_node(n))
    return bit_skip(n, n->type == OC_BTFBC); // branch if set: skip if clear
  return flag_branch(s_inverse_branch(n->type), words);
}

struct planned_t {
  ocode_t *node;
  long d;
  bool forward;
};

// Phase 4: the instructions of one branch node, with every size final.
void build(const planned_t &p) {
  ocode_t *n = p.node;
  const long d = p.d;
  std::vector<inst_t *> words;
  switch (n->data.branch.resolved) {
  case RESOLVED_TO_BRA:
    words = {i18_BRA(p.forward ? d - 1 : -d - 1)};
    break;
  case RESOLVED_TO_BCOND:
    if (is_bit_branch_node(n)) {
      VELA_ASSERT(d == 2 && p.forward);
      words = {bit_skip(n, n->type == OC_BTFBS)};
    } else {
      words = {flag_branch(n->type, p.forward ? d - 1 : -d - 1)};
    }
    break;
  case RESOLVED_TO_BRACOND:
    if (n->data.branch.type == LABEL_BRANCH)
      label_symbol(n->data.branch.label);
    words = {inverted(n, 1), i18_BRA(p.forward ? d - 1 : -d - 2)};
    break;
  case RESOLVED_TO_GOTO: {
    sym_t *target = goto_target(n);
    words = {i18_GOTO(target, 0), i18_GOTO2(target, 0)};
    break;
  }
  case RESOLVED_TO_GOTOCOND: {
    sym_t *target = goto_target(n);
    words = {inverted(n, 2), i18_GOTO(target, 0), i18_GOTO2(target, 0)};
    break;
  }
  default:
    _assert("a resolved branch", __FILE__, __LINE__);
  }
  std::memset(&n->data, 0, sizeof n->data);
  n->type = OC_INST;
  n->data.inst.ins = words[0];
  ocode_t *at = n;
  for (std::size_t i = 1; i < words.size(); ++i) {
    ocode_t *w = ocodeInst(words[i], n->line, n->file);
    w->prev = at;
    w->next = at->next;
    if (at->next != nullptr)
      at->next->prev = w;
    at->next = w;
    at = w;
  }
}

// Labels that no relocation names go; in a function with in-line assembly
// every named label stays (the assembly may name it). `nodes`: the list's
// nodes in order, null for one that left; the nodes that came since are
// instructions.
void s_clean_labels(ocode_t **list, const std::vector<ocode_t *> &nodes) {
  const sym_t *function = nullptr;
  for (ocode_t *n : nodes) {
    if (n == nullptr)
      continue;
    function = function_of(n, function);
    if (n->type != OC_LABEL)
      continue;
    sym_t *s = n->data.label.sym;
    if (function != nullptr && (function->decl_flags & DECL_HAS_ASM) && s != nullptr)
      n->data.label.used_in_relocation = 1;
    if (n->data.label.used_in_relocation)
      continue;
    if (s != nullptr && s->label_node == n)
      s->label_node = nullptr;
    unlink(list, n);
    ocodeFree(n);
  }
}

} // namespace

int s_max_instruction_size(const ocode_t *n) {
  switch (n->type) {
  case OC_INST:
    return 1;
  case OC_NOP: case OC_LABEL: case OC_BFUNCT: case OC_EFUNCT:
  case OC_FUNCTION: case OC_PUSH_TEMPS: case OC_POP_TEMPS:
    return 0;
  default:
    break;
  }
  VELA_ASSERT(is_branch_node(n));
  switch (n->data.branch.resolved) {
  case NOT_RESOLVED: return n->type == OC_BRANCH ? 2 : 3;
  case RESOLVED_TO_BRA: case RESOLVED_TO_BCOND: return 1;
  case RESOLVED_TO_BRACOND: case RESOLVED_TO_GOTO: return 2;
  case RESOLVED_TO_GOTOCOND: return 3;
  default: _assert("0", __FILE__, __LINE__);
  }
}

void s_convert_literal_branches(ocode_t **list) {
  for (ocode_t *n = *list; n != nullptr; n = n->next) {
    if (is_branch_node(n)) {
      if (n->data.branch.type == LITERAL_BRANCH)
        s_do_convert_literal_branch(list, n);
      continue;
    }
    if (n->type == OC_INST && !n->data.inst.ins->is_asm && is_branch(n) && !is_skip_conditional(n))
      make_branch_node(list, n);
  }
}

void s_resolve_branches(ocode_t **list) {
  Layout layout(*list);
  std::vector<ocode_t *> branches;
  resolve_short(list, layout, &branches);
  resolve_inverted_bra(branches, layout);
  for (ocode_t *n : branches)
    if (n->data.branch.resolved == NOT_RESOLVED) {
      n->data.branch.resolved = n->type == OC_BRANCH ? RESOLVED_TO_GOTO : RESOLVED_TO_GOTOCOND;
      layout.resize(n, s_max_instruction_size(n));
    }
  std::vector<planned_t> plan;
  plan.reserve(branches.size());
  for (ocode_t *n : branches)
    plan.push_back({n, layout.distance(n, target_of(n)), forward(n)});
  for (const planned_t &p : plan)
    build(p);
  s_clean_labels(list, layout.nodes());
}

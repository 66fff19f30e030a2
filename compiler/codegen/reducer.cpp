// The driver and the reducer of the code generator, compiled with each
// build's matcher.
#include "compiler/codegen/reducer.h"

#include "compiler/codegen/frames.h"
#include "compiler/codegen/packed_code.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/codegen/temps.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "devicedb/devices.h"
#include "codegen_matcher.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern int debug_code_gen_flag;
int GetProcessor();

attrib_t s_attrib_stack[sATTRIBSTACKSIZE];
attrib_t *s_attrib_stack_tos = s_attrib_stack;

namespace {

// The trace's nesting depth: the extended build indents the outermost rule
// of a statement by one step, the traditional build not at all.
int level = VELA_EXTENDED ? 1 : 0;

int kid_count(int rule) {
  int n = 0;
  while (_nts[rule][n] != 0)
    ++n;
  return n;
}

bool starts_with_assembly(const ocode_t *list) {
  return list != nullptr && list->type == OC_INST && list->data.inst.ins->is_asm;
}

// The attribute records that reducing `tree` for `goal` takes at its
// deepest, as sReduce counts them (a node's own record and its kids'),
// found without recursion; -1 when a node has no rule for its goal.
long reduction_depth(pcodell_t *tree, int goal) {
  struct Step {
    pcodell_t *p;
    int goal;
    long depth; // the own record's position from the bottom, 1 for the root
  };
  std::vector<Step> work{{tree, goal, 1}};
  long deepest = 0;
  while (!work.empty()) {
    const Step step = work.back();
    work.pop_back();
    const int rule = _rule(step.p->state, step.goal);
    if (rule == 0)
      return -1;
    const int kids = kid_count(rule);
    deepest = std::max(deepest, step.depth + kids);
    pcodell_t *kid_nodes[3];
    _kids(step.p, rule, kid_nodes);
    // Kid i is reduced with its record i places above the own one.
    for (int i = 0; i < kids; ++i)
      work.push_back({kid_nodes[i], _nts[rule][i], step.depth + 1 + i});
  }
  return deepest;
}

// Whether no rule covers a labelled tree because it is too big rather than
// for want of a rule: deeper than the attribute stack, or so deep that its
// costs have used up their 16-bit range (a node whose cheapest derivation
// still has a cost but more than half of it; a node with no derivation at
// all is left to the reducer's own stop).
bool too_big_to_cover(const pcodell_t *tree) {
  std::vector<std::pair<const pcodell_t *, long>> work{{tree, 1}};
  while (!work.empty()) {
    auto [p, depth] = work.back();
    work.pop_back();
    if (depth > sATTRIBSTACKSIZE)
      return true;
    if (p->state == nullptr)
      continue; // no kid the matcher labels
    int cheapest = BRG_NO_COST;
    for (int n = 1; n <= BRG_NT_COUNT; ++n)
      cheapest = std::min<int>(cheapest, p->state->cost[n]);
    if (cheapest > BRG_NO_COST / 2 && cheapest < BRG_NO_COST)
      return true;
    for (const pcodell_t *k : {p->left, p->right})
      if (k != nullptr)
        work.push_back({k, depth + 1});
  }
  return false;
}

// Labels and reduces one statement tree; its code is record 0's list. A tree
// whose reduction would not fit the attribute stack (one expression of some
// hundreds of terms) is an error of its statement, never an overflow; one so
// big that no rule covers it any more is that too.
ocode_t *translate(pcodell_t *tree) {
  // A diagnostic of the reduction names the statement's line, not where the
  // parser stands (the function's end).
  PositionGuard at(static_cast<int>(tree->line), tree->file);
  _label(tree);
  const long need = reduction_depth(tree, stmt_NT);
  if (need > sATTRIBSTACKSIZE || (need < 0 && too_big_to_cover(tree))) {
    post_error(1000, "expression too complex: split it into smaller expressions");
    return nullptr;
  }
  sReduce(tree, stmt_NT);
  return s_attrib_stack[0].ilist;
}

// A statement's tree and its matcher states are done once its code is made;
// freeing them as the walk goes keeps only one tree's worth alive.
void done(stmt_t *s) {
  pcodellFreeTree(s->tree);
  s->tree = nullptr;
}

ocode_t *translate(stmt_t *s) {
  ocode_t *code = translate(s->tree);
  done(s);
  return code;
}

// Appends `list` at the end of a list whose last node is `tail` (kept, so
// that a long section or body is not walked for every statement).
void append(ocode_t *&head, ocode_t *&tail, ocode_t *list) {
  if (list == nullptr)
    return;
  if (head == nullptr)
    head = list;
  else
    objAppend(tail, list);
  tail = ocodeLast(list);
}

// The body of the function being generated: a stop inside it (a tree no
// rule covers) unwinds past the body, whose code must not be lost unfreed.
struct PendingBody {
  ocode_t *head = nullptr, *tail = nullptr;
  ocode_t *release() {
    ocode_t *h = head;
    head = tail = nullptr;
    return h;
  }
  ~PendingBody() {
    for (ocode_t *n = head; n != nullptr;) {
      ocode_t *next = n->next;
      ocodeFree(n);
      n = next;
    }
  }
};

struct CodeSection {
  section_t *section;
  ocode_t *tail;
  void add(ocode_t *list) {
    if (section->ilist != nullptr && tail == nullptr)
      tail = ocodeLast(section->ilist);
    append(section->ilist, tail, list);
  }
};

} // namespace

void genInit() {
  const int set = devicedb::optionR ? devicedb::r_getInstSet() : devicedb::getInstSet(GetProcessor());
  if (set != devicedb::_Ostra)
    _assert("instruction set == 4", __FILE__, __LINE__);
  genInitSymbols();
}

void genTranslate(stmt_t *list) { generate_code(list); }

void genFree() {}

void generate_code(stmt_t *list) {
  CodeSection code{sym_get_default_code_section(), nullptr};
  std::string tmpdata = ".tmpdata";
  tmp_enter_main();
  for (stmt_t *s = list; s != nullptr; s = s->next) {
    pcodell_t *t = s->tree;
    if (t->opcode == I_SECTION) {
      section_t *scn = t->data.section;
      if (scn != nullptr && scn->type == CODE_SCN && scn != code.section)
        code = {scn, nullptr};
      else if (scn != nullptr && scn->type == TMPDATA_SCN)
        tmpdata = scn->name;
      done(s);
      continue;
    }
    if (t->opcode != I_BFUNCT) {
      // Outside a function a statement has no code.
      if (translate(s) != nullptr)
        _assert("s_attrib_stack[0].ilist == NULL", __FILE__, __LINE__);
      continue;
    }

    sym_t *f = t->data.function.sym;
    std::free(f->section_name);
    f->section_name = strdup(code.section->name);
    if (f->section_name == nullptr)
      post_error(101);
    f->section_known = 1;
    interrupt_t *it = f->interrupt;
    const bool pragma_scope = it == nullptr && tmpdata != ".tmpdata";
    if (it != nullptr)
      tmp_enter_int();
    else if (pragma_scope)
      tmp_enter_pragmatmp();
    const long start_line = t->line;
    const char *start_file = t->file;
    code.add(translate(s));

    PendingBody body;
    for (s = s->next; s != nullptr && s->tree->opcode != I_EFUNCT; s = s->next)
      append(body.head, body.tail, translate(s));
    // The front end ends every function with its I_EFUNCT.
    if (s == nullptr)
      _assert("((pcodell_t*)stmt->tree)->opcode == I_EFUNCT", __FILE__, __LINE__);
    pcodell_t *e = s->tree;
    code.add(o18ProcessFunction(body.release(), e->data.function.stack_size, e->data.function.param_size, f, start_line,
                                start_file, e->line, e->file));
    code.add(translate(s));
    // Until the optimizer, the function's code is only kept.
    code_pack(code.section);
    code.tail = nullptr;
    if (it != nullptr)
      tmp_exit_int(it->tmp_section_name);
    else if (pragma_scope)
      tmp_exit_pragmatmp(tmpdata.c_str());
  }
  tmp_exit_main();
}

void sReduce(pcodell_t *p, int goalnt) {
  // 1. The rule chosen for the goal; none means the tree is not covered.
  const int rule = _rule(p->state, goalnt);
  if (rule == 0) {
    // A deep tree's whole dump would grow with the square of its depth.
    pcodell_dbg_dump_tree(p, 32);
    post_error(100, "unable to reduce tree:");
  }
  // 2. The trace: a node before its kids, 4 blanks deeper per level.
  if (debug_code_gen_flag)
    std::printf("%4ld: <%5d>%*s%s\n", p->line, rule, 4 * level, "", _string[rule]);

  // 3. Push the own record. It and the kids' records above it must all lie
  // within the stack before any of them is written.
  const int kids = kid_count(rule);
  ++s_attrib_stack_tos;
  ++level;
  if (s_attrib_stack_tos - s_attrib_stack + kids > sATTRIBSTACKSIZE)
    _assert("s_attrib_stack_tos - s_attrib_stack + kids <= sATTRIBSTACKSIZE", __FILE__, __LINE__);
  attrib_t *const at = s_attrib_stack_tos;

  // 4. - 6. The kids, with pass 0 before them and pass 1 after kid 0.
  pcodell_t *kid_nodes[3];
  _kids(p, rule, kid_nodes);
  const short *nts = _nts[rule];
  _action_0(rule, p);
  for (int i = 0; i < kids; ++i) {
    sReduce(kid_nodes[i], nts[i]);
    if (i == 0) {
      s_attrib_stack_tos = at;
      _action_1(rule, p);
      s_attrib_stack_tos = at + 1;
    }
  }

  // 7. Pop the kids' records.
  s_attrib_stack_tos -= kids;
  if (!(s_attrib_stack_tos > s_attrib_stack))
    _assert("s_attrib_stack_tos > s_attrib_stack", __FILE__, __LINE__);

  // 8. Pass 2 leaves the subtree's code in the own record.
  _action_2(rule, p);
  attrib_t &self = s_attrib_stack_tos[-1];
  const bool outermost = &self == s_attrib_stack;

  // 9. A statement's temporaries live across its calls are saved around
  // them; in-line assembly is left as written.
  if (goalnt == stmt_NT && outermost && !starts_with_assembly(self.ilist))
    self.ilist = tmp_save_and_restore(self.ilist);

  // 10. Nodes that no deeper rule stamped are this rule's.
  for (ocode_t *n = self.ilist; n != nullptr; n = n->next)
    if (n->rule == 0)
      n->rule = rule;

  // 11. The outermost record leaves the stack; a kid's stays for its parent.
  --level;
  if (outermost) {
    if (goalnt == stmt_NT)
      tmp_clear();
    s_attrib_stack_tos = s_attrib_stack;
  }
}

void sAllocTempStorage(attrib_t *record, int n) {
  record->sym = tmp_get_sym();
  record->offset = static_cast<std::int32_t>(tmp_alloc(static_cast<unsigned>(n)));
}

// Packed code: a section's list comes back from its packed form equal in
// every field a pass reads, with branch targets, symbols' nodes and
// stack-analysis records on the new nodes.
#include <string>
#include <vector>

#include "compiler/codegen/packed_code.h"
#include "compiler/codegen/stack_analysis.h"
#include "tests/codegen/codegen_test.h"

namespace {

// Every field of a node, a branch target as the target's place in the list.
std::string fields(const ocode_t *n, const ocode_t *list) {
  // Unpacking makes new nodes, so a target's address cannot be compared before and after; its
  // position in the list can. A target that is not in the list gives -1, and a null one is written
  // as -2 below.
  auto place = [list](const ocode_t *target) {
    int i = 0;
    for (const ocode_t *m = list; m != nullptr; m = m->next, ++i)
      if (m == target)
        return i;
    return -1;
  };
  std::string s = node_text(n) + " type=" + std::to_string(n->type) + " seq=" + std::to_string(n->seq) +
                  " rule=" + std::to_string(n->rule) + " keep=" + std::to_string(n->keep) +
                  " key=" + std::to_string(n->key) + " line=" + std::to_string(n->line) + " file=" + n->file +
                  " flags=" + std::to_string(n->df_flags);
  if (n->type == OC_INST) {
    const inst_t *x = n->data.inst.ins;
    s += " op=" + std::to_string(x->opcode) + " asm=" + std::to_string(x->is_asm) +
         " indirect=" + std::to_string(x->is_indirect_call);
    for (const inst_operand_t &o : x->operand) {
      s += " [" + std::to_string(o.type) + " " + std::to_string(o.reloc_type) + " ";
      if (o.type == SYMBOL_OP)
        s += std::string(o.data.symbol.sym->name) + "+" + std::to_string(o.data.symbol.offset);
      else
        s += std::to_string(o.data.literal) + " " + std::to_string(o.data.symbol.offset);
      s += "]";
    }
  } else if (n->type >= OC_BRANCH && n->type <= OC_BTFBC) {
    const auto &b = n->data.branch;
    s += " kind=" + std::to_string(b.type) + " resolved=" + std::to_string(b.resolved);
    // A branch holds the one target its kind names.
    if (b.type == LITERAL_BRANCH)
      s += " literal=" + std::to_string(b.literal);
    else if (b.type == SYMBOL_BRANCH)
      s += std::string(" sym=") + (b.sym != nullptr ? b.sym->name : "-");
    else
      s += " label=" + std::to_string(b.label != nullptr ? place(b.label) : -2);
    s += " src=" + std::to_string(b.data.src_type) + "/" + std::to_string(b.data.access) + "/" +
         std::to_string(b.data.bit) + "/" +
         (b.data.src_type == SRC_SYM ? std::string(b.data.src.sym->name) : std::to_string(b.data.src.k)) +
         "+" + std::to_string(b.data.offset);
  } else {
    // Reached by each kind that is neither an instruction nor a branch, so the flag is read for
    // function markers too and not only for labels.
    s += " used=" + std::to_string(n->data.label.used_in_relocation);
  }
  return s;
}

std::vector<std::string> all_fields(const ocode_t *list) {
  std::vector<std::string> v;
  for (const ocode_t *n = list; n != nullptr; n = n->next)
    v.push_back(fields(n, list));
  return v;
}

// Each test uses a section name of its own, so that code packed by one test does not turn up in
// the list of another.
section_t *fresh_section(const char *name) { return sym_enter_section(CODE_SCN, name, 0, 0, 0, 0, 0)->data.section; }

class PackedCodeTest : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

} // namespace

TEST_F(PackedCodeTest, ListComesBackEqualInEveryField) {
  section_t *s = fresh_section("packed_fields");
  sym_t *f = sym_create_symbol("_packed_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  sym_t *v = variable("packed_v", NEAR_RANGE);
  sym_t *top = named_label("top"), *out = named_label("out");

  // One function packed in two parts, as the code generator and the
  // optimizer each pack: lines going back, files changing, every field set.
  ocode_t *bf = objBeginFunct(f, 10, "a.c");
  ocode_t *label = objLabel(top, 11, "a.c");
  label->data.label.used_in_relocation = 1;
  ocode_t *store = objInst(i18_MOVFF2(v, 1, v, -70000), 12, "a.c");
  store->rule = 4711;
  store->key = 0x89abcdefU;
  store->df_flags = 3;
  store->seq = 99;
  ocode_t *lit = objInst(i18_ADDLW(-129), 9, "b.h");
  lit->data.inst.ins->is_asm = 1;
  ocode_t *bit = objInst(i18_BTFSC(v, 2, 7), 9, "b.h");
  ocode_t *back = objBranchSymbol(top, 13, "a.c");
  // `bit` is in no list yet, so the new label becomes the head of a list of two. Appending
  // `unnamed` below brings `bit` with it, which is why `bit` is not named in that loop.
  ocode_t *unnamed = objInsertLabel(bit); // a label node with no symbol
  ocode_t *to_node = ocodeBranchLiteral(OC_BNZ, 0, 14, "a.c");
  // Such a branch points to a node and not to a symbol, so packing must store the target in a form
  // that can be turned into a pointer to the new node.
  to_node->data.branch.type = LABEL_BRANCH;
  to_node->data.branch.label = unnamed;
  to_node->data.branch.resolved = RESOLVED_TO_BRACOND;
  ocode_t *list = bf;
  for (ocode_t *n : {label, store, lit, unnamed, to_node, back})
    list = objAppend(list, n);
  objAppend(list, objBTFBCLiteral_idx(5, 3, -4, 15, "c.c"));
  s->ilist = list;
  // Taken as text now, because packing takes the nodes away from the section.
  const std::vector<std::string> first = all_fields(s->ilist);
  code_pack(s);
  EXPECT_EQ(s->ilist, nullptr);
  EXPECT_TRUE(code_is_packed(s));
  // A link left in the symbol would lead to a node that is no longer in use.
  EXPECT_EQ(top->label_node, nullptr) << "no symbol names a packed node";
  EXPECT_EQ(f->bfunct_node, nullptr);

  ocode_t *tail = objAppend(objLabel(out, 16, "c.c"), objBTFBSSymbol(v, 1, 0, 6, out, 17, "c.c"));
  objAppend(tail, objEndFunct(f, 18, "c.c"));
  objAppend(tail, objPushTemps(18, "c.c"));
  s->ilist = tail;
  const std::vector<std::string> second = all_fields(s->ilist);
  // The section already holds packed code, so this adds a second part behind the first. The single
  // unpack that follows must return both as one list, in the order in which they were packed.
  code_pack(s);

  code_unpack(s);
  EXPECT_FALSE(code_is_packed(s));
  std::vector<std::string> want = first;
  for (std::string line : second) {
    // The second part's branch targets count from the first part's end.
    const std::string key = " label=";
    const std::size_t at = line.find(key);
    if (at != std::string::npos) {
      const std::size_t end = line.find(' ', at + key.size());
      const int place = std::stoi(line.substr(at + key.size(), end - at - key.size()));
      // The first part has nine nodes, so a target at place 0 of the second part would be at place
      // 9 in the joined list. Negative places stand for no node and are not shifted.
      if (place >= 0)
        line.replace(at + key.size(), end - at - key.size(), std::to_string(place + static_cast<int>(first.size())));
    }
    want.push_back(line);
  }
  EXPECT_EQ(all_fields(s->ilist), want);
  // The function marker was packed first and its label second, so the symbols must now name the
  // first two new nodes.
  EXPECT_EQ(f->bfunct_node, s->ilist);
  EXPECT_EQ(top->label_node, s->ilist->next);
  EXPECT_EQ(out->label_node->data.label.sym, out);
  free_list(s->ilist);
  s->ilist = nullptr;
  code_unpack(s); // nothing packed: nothing to do
  EXPECT_EQ(s->ilist, nullptr);
}

TEST_F(PackedCodeTest, StackRecordsMoveWithTheirNodesInTheirOrder) {
  FlagScope sa{stk_analysis_flag, 1};
  section_t *s = fresh_section("packed_stack");
  sym_t *callee = sym_create_symbol("_packed_g", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  ocode_t *a = objInst(i18_MOVLW(1), 1, "a.c");
  ocode_t *b = objInst(i18_MOVLW(2), 2, "a.c");
  objAppend(a, b);
  StkAdjNode *mark = StkAdjListPtr;
  // The records are added in the order b, a, b, which differs from the order of the nodes. A
  // rebuild that went through the list node by node would give 3, -2, 5 and be noticed below.
  stk_add_record(b, -2, STK_CALL, callee);
  stk_add_record(a, 3, STK_ADJUST, nullptr);
  stk_add_record(b, 5, STK_ADJUST, nullptr);
  s->ilist = a;
  code_pack(s);
  code_unpack(s);
  const ocode_t *na = s->ilist, *nb = s->ilist->next;
  // Stops the test here if the record was lost, before the lines below read through the pointer.
  ASSERT_NE(stk_first_record(na), nullptr);
  EXPECT_EQ(stk_first_record(na)->adjustment, 3);
  EXPECT_EQ(stk_first_record(nb)->adjustment, -2);
  EXPECT_EQ(stk_first_record(nb)->callee, callee);
  // `nb` has the records -2 and 5. The result is that of the first record and not the sum 3, so
  // the order within one node matters as well.
  EXPECT_EQ(stk_node_adjustment(nb), -2);
  EXPECT_EQ(records_after(mark), (std::vector<int>{-2, 3, 5})) << "the program's list keeps its order";
  // A null mark means that there were no records before the test, and the walk then begins at the
  // start of the list. Each new record must name one of the two new nodes, as the old ones are
  // gone.
  for (StkAdjNode *r = mark != nullptr ? mark->next : StkAdjListStartPtr; r != nullptr; r = r->next)
    EXPECT_TRUE(r->node == na || r->node == nb);
  free_list(s->ilist);
  s->ilist = nullptr;
}

TEST_F(PackedCodeTest, BranchOutsideTheListIsRefused) {
  section_t *s = fresh_section("packed_outside");
  ocode_t *elsewhere = objLabel(nullptr, 1, "a.c");
  ocode_t *branch = ocodeBranchLiteral(OC_BRANCH, 0, 2, "a.c");
  branch->data.branch.type = LABEL_BRANCH;
  // The target is in no list of the section, so it has no position that could be stored for it,
  // and packing stops with an internal error.
  branch->data.branch.label = elsewhere;
  s->ilist = branch;
  EXPECT_DEATH(code_pack(s), "Internal compiler error");
  // The failed packing ran in a child process, so in this one the branch is still a plain list and
  // is freed here, apart from the label it points to.
  free_list(branch);
  free_list(elsewhere);
  s->ilist = nullptr;
}

// The extended build's reducer and driver over hand-built statement lists,
// and the families of the statement, constant and chain rules over
// hand-filled attribute records (the sequences that C fixtures reach only
// once the move and operation sections exist).
#include "compiler/codegen/packed_code.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/statement_rules.h"
#include "compiler/codegen/temps.h"
#include "gen18_matcher.h"
#include "tests/codegen/codegen_test.h"
#include "platform/abort.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <functional>

namespace {

using Lines = std::vector<std::string>;

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "r.c");
}

pcodell_t *label(sym_t *l) {
  pcodell_t *p = node(I_LABEL);
  p->data.label.sym = l;
  return p;
}

pcodell_t *constant(int op, int kind, unsigned value, type_t *type) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = kind;
  p->data.expr.cnst.value.value.word = value;
  p->type = type;
  return p;
}

struct FamilyCase {
  const char *what;
  std::function<void(Records &, pcodell_t *)> run;
  Lines code;
};

void PrintTo(const FamilyCase &c, std::ostream *os) { *os << c.what; }

sym_t *banked() {
  static sym_t *d = variable("d", FAR_RANGE, 4);
  return d;
}
sym_t *near_var() {
  static sym_t *n = variable("n", NEAR_RANGE, 4);
  return n;
}
sym_t *pointee() {
  static sym_t *s = variable("s", FAR_RANGE, 8);
  return s;
}

void integer(attrib_t &r, long value) {
  r.gcnst.type = INT_CONST;
  r.gcnst.value = value;
}

const FamilyCase kFamilies[] = {
    {"rule 172: a banked int gets 0x1234",
     [](Records &r, pcodell_t *p) { at(r.own, banked(), 0), integer(r.kid0, 0x1234), store_constant(p, DEST_BANKED, 2); },
     {"movlb high( d )", "movlw 52", "movwf d, 1", "movlw 18", "movwf d + 1, 1"}},
    {"rule 172: 0x00FF needs no W",
     [](Records &r, pcodell_t *p) { at(r.own, banked(), 0), integer(r.kid0, 0x00FF), store_constant(p, DEST_BANKED, 2); },
     {"movlb high( d )", "setf d, 1", "clrf d + 1, 1"}},
    {"rule 169: one byte into access RAM, no bank select",
     [](Records &r, pcodell_t *p) { at(r.own, near_var(), 2), integer(r.kid0, 5), store_constant(p, DEST_ACCESS, 1); },
     {"movlw 5", "movwf n + 2, 0"}},
    {"rule 173: 0 into a slot",
     [](Records &r, pcodell_t *p) { at(r.own, nullptr, 4), integer(r.kid0, 0), store_constant(p, DEST_SLOT, 2); },
     {"clrf 4, 0", "clrf 5, 0"}},
    {"rule 173: 0xFFFF into a slot",
     [](Records &r, pcodell_t *p) { at(r.own, nullptr, 4), integer(r.kid0, 0xFFFF), store_constant(p, DEST_SLOT, 2); },
     {"setf 4, 0", "setf 5, 0"}},
    {"rule 173: an address always through W, relocated",
     [](Records &r, pcodell_t *p) {
       at(r.own, nullptr, 4);
       r.kid0.gcnst = {RELOC_CONST, gcnst_of_symbol(pointee()), 2};
       store_constant(p, DEST_SLOT, 2);
     },
     {"movlw s + 2", "movwf 4, 0", "movlw high( s + 2 )", "movwf 5, 0"}},
    {"rule 109: float 1.0 into a banked long",
     [](Records &r, pcodell_t *p) {
       p->data.expr.cnst.value.value.word = 0x3F800000;
       at(r.own, banked(), 0);
       float_store(p, DEST_BANKED);
     },
     {"movlb high( d )", "clrf d, 1", "clrf d + 1, 1", "movlw 128", "movwf d + 2, 1", "movlw 63", "movwf d + 3, 1"}},
    {"rule 110: MOVLW of a 16-bit constant below 256",
     [](Records &, pcodell_t *p) {
       p->data.expr.cnst.value = {CONST_UINT, {.word = 0x12}};
       movlw_cnst16(p);
     },
     {"movlw 18"}},
    {"rule 159: one bank select for both source bytes",
     [](Records &r, pcodell_t *p) { at(r.own, nullptr, 6), at(r.kid0, banked(), 2), copy_bytes(p, COPY_THROUGH_W_BANKED, 2); },
     {"movlb high( d + 2 )", "movf d + 2, 0, 1", "movwf 6, 0", "movf d + 3, 0, 1", "movwf 7, 0"}},
    {"rule 162: as many MOVFF as the own size",
     [](Records &r, pcodell_t *p) {
       at(r.own, banked(), 0), r.own.size = 3, at(r.kid0, pointee(), 1);
       copy_bytes(p, COPY_MOVFF, OWN_SIZE);
     },
     {"movff s + 1", "word2 d", "movff s + 2", "word2 d + 1", "movff s + 3", "word2 d + 2"}},
    {"rule 165: slot to slot",
     [](Records &r, pcodell_t *p) { at(r.own, nullptr, 8), at(r.kid0, nullptr, 2), copy_bytes(p, COPY_MOVSS, 2); },
     {"movss 2", "word2 8", "movss 3", "word2 9"}},
    {"rule 148: W and the carry into a slot",
     [](Records &r, pcodell_t *p) { at(r.own, nullptr, 4), store_w(p, DEST_SLOT, W_WITH_CARRY); },
     {"movwf 4, 0", "clrf 5, 0", "rlcf 5, 1, 0"}},
    {"rule 150: W zero-extended into banked RAM",
     [](Records &r, pcodell_t *p) { at(r.own, banked(), 0), store_w(p, DEST_BANKED, W_ZERO_EXTENDED); },
     {"movlb high( d )", "movwf d, 1", "clrf d + 1, 1"}},
    {"rule 139: PRODH:PRODL from a slot",
     [](Records &r, pcodell_t *p) {
       at(r.kid0, nullptr, 3);
       special_register(p, SPECIAL_MOVSF, PRODLsym, 2);
       EXPECT_EQ(r.own.sym, PRODLsym);
     },
     {"movsf 3", "word2 PRODL", "movsf 4", "word2 PRODL + 1"}},
    {"rule 126: W from program memory",
     [](Records &, pcodell_t *p) { load_w(p, W_FROM_TBLPTR); }, {"tblrd", "movf TABLAT, 0, 0"}},
    {"rule 123: W from banked RAM after its kid's code",
     [](Records &r, pcodell_t *p) {
       at(r.kid0, banked(), 1);
       r.kid0.ilist = objInst(i18_opWF(INCF, banked(), 1, 1, 0), 12, "r.c");
       load_w(p, W_FROM_BANKED);
     },
     {"incf d + 1, 1, 1", "movlb high( d + 1 )", "movf d + 1, 0, 1"}},
};

class Families : public ::testing::TestWithParam<FamilyCase> {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

TEST_P(Families, EmitTheirSequence) {
  Records r;
  pcodell_t *p = node(I_CNSTF);
  GetParam().run(r, p);
  EXPECT_EQ(texts(r.own.ilist), GetParam().code);
  free_list(r.own.ilist);
  pcodellFreeTree(p);
}

INSTANTIATE_TEST_SUITE_P(Gen18, Families, ::testing::ValuesIn(kFamilies));

TEST(Gen18, ConstantsAreExtendedByTheirType) {
  ensure_codegen_module();
  type_t *uchar = type_copy(char_type);
  uchar->bits &= ~BASIC_SIGNED;
  type_t *schar = type_copy(char_type);
  schar->bits |= BASIC_SIGNED;
  struct {
    pcodell_t *p;
    extension_t how;
    int icnst;
  } cases[] = {
      {constant(I_CNST8, CONST_SCHAR, 0xFF, schar), EXTEND_BY_TYPE, -1},
      {constant(I_CNST8, CONST_UCHAR, 0xFF, uchar), EXTEND_BY_TYPE, 255},
      {constant(I_CNST32, CONST_ULONG, 0x89ABCDEF, uchar), VALUE_AS_IS, static_cast<int>(0x89ABCDEF)},
  };
  for (auto &c : cases) {
    Records r;
    r.own.ilist = objLabel(nullptr, 1, "x.c"); // an old list must not survive
    ocode_t *old = r.own.ilist;
    int_constant(c.p, c.how);
    EXPECT_EQ(r.own.icnst, c.icnst);
    EXPECT_EQ(r.own.ilist, nullptr);
    ocodeFree(old);
    pcodellFreeTree(c.p);
  }
  type_free(uchar);
  type_free(schar);
}

TEST(Gen18, HandDownAndFreshTemporariesSetTheKidsDestination) {
  ensure_codegen_module();
  tmp_enter_main();
  {
    Records r;
    at(r.own, banked(), 2), r.own.size = 7;
    hand_down(nullptr, REC_LOCATION);
    EXPECT_EQ(r.kid0.sym, banked());
    EXPECT_EQ(r.kid0.offset, 2);
    EXPECT_EQ(r.kid0.size, 0);
    hand_down(nullptr, REC_LOCATION | REC_SIZE);
    EXPECT_EQ(r.kid0.size, 7);
    fresh_temporary(nullptr, 2);
    EXPECT_EQ(r.kid0.sym, tmp_get_sym());
    EXPECT_EQ(r.kid0.offset, 0);
    fresh_temporary(nullptr, 3);
    EXPECT_EQ(r.kid0.offset, 2) << "the next temporary follows the first";
  }
  tmp_clear();
  tmp_exit_main();
}

// sReduce on one tree, outside the driver.
ocode_t *reduce(pcodell_t *tree, int goal) {
  _label(tree);
  sReduce(tree, goal);
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack) << "the stack is back at its first record";
  return s_attrib_stack[0].ilist;
}

TEST(Gen18, KidsCodeKeepsItsRuleAndComesInKidOrder) {
  ensure_codegen_module();
  sym_t *a = named_label("a"), *b = named_label("b"), *c = named_label("c"), *end = named_label("end");
  pcodell_t *arms = node(I_CONDSEP, label(a), node(I_RIGHT, label(b), label(c)));
  arms->data.expr.cond.end_label = end;
  ocode_t *code = reduce(arms, condstmt_NT);
  EXPECT_EQ(texts(code), (Lines{"label a", "bra end", "label b", "label c"}));
  std::vector<int> rules;
  for (ocode_t *n = code; n != nullptr; n = n->next)
    rules.push_back(n->rule);
  EXPECT_EQ(rules, (std::vector<int>{13, 11, 13, 13}));
  free_list(code);
  pcodellFreeTree(arms);
}

// A chain of n I_RIGHT nodes, each with an I_NOP on its left: rule 62 at
// every level, its own record at 2i and its kids' records at 2i+1, 2i+2.
pcodell_t *right_chain(int n) {
  pcodell_t *t = node(I_NOP);
  for (int i = 0; i < n; ++i)
    t = node(I_RIGHT, node(I_NOP), t);
  return t;
}

TEST(Gen18, DeepestTreeTheAttributeStackHolds) {
  ensure_codegen_module();
  tmp_enter_main();
  pcodell_t *t = right_chain(511); // the last I_RIGHT's kids take records 1021 and 1022
  EXPECT_EQ(reduce(t, stmt_NT), nullptr);
  pcodellFreeTree(t);
  tmp_exit_main();
}

TEST(Gen18DeathTest, TreeDeeperThanTheAttributeStackStopsBeforeWritingPastIt) {
  ensure_codegen_module();
  // One level more: the kids' records would be 1023 and 1024.
  EXPECT_DEATH(
      {
        tmp_enter_main();
        pcodell_t *t = right_chain(512);
        reduce(t, stmt_NT);
      },
      "Internal compiler error");
}

stmt_t *statements(std::vector<pcodell_t *> trees) {
  stmt_t *list = nullptr;
  for (pcodell_t *t : trees)
    list = list == nullptr ? stmtCreate(t) : stmtAppend(list, stmtCreate(t));
  return list;
}

pcodell_t *function_mark(int op, sym_t *f) {
  pcodell_t *p = node(op);
  p->data.function.sym = f;
  return p;
}

TEST(Gen18DeathTest, CodeOutsideAFunctionAndAnUnendedFunctionAreInternalErrors) {
  ensure_codegen_module();
  sym_t *f = sym_create_symbol("_g", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  EXPECT_DEATH(generate_code(statements({label(named_label("outside"))})), "Internal compiler error");
  EXPECT_DEATH(generate_code(statements({function_mark(I_BFUNCT, f), node(I_NOP)})), "Internal compiler error");
}

// A tree that no rule covers stops the compile naming its own statement's
// line and file, not where the parser stands (the function's end).
TEST(Gen18DeathTest, AnUncoveredTreeNamesItsStatementsLine) {
  ensure_codegen_module();
  sym_t *f = sym_create_symbol("_h", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  type_t *uchar = type_copy(char_type);
  uchar->bits &= ~BASIC_SIGNED;
  pcodell_t *bad = pcodell_create(I_MOV8, constant(I_CNST8, CONST_UCHAR, 1, uchar),
                                  constant(I_CNST8, CONST_UCHAR, 2, uchar), 7, "s.c");
  stmt_t *list = statements({function_mark(I_BFUNCT, f), bad, label(named_label("exit")),
                             function_mark(I_EFUNCT, f)});
  EXPECT_DEATH(
      {
        dup2(2, 1); // the message goes to stdout
        yylineno = 11;
        std::strcpy(yyfilename, "end.c");
        try {
          generate_code(list);
        } catch (const platform::DriverAbort &) {
          std::exit(1);
        }
      },
      "s\\.c:7:Fatal \\[100\\] -internal- unable to reduce tree:");
}

TEST(Gen18, FunctionsGoToTheCodeSectionCurrentAtTheirStart) {
  ensure_codegen_module();
  sym_t *f = sym_create_symbol("_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  sym_t *entry = sym_enter_section(CODE_SCN, "other", 0, 0, 0, 0, 0);
  pcodell_t *change = node(I_SECTION);
  change->data.section = entry->data.section;
  stmt_t *list = statements(
      {change, function_mark(I_BFUNCT, f), label(named_label("exit")), function_mark(I_EFUNCT, f)});
  section_t *other = entry->data.section, *first = sym_get_default_code_section();
  ocode_t *before = first->ilist;
  generate_code(list);
  EXPECT_STREQ(f->section_name, "other");
  EXPECT_TRUE(f->section_known);
  EXPECT_EQ(first->ilist, before);
  EXPECT_FALSE(code_is_packed(first));
  code_unpack(other); // each function's code is packed once made
  EXPECT_EQ(texts(other->ilist), (Lines{"bfunct _f", "label exit", "return 0", "efunct _f"}));
  stmtFreeList(list);
}

} // namespace

// The condition rules of the extended build: every 8-bit compare and test
// row run in the simulator's core over pairs of bytes, and the layouts of
// branches, logic chains, 0/1 values and ?: values that the real matcher
// chooses for hand-built trees (operands made of constants, the only
// values the grammar derives without the move and address sections).
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-extended/gen18-branch.h"
#include "compiler/grammar-extended/gen18-conditional8.h"
#include "gen18_matcher.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"

#include "devicedb/register_map.h"
#include "tests/sim/ostra_asm.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// Children default to null, so leaves, unary nodes and bare nodes whose operands come from records
// share this one builder.
pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 7, "c.c");
}

// The constant type and the node type are both chosen from op and must agree. An op other than
// I_CNST8 and I_CNST16 is taken as a 32-bit constant, and the value is stored through the same
// word member at each width.
pcodell_t *cnst(int op, unsigned value) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = op == I_CNST8 ? CONST_UCHAR : op == I_CNST16 ? CONST_UINT : CONST_ULONG;
  p->data.expr.cnst.value.value.word = value;
  p->type = op == I_CNST8 ? uchar_type : op == I_CNST16 ? uint_type : ulong_type;
  return p;
}

// ---------------------------------------------------------------------------
// Every compare and test row of the 8-bit section, as the grammar source
// states it, built by its family and run.

struct Row {
  // The four digits that open the grammar line; used to name the row in failure traces.
  int number;
  // lhs names the flag state that means true, which holds() decodes; op names the relation, which
  // relation() computes; text is the whole rule, kept for messages.
  std::string lhs, op, text;
  cmp8_template_t tmpl;
  cmp8_operand_t left, right;
  int cnst = -1; // the I_CNST8 leaf's byte
};

// The rows come from the grammar source itself, so an edited row is tested as edited. A line the
// pattern does not match in full is skipped without a word; the caller's check of the row count
// catches rows lost that way.
std::vector<Row> compare_rows() {
  // The lookups use at(), which throws for an unknown name, so a template or operand kind newly
  // used by the grammar must be added to these tables first.
  static const std::map<std::string, cmp8_template_t> templates = {
      {"T_U1", T_U1}, {"T_U2", T_U2}, {"T_U3", T_U3}, {"T_U4", T_U4}, {"T_U5", T_U5},
      {"T_U6", T_U6}, {"T_E1", T_E1}, {"T_T1", T_T1}, {"T_S1_RL", T_S1_RL}, {"T_S1_LR", T_S1_LR},
      {"T_S1_LR_LATE_TBLRD", T_S1_LR_LATE_TBLRD}, {"T_S2", T_S2}, {"T_S3", T_S3}, {"T_S4", T_S4},
      {"T_Z1", T_Z1}, {"T_Z2", T_Z2}, {"T_Z3", T_Z3}, {"T_Z4", T_Z4}, {"T_Z5", T_Z5}};
  static const std::map<std::string, cmp8_operand_t> kinds = {
      {"OP_WREG", OP_WREG}, {"OP_S8RAM8", OP_S8RAM8}, {"OP_V8RAM8", OP_V8RAM8}, {"OP_V8RAM16", OP_V8RAM16},
      {"OP_V8STK", OP_V8STK}, {"OP_FSR0", OP_FSR0}, {"OP_TBLPTR", OP_TBLPTR}, {"OP_MARG8", OP_MARG8},
      {"OP_GCNST", OP_GCNST}, {"OP_CNST8", OP_CNST8}, {"OP_NONE", OP_NONE}};
  // If the file does not open, the read loop ends at once and the result is empty, which the row
  // count check in the test turns into a failure.
  std::ifstream in(GRAMMAR_DIR "/gen18-conditional8.brg");
  // Groups: 1 the number, 2 the whole rule, 3 its left side, 4 the operator, 5 the cost, 6 the
  // optional condition with its side in 7 and its byte in 8, 9 the template, 10 and 11 the
  // operands. Adding a group shifts the indexes used below.
  const std::regex row(R"(^(\d{4}) ((\w+): (I_\w+)\([\w,]+\))\s+(\d+)( if cnst8_(left|right)_is\((\d+)\))?\s+)"
                       R"(compare8\((T_\w+), (OP_\w+), (OP_\w+)\)\s*$)");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row))
      continue;
    // The braces fill Row in field order, so the whole rule, group 2, comes after groups 3 and 4.
    // cnst keeps its -1 when the row has no condition.
    Row r{std::stoi(m[1]), m[3], m[4], m[2], templates.at(m[9]), kinds.at(m[10]), kinds.at(m[11])};
    if (m[6].matched)
      r.cnst = std::stoi(m[8]);
    rows.push_back(r);
  }
  return rows;
}

// Where the operands live in the simulated machine.
constexpr uint16_t kNear = 0x70, kBanked = 0x234, kFrame = 0x300, kPointee = 0x410, kStackTop = 0x501;
// Program memory also holds the code of the row under test, from address 0 up, so the table byte
// has to lie beyond the longest row.
constexpr uint32_t kTable = 0x2000;
constexpr int kSlot = 5; // the first kid's slot; the second kid's is next

// Ties the symbols used in operands to simulated addresses, so that a generated list can be turned
// into machine words without a linker.
struct Machine {
  sym_t *near_var = variable("a", NEAR_RANGE);
  sym_t *banked_var = variable("b", FAR_RANGE);
  sym_t *address_sym = variable("r", FAR_RANGE);
  // Set by place() for each address operand, because the address itself carries the byte under
  // test.
  uint16_t address_of_r = 0;

  // Symbols other than the three variables are looked up by name as device registers. An unknown
  // name records a failure and yields 0, so the run goes on but the test fails.
  uint32_t address(const sym_t *s) const {
    if (s == near_var)
      return kNear;
    if (s == banked_var)
      return kBanked;
    if (s == address_sym)
      return address_of_r;
    const devicedb::OstraRegister *r = devicedb::findOstraRegister(s->name);
    if (r == nullptr)
      ADD_FAILURE() << "no address for " << s->name;
    return r != nullptr ? r->address : 0;
  }

  // The words of a list without two-word instructions or label branches.
  std::vector<uint16_t> encode(const ocode_t *list) const {
    static const std::map<int, InstType> branches = {{OC_BRANCH, BRA}, {OC_BZ, BZ}, {OC_BNZ, BNZ}, {OC_BC, BC},
                                                     {OC_BNC, BNC},    {OC_BN, BN}, {OC_BNN, BNN}};
    std::vector<uint16_t> words;
    // Labels take no word. Each other node must encode to one word here, as the branch counts are
    // converted on that footing.
    for (const ocode_t *n = list; n != nullptr; n = n->next) {
      if (n->type == OC_LABEL)
        continue;
      if (n->type != OC_INST) {
        EXPECT_EQ(n->data.branch.type, LITERAL_BRANCH);
        // A count of n nodes is a machine offset of n - 1 words.
        for (uint16_t w : ostra_test::encode(branches.at(n->type), n->data.branch.literal - 1))
          words.push_back(w);
        continue;
      }
      const inst_t *in = n->data.inst.ins;
      // Operand slots that are neither literal nor symbol stay 0.
      uint32_t v[3] = {0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        const inst_operand_t &o = in->operand[i];
        if (o.type == LITERAL_OP)
          v[i] = static_cast<uint32_t>(o.data.literal);
        else if (o.type == SYMBOL_OP) {
          // The offset is added before the address is split, so a carry out of the low byte
          // reaches the bank number. For the banked variable at 0x234 the high part is 2 and the
          // low part is 0x34.
          const uint32_t a = address(o.data.symbol.sym) + o.data.symbol.offset;
          v[i] = o.reloc_type == RELOCT_HIGH ? a >> 8 : a & 0xFF;
        }
      }
      for (uint16_t w : ostra_test::encode(static_cast<InstType>(in->opcode), v[0], v[1], v[2]))
        words.push_back(w);
    }
    return words;
  }
};

// Fills the kid's record and the machine for one operand of value v.
void place(ostra::Core &core, Machine &m, attrib_t &rec, cmp8_operand_t kind, int slot, uint8_t v, bool address) {
  // Starts the operand without code of its own; a caller that wants kid code must attach it after
  // this call.
  rec.ilist = nullptr;
  switch (kind) {
  case OP_WREG: core.setW(v); break;
  case OP_S8RAM8: at(rec, PRODLsym, 0), core.setReg("PRODL", v); break;
  case OP_V8RAM8: at(rec, m.near_var, 0), core.poke(kNear, v); break;
  case OP_V8RAM16: at(rec, m.banked_var, 0), core.poke(kBanked, v); break;
  case OP_V8STK: at(rec, nullptr, slot), core.poke(kFrame + slot, v); break;
  case OP_FSR0: core.setFsr(0, kPointee), core.poke(kPointee, v); break;
  case OP_TBLPTR:
    core.setReg("TBLPTRL", kTable & 0xFF), core.setReg("TBLPTRH", kTable >> 8), core.setReg("TBLPTRU", 0);
    core.setProgramByte(kTable, v);
    break;
  // FSR1 points one above the byte: with FSR1 at 0x501 the byte is at 0x500, and the generated
  // subfsr 1, 1 lands on it.
  case OP_MARG8: core.setFsr(1, kStackTop), core.poke(kStackTop - 1, v); break;
  case OP_GCNST:
    if (address) {
      // The low byte of the address is the value under test and the high byte is 1. For v = 0x80
      // the symbol sits at 0x180, and code that took the high half would compare 1 instead.
      m.address_of_r = static_cast<uint16_t>(0x100 | v);
      rec.gcnst = {RELOC_CONST, gcnst_of_symbol(m.address_sym), 0};
    } else {
      rec.gcnst = {INT_CONST, v, 0};
    }
    break;
  default: break;
  }
}

// The expected answer, computed apart from the generated code. The signed operators reread the
// bytes as int8_t: 0xFF against 0x01 is -1 < 1 for I_LT8S, but 255 < 1 fails for I_LT8U.
bool relation(const std::string &op, uint8_t l, uint8_t r) {
  const int sl = static_cast<int8_t>(l), sr = static_cast<int8_t>(r);
  if (op == "I_LT8S") return sl < sr;
  if (op == "I_GT8S") return sl > sr;
  if (op == "I_LT8U") return l < r;
  if (op == "I_GT8U") return l > r;
  if (op == "I_EQ8") return l == r;
  return l != 0; // I_TST8
}

// Reads the outcome from the flag named by the left side of the rule. A name other than the first
// three is judged as "Z clear", the reading for bnzero.
bool holds(const std::string &lhs, const ostra::Core &core) {
  const bool c = core.flag(devicedb::STATUS_C), z = core.flag(devicedb::STATUS_Z);
  return lhs == "bcarry" ? c : lhs == "bncarry" ? !c : lhs == "bzero" ? z : !z;
}

// An operator missing from this table throws, which also stops a new name from passing through
// relation() as if it were I_TST8.
int opcode_of(const std::string &op) {
  static const std::map<std::string, int> ops = {{"I_LT8S", I_LT8S}, {"I_LT8U", I_LT8U}, {"I_GT8S", I_GT8S},
                                                 {"I_GT8U", I_GT8U}, {"I_EQ8", I_EQ8},   {"I_TST8", I_TST8}};
  return ops.at(op);
}

// For each row and pair of bytes the operands are placed, the row's action is called directly
// without the matcher, and its list is encoded at address 0 and stepped to its end. Then the flag
// is compared with relation().
TEST(Compare8, EveryRowDecidesItsRelationForEveryPairOfBytes) {
  ensure_codegen_module();
  const std::vector<Row> rows = compare_rows();
  // 1540 to 1646 inclusive is 107 rows. Without this check an empty or shortened list would let
  // the loops below pass over the missing rows.
  ASSERT_EQ(rows.size(), 107u) << "rows 1540-1646";
  // The extremes both ways, -1 and 0, 0 and 255, and equal operands.
  const uint8_t bytes[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
  Machine m;
  ostra::Core core(ostra::Device::fromName("TQ2210"), true);
  int runs = 0;
  for (const Row &row : rows) {
    SCOPED_TRACE(std::to_string(row.number) + " " + row.text);
    // Rows with an OP_GCNST operand run twice, first with a plain integer and then with the
    // address of a symbol.
    const bool has_constant = row.left == OP_GCNST || row.right == OP_GCNST;
    for (int address = 0; address <= (has_constant ? 1 : 0); ++address)
      for (uint8_t lv : bytes)
        for (uint8_t rv : bytes) {
          const uint8_t l = row.left == OP_CNST8 ? row.cnst : lv;
          const uint8_t r = row.right == OP_CNST8 ? row.cnst : row.right == OP_NONE ? 0 : rv;
          if ((row.left == OP_CNST8 || row.right == OP_NONE) && rv != 0)
            continue; // one operand only
          if (row.right == OP_CNST8 && rv != 0)
            continue;
          core.pc = 0;
          // Stack operands are coded as bare offsets that the core adds to FSR2, so slot 5 reaches
          // 0x305, where place() stores the byte.
          core.setFsr(2, kFrame);
          // Restored for each run, since rows that pop a helper byte leave FSR1 one lower and
          // others use INDF1 as scratch.
          core.setFsr(1, kStackTop);
          Records rec;
          // Only operands that are not in the tree take a record and a slot. With an OP_CNST8 on
          // the left, the right operand therefore gets record 1 and slot 5, not record 2 and slot
          // 6.
          int kids = 0;
          if (row.left != OP_CNST8)
            place(core, m, s_attrib_stack[1 + kids], row.left, kSlot + kids, l, address), ++kids;
          if (row.right != OP_CNST8 && row.right != OP_NONE)
            place(core, m, s_attrib_stack[1 + kids], row.right, kSlot + kids, r, address), ++kids;
          // Flags opposite to the outcome wanted, so a template that leaves
          // one untouched shows.
          core.setReg("STATUS", relation(row.op, l, r) ? 0x00 : 0x1F);
          pcodell_t *p = node(opcode_of(row.op), row.left == OP_CNST8 ? cnst(I_CNST8, l) : nullptr,
                              row.right == OP_CNST8 ? cnst(I_CNST8, r) : nullptr);
          compare8(p, row.tmpl, row.left, row.right);
          const std::vector<uint16_t> words = m.encode(rec.own.ilist);
          for (size_t i = 0; i < words.size(); ++i) {
            // Program memory is addressed in bytes with the low byte of each word first, so word i
            // fills addresses 2i and 2i + 1, and pc ends at twice the word count.
            core.setProgramByte(2 * i, static_cast<uint8_t>(words[i]));
            core.setProgramByte(2 * i + 1, static_cast<uint8_t>(words[i] >> 8));
          }
          // The limit of 20 steps ends a run whose branch loops back or leaves the code; the check
          // of pc that follows then fails.
          for (int steps = 0; core.pc != 2 * words.size() && steps < 20; ++steps)
            core.step();
          ASSERT_EQ(core.pc, 2 * words.size()) << "the code ends at its last word";
          ASSERT_EQ(holds(row.lhs, core), relation(row.op, l, r))
              << std::hex << "left 0x" << int(l) << " right 0x" << int(r) << (address ? " (address)" : "");
          // With the helper's byte popped once, FSR1 goes from 0x501 to 0x500. A template that
          // pops twice or not at all fails here even if its flag is right.
          if (row.left == OP_MARG8 || row.right == OP_MARG8) {
            EXPECT_EQ(core.fsr(1), kStackTop - 1) << "the helper's byte is popped";
          }
          free_list(rec.own.ilist);
          pcodellFreeTree(p);
          ++runs;
        }
  }
  // A row with two variable operands gives 8 * 8 = 64 runs, or 128 with an OP_GCNST, and a
  // one-operand row gives 8. The floor shows if the skips above grow too wide.
  EXPECT_GT(runs, 5000);
}

// The sequences whose order matters beyond the flag: the prefixes, the code
// of a W operand's kid last, and the words the rows count.
TEST(Compare8, PrefixesKidOrderAndCosts) {
  ensure_codegen_module();
  Machine m;
  struct Case {
    const char *what;
    cmp8_template_t tmpl;
    cmp8_operand_t left, right;
    int op;
    // Branch counts are in nodes from the branch itself: bn 3 passes the two instructions after
    // it. In 1551 rlcf puts the right operand's sign in the carry. If the signs differ, bn keeps
    // that carry, otherwise subwf sets it from left - right. Either way a clear carry means left <
    // right: -1 against 1 leaves sign 0, and 2 - 3 borrows.
    Lines code;
  } cases[] = {
      {"1552: the table read after the first step", T_S1_LR_LATE_TBLRD, OP_TBLPTR, OP_V8STK, I_LT8S,
       {"kid 1", "kid 0", "rlcf 6, 0, 0", "tblrd", "movf TABLAT, 0, 0", "xorwf 6, 0, 0", "bn 3", "movf 6, 0, 0",
        "subwf TABLAT, 0, 0"}},
      {"1551: the table read first", T_S1_RL, OP_V8STK, OP_TBLPTR, I_LT8S,
       {"kid 0", "kid 1", "tblrd", "rlcf TABLAT, 0, 0", "movf TABLAT, 0, 0", "xorwf 5, 0, 0", "bn 3",
        "movf TABLAT, 0, 0", "subwf 5, 0, 0"}},
      {"1547: the helper's byte popped first", T_S1_RL, OP_V8STK, OP_MARG8, I_LT8S,
       {"kid 0", "kid 1", "subfsr 1, 1", "rlcf INDF1, 0, 0", "movf INDF1, 0, 0", "xorwf 5, 0, 0", "bn 3",
        "movf INDF1, 0, 0", "subwf 5, 0, 0"}},
      {"1543: W kept in INDF1, bank select first", T_S2, OP_V8RAM16, OP_WREG, I_LT8S,
       {"kid 0", "kid 1", "movlb high( b )", "movwf INDF1, 0", "xorwf b, 0, 1", "bnn 3", "rlcf INDF1, 0, 0",
        "bra 3", "movf INDF1, 0, 0", "subwf b, 0, 1"}},
      {"1554: the W operand's code last", T_S2, OP_WREG, OP_V8STK, I_LT8S,
       {"kid 1", "kid 0", "movwf INDF1, 0", "xorwf 6, 0, 0", "bnn 3", "rlcf 6, 0, 0", "bra 3", "movf 6, 0, 0",
        "subwf INDF1, 0, 0"}},
      {"1639: == 1 is DECF", T_E1, OP_V8RAM16, OP_CNST8, I_EQ8, {"kid 0", "movlb high( b )", "decf b, 0, 1"}},
      {"1583: unsigned x < 0 keeps the operand's code", T_Z4, OP_V8STK, OP_CNST8, I_LT8U, {"kid 0", "bcf STATUS, 0, 0"}},
      {"1641: x == 1 on the stack", T_E1, OP_V8STK, OP_CNST8, I_EQ8, {"kid 0", "decf 5, 0, 0"}},
      {"1541: signed x < 0 is one rotate", T_Z1, OP_V8RAM8, OP_CNST8, I_LT8S, {"kid 0", "rlcf a, 0, 0"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ostra::Core core(ostra::Device::fromName("TQ2210"), true);
    Records rec;
    int kids = 0;
    for (cmp8_operand_t k : {c.left, c.right})
      if (k != OP_CNST8 && k != OP_NONE) {
        attrib_t &r = s_attrib_stack[1 + kids];
        // Called before the marker is attached, because it clears ilist. The core serves only to
        // satisfy place(); this test compares texts and runs nothing.
        place(core, m, r, k, kSlot + kids, 1, false);
        // A marker for the kid's own code.
        r.ilist = objInst(i18_MOVLW(100 + kids), 7, "c.c");
        ++kids;
      }
    // No constant leaf is built: the OP_CNST8 cases listed here expect code in which no constant
    // byte appears.
    pcodell_t *p = node(c.op);
    compare8(p, c.tmpl, c.left, c.right);
    Lines got = texts(rec.own.ilist);
    // Turns the markers back into kid names: from "movlw 101", substr(8) keeps the last digit and
    // gives "kid 1".
    for (std::string &s : got)
      if (s == "movlw 100" || s == "movlw 101")
        s = "kid " + s.substr(8);
    EXPECT_EQ(got, c.code);
    free_list(rec.own.ilist);
    pcodellFreeTree(p);
  }
}

// The setup sits inside the death statement, so the records are changed only in the child process
// that is expected to die.
TEST(Compare8DeathTest, AFloatConstantIsAnInternalError) {
  ensure_codegen_module();
  EXPECT_DEATH(
      {
        Records rec;
        at(rec.kid0, nullptr, 5);
        s_attrib_stack[2].gcnst.type = FLOAT_CONST;
        s_attrib_stack[2].ilist = nullptr;
        rec.kid0.ilist = nullptr;
        pcodell_t *p = node(I_LT8U);
        compare8(p, T_U4, OP_V8STK, OP_GCNST);
      },
      "Internal compiler error");
}

// ---------------------------------------------------------------------------
// Trees through the real matcher and reducer.

// The texts with each fresh label named L1, L2 ... by first appearance.
Lines normalized(const ocode_t *list) {
  Lines v = texts(list);
  std::map<std::string, std::string> names;
  const std::regex tmp("__tmplbl_[0-9]+");
  for (std::string &s : v) {
    std::smatch m;
    if (std::regex_search(s, m, tmp)) {
      // emplace leaves an existing entry alone, so a label seen again keeps its first name, and a
      // branch and its label line agree. The size is read before the insertion, hence the first
      // label is L1.
      auto [it, fresh] = names.emplace(m.str(), "L" + std::to_string(names.size() + 1));
      s = m.prefix().str() + it->second + m.suffix().str();
    }
  }
  return v;
}

// One entry per node. After a flag made of two instructions, rules[2] is therefore the rule that
// emitted the first instruction following them.
std::vector<int> rules_of(const ocode_t *list) {
  std::vector<int> v;
  for (; list != nullptr; list = list->next)
    v.push_back(list->rule);
  return v;
}

// Reduces the tree to the goal with the destination d, then frees it.
struct Reduced {
  // Owned by the caller, who must pass it to free_list; the tree is already gone by then.
  ocode_t *code;
  Lines text;
  std::vector<int> rules;
};
Reduced reduce(pcodell_t *tree, int goal, sym_t *dsym = nullptr, int doff = 0) {
  _label(tree);
  // Record 0 is both input and output: it carries the destination into the reduction and the
  // finished list out of it. Labelling comes first because the reduction follows the states it
  // leaves in the tree.
  at(s_attrib_stack[0], dsym, doff);
  sReduce(tree, goal);
  Reduced r{s_attrib_stack[0].ilist, normalized(s_attrib_stack[0].ilist), rules_of(s_attrib_stack[0].ilist)};
  pcodellFreeTree(tree);
  return r;
}

// Flags made of constants: bzero from == (1634), bncarry from unsigned >
// (1608), bnzero from a test of W (1643), bcarry as the logical not of a
// bncarry (1488).
pcodell_t *zero_flag() { return node(I_EQ8, cnst(I_CNST8, 3), cnst(I_CNST8, 4)); }
// sublw 2 with 1 in W computes 2 - 1. There is no borrow, so the carry is set, and 1 > 2, which
// would need a clear carry, is false.
pcodell_t *nc_flag() { return node(I_GT8U, cnst(I_CNST8, 1), cnst(I_CNST8, 2)); }
pcodell_t *nz_flag() { return node(I_TST8, cnst(I_CNST8, 9)); }
// Gives the same two instructions as nc_flag(), since the not only changes which state of the
// carry means true. That is why kCarry below serves for both.
pcodell_t *c_flag() { return node(I_LNOT, node(I_TST8, nc_flag())); }
const Lines kZero = {"movlw 3", "sublw 4"}, kCarry = {"movlw 1", "sublw 2"}, kNonZero = {"movlw 9", "iorlw 0"};

// The jump to the target is taken when cond holds. if_test() supplies the negation that makes an
// if skip its body.
pcodell_t *if_node(pcodell_t *cond, sym_t *target) {
  pcodell_t *p = node(I_IF, cond);
  p->data.jmp.label = target;
  return p;
}
// The condition of an if: the lowering negates it.
pcodell_t *if_test(pcodell_t *e) { return node(I_TST8, node(I_LNOT, node(I_TST8, e))); }

Lines cat(std::initializer_list<Lines> parts) {
  Lines v;
  for (const Lines &p : parts)
    v.insert(v.end(), p.begin(), p.end());
  return v;
}

class Gen18Cond : public ::testing::Test {
protected:
  // Run alone, a test makes the module first.
  Gen18Cond() { ensure_codegen_module(); }
  void SetUp() override {
    make_symbols();
    tmp_enter_main();
  }
  void TearDown() override { tmp_exit_main(); }
  // E is a jump target. D in the access bank and B in a banked area are destinations of four
  // bytes, enough for the widest value goals used here.
  sym_t *E = nullptr, *D = nullptr, *B = nullptr;
  void make_symbols() {
    E = named_label("E");
    D = variable("d", NEAR_RANGE, 4);
    B = variable("bd", FAR_RANGE, 4);
  }
};

// Each I_LNOT flips the branch and adds no instruction: the carry condition gives bnc under one
// not and bc under two.
TEST_F(Gen18Cond, IfOnAFlagBranchesOnItsOppositeAndNotsCostNothing) {
  struct {
    const char *what;
    pcodell_t *tree;
    Lines code;
  } cases[] = {
      {"if (l), l a bcarry", if_node(if_test(c_flag()), E), cat({kCarry, {"bnc E"}})},
      {"if (!l)", if_node(if_test(node(I_LNOT, node(I_TST8, c_flag()))), E), cat({kCarry, {"bc E"}})},
      {"if (z)", if_node(if_test(zero_flag()), E), cat({kZero, {"bnz E"}})},
      {"if (nz)", if_node(if_test(nz_flag()), E), cat({kNonZero, {"bz E"}})},
      {"do ... while (z): the condition kept", if_node(node(I_TST8, zero_flag()), E), cat({kZero, {"bz E"}})},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    Reduced r = reduce(c.tree, stmt_NT);
    EXPECT_EQ(r.text, c.code);
    free_list(r.code);
  }
  pcodell_t *jump = node(I_JMP);
  jump->data.jmp.label = E;
  Reduced r = reduce(jump, stmt_NT);
  EXPECT_EQ(r.text, (Lines{"bra E"}));
  EXPECT_EQ(r.rules, (std::vector<int>{1475}));
  free_list(r.code);
}

TEST_F(Gen18Cond, AndOrAndNotChainsBranchStraightToTheirTargets) {
  // if (l && r) S: l's list; BNC E; Y; r's list; BZ E; X.
  Reduced a = reduce(if_node(if_test(node(I_LAND, node(I_TST8, c_flag()), node(I_TST8, nz_flag()))), E), stmt_NT);
  // With l false, bnc leaves for E and r is not run. L1 only marks the start of r, and L2 follows
  // the last branch, where S begins.
  EXPECT_EQ(a.text, cat({kCarry, {"bnc E", "label L1"}, kNonZero, {"bz E", "label L2"}}));
  EXPECT_EQ(a.rules.back(), 1528) << "the I_IF places the fresh false label";
  free_list(a.code);

  // if (!(l && r)) S: l failing or r failing runs S.
  Reduced n = reduce(
      if_node(if_test(node(I_LNOT, node(I_TST8, node(I_LAND, node(I_TST8, c_flag()), node(I_TST8, nz_flag()))))), E),
      stmt_NT);
  // A false l goes to L1, just behind the last branch, where S begins. A true r means both hold,
  // so bnz E skips S.
  EXPECT_EQ(n.text, cat({kCarry, {"bnc L1", "label L2"}, kNonZero, {"bnz E", "label L1"}}));
  free_list(n.code);

  // if (l || r || z) S: each operand but the last branches to the target.
  Reduced o = reduce(
      if_node(if_test(node(I_LOR, node(I_TST8, node(I_LOR, node(I_TST8, c_flag()), node(I_TST8, nz_flag()))),
                           node(I_TST8, zero_flag()))),
              E),
      stmt_NT);
  // L2 and L3 mark the second and third operands. A true operand jumps to L1, the start of S, and
  // only when the last one fails as well does bnz E skip it.
  EXPECT_EQ(o.text, cat({kCarry, {"bc L1", "label L2"}, kNonZero, {"bnz L1", "label L3"}, kZero,
                         {"bnz E", "label L1"}}));
  free_list(o.code);
}

TEST_F(Gen18Cond, TruthValues) {
  // l || r into a 16-bit access destination: the logic form.
  Reduced v = reduce(node(I_LOR, node(I_TST8, c_flag()), node(I_TST8, nz_flag())), rv16ram8_NT, D, 2);
  // A false chain falls through to L3 and loads 0; bra 2 then passes only movlw 1, as the label
  // between takes no word. Both paths meet at movwf d + 2, and clrf supplies the high byte.
  EXPECT_EQ(v.text, cat({kCarry, {"bc L1", "label L2"}, kNonZero,
                         {"bnz L1", "label L3", "movlw 0", "bra 2", "label L1", "movlw 1", "movwf d + 2, 0",
                          "clrf d + 3, 0"}}));
  free_list(v.code);

  // A Z condition as a value takes the logic form, not the BNZ +4 one.
  Reduced z = reduce(zero_flag(), rv16ram8_NT, D, 0);
  EXPECT_EQ(z.text, cat({kZero, {"bz L1", "label L2", "movlw 0", "bra 2", "label L1", "movlw 1", "movwf d, 0",
                                 "clrf d + 1, 0"}}));
  EXPECT_EQ(z.rules[2], 1531);
  free_list(z.code);

  // A carry into a banked long: the rotate into the cleared low byte.
  Reduced c = reduce(c_flag(), rv32ram16_NT, B, 0);
  // movlb and clrf leave the carry alone, so it survives until rlcf moves it into bit 0 of the
  // zeroed low byte: 1 for a set carry, 0 for a clear one.
  EXPECT_EQ(c.text, cat({kCarry, {"movlb high( bd )", "clrf bd, 1", "clrf bd + 1, 1", "clrf bd + 2, 1",
                                  "clrf bd + 3, 1", "rlcf bd, 1, 1"}}));
  free_list(c.code);

  // A clear carry into a 24-bit access destination: toggled, then rotated.
  Reduced nc = reduce(nc_flag(), rv24ram8_NT, D, 0);
  // Here a clear carry means true. btg inverts bit 0 of STATUS, the carry, before the rotate, so a
  // clear carry ends up as 1.
  EXPECT_EQ(nc.text, cat({kCarry, {"btg STATUS, 0, 0", "clrf d, 0", "clrf d + 1, 0", "clrf d + 2, 0",
                                   "rlcf d, 1, 0"}}));
  EXPECT_EQ(nc.rules[2], 1526) << "the toggle chain and the rotate of a set carry tie with the direct form, and the closure tries the chain first";
  free_list(nc.code);

  // A chain wanted as a byte in W, then tested again (a ?: condition).
  Reduced w = reduce(node(I_TST8, node(I_LAND, node(I_TST8, c_flag()), node(I_TST8, nz_flag()))), bnzero_NT);
  // movlw sets no flags, so iorlw 0 is needed to derive Z from the 0 or 1 that the chain left in
  // W.
  EXPECT_EQ(w.text, cat({kCarry, {"bnc L1", "label L2"}, kNonZero,
                         {"bnz L3", "label L1", "movlw 0", "bra 2", "label L3", "movlw 1", "iorlw 0"}}));
  EXPECT_EQ(w.rules.back(), 1643);
  free_list(w.code);
}

TEST_F(Gen18Cond, TheZeroFormWhereAParentAsksForIt) {
  Records rec;
  at(rec.own, B, 1);
  rec.kid0.ilist = nullptr;
  pcodell_t *p = node(I_TST8);
  zero_value(p, 3, DEST_BANKED, objBZLiteral);
  // The bank select precedes the branch, so it serves both paths. With Z set, bz 4 lands on the
  // second clrf bd + 1 and the byte is 0. With Z clear, the byte is cleared, bit 0 is set, and bra
  // 2 passes that second clrf. The two high bytes are cleared either way.
  EXPECT_EQ(texts(rec.own.ilist), (Lines{"movlb high( bd + 1 )", "bz 4", "clrf bd + 1, 1", "bsf bd + 1, 0, 1",
                                         "bra 2", "clrf bd + 1, 1", "clrf bd + 2, 1", "clrf bd + 3, 1"}));
  free_list(rec.own.ilist);
  pcodellFreeTree(p);
}

// c ? A : B with the else and end labels recorded in the ?: node and in
// its separator.
pcodell_t *conditional(int op, pcodell_t *c, pcodell_t *a, pcodell_t *b) {
  sym_t *else_l = named_label("ELSE"), *end_l = named_label("END");
  pcodell_t *else_node = node(I_LABEL), *end_node = node(I_LABEL);
  else_node->data.label.sym = else_l;
  end_node->data.label.sym = end_l;
  // Read left to right, the nesting gives the order of the code: first arm, else label, second
  // arm, end label.
  pcodell_t *sep = node(I_CONDSEP, a, node(I_RIGHT, else_node, b));
  pcodell_t *p = node(op, c, node(I_LEFT, sep, end_node));
  p->data.expr.cond = {else_l, end_l};
  sep->data.expr.cond = {else_l, end_l};
  return p;
}

TEST_F(Gen18Cond, ConditionalValuesWriteBothArmsIntoTheDestination) {
  Reduced w16 = reduce(conditional(I_COND16, c_flag(), cnst(I_CNST16, 0x1234), cnst(I_CNST16, 0x0056)),
                       rv16ram8_NT, D, 0);
  // 0x1234 is stored low byte first as 52 and 18. 0x0056 gives 86 and a zero high byte, which is
  // cleared without going through W.
  EXPECT_EQ(w16.text, cat({kCarry, {"bnc ELSE", "movlw 52", "movwf d, 0", "movlw 18", "movwf d + 1, 0", "bra END",
                                    "label ELSE", "movlw 86", "movwf d, 0", "clrf d + 1, 0", "label END"}}));
  free_list(w16.code);

  Reduced w32 = reduce(conditional(I_COND32, zero_flag(), cnst(I_CNST32, 1), cnst(I_CNST32, 0xFFFFFFFF)),
                       rv32ram16_NT, B, 0);
  // The bank is selected again after ELSE, because bnz gets there without passing the first arm's
  // movlb. Bytes of 0xFF become setf and zero bytes clrf.
  EXPECT_EQ(w32.text, cat({kZero, {"bnz ELSE", "movlb high( bd )", "movlw 1", "movwf bd, 1", "clrf bd + 1, 1",
                                   "clrf bd + 2, 1", "clrf bd + 3, 1", "bra END", "label ELSE", "movlb high( bd )",
                                   "setf bd, 1", "setf bd + 1, 1", "setf bd + 2, 1", "setf bd + 3, 1",
                                   "label END"}}));
  EXPECT_EQ(w32.rules[2], 1457);
  free_list(w32.code);

  Reduced w8 = reduce(conditional(I_COND8, nz_flag(), cnst(I_CNST8, 5), cnst(I_CNST8, 6)), wreg_NT);
  EXPECT_EQ(w8.text, cat({kNonZero, {"bz ELSE", "movlw 5", "bra END", "label ELSE", "movlw 6", "label END"}}));
  free_list(w8.code);
}

TEST_F(Gen18Cond, SeparatorsHandTheSizeOfAnAggregateToBothArms) {
  Records rec;
  at(rec.own, B, 3);
  rec.own.size = 5;
  dest_to_kid(nullptr, 0, REC_LOCATION | REC_SIZE);
  // The second arm is kid 2, as the else label stands between the arms in the tree that
  // conditional() builds.
  dest_to_kid(nullptr, 2, REC_LOCATION | REC_SIZE);
  for (int k : {0, 2}) {
    EXPECT_EQ(kid(k).sym, B);
    EXPECT_EQ(kid(k).offset, 3);
    EXPECT_EQ(kid(k).size, 5);
  }
}

TEST_F(Gen18Cond, OrOfBytesInW) {
  sym_t *plain = variable("p", FAR_RANGE);
  sym_t *vol = variable("v", FAR_RANGE);
  // The qualifier is set on the type object of v, so plain needs a type of its own, or the first
  // expectation below would fail.
  vol->data.var.type->qualifiers |= QUAL_VOLATILE;
  auto lor = [](sym_t *v) {
    pcodell_t *id = node(I_IDRAM16);
    id->data.expr.var.sym = v;
    return node(I_LOR, node(I_TST8, nz_flag()), node(I_TST8, node(I_IND8RAM16, id)));
  };
  pcodell_t *a = lor(plain), *b = lor(vol);
  EXPECT_TRUE(lor_operand_not_volatile(a));
  EXPECT_FALSE(lor_operand_not_volatile(b)) << "a volatile byte is read by its own test";

  Records rec;
  at(rec.kid0, plain, 2);
  rec.kid0.ilist = nullptr;
  // The byte at kid 0's location goes into W. The bank select carries the offset too, since p + 2
  // may lie in another bank than p.
  lor_load(a);
  EXPECT_EQ(texts(rec.own.ilist), (Lines{"movlb high( p + 2 )", "movf p + 2, 0, 1"}));
  free_list(rec.own.ilist);
  rec.kid0.ilist = nullptr;
  lor_or(a);
  EXPECT_EQ(texts(rec.own.ilist), (Lines{"movlb high( p )", "iorwf p, 0, 1"}));
  free_list(rec.own.ilist);
  pcodellFreeTree(a);
  pcodellFreeTree(b);
}

// Only the true label is set. A swap would pass the null false label on as the true one, so the
// action must stop instead.
TEST(Gen18CondDeathTest, ALogicalNotNeedsBothLabels) {
  ensure_codegen_module();
  EXPECT_DEATH(
      {
        Records rec;
        rec.own.logic.true_lbl = named_label("T");
        rec.own.logic.false_lbl = nullptr;
        logic_swap_labels(nullptr);
      },
      "Internal compiler error");
}

} // namespace

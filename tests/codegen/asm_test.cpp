// In-line assembly: mnemonics, operand counts, relocatable operands, second
// words and the return-and-release forms, with the exact messages.
#include <cstring>
#include <deque>

#include "compiler/frontend/ast.h"
#include "compiler/driver/driver.h"
#include "devicedb/devices.h"
#include "tests/codegen/codegen_test.h"

namespace {

// One assembly line: a mnemonic with operands, each a symbol plus a number
// or a bare number.
struct Operand {
  // Null for a bare number; otherwise value is the distance from the symbol.
  sym_t *sym;
  int value;
};

// Builds the linked list that objInlineAssembly reads and owns its nodes and operands, so the list
// is usable only while the block lives. The links are raw addresses into the two containers; those
// in a copy of the block would still lead to the original.
class AsmBlock {
public:
  AsmBlock &inst(const char *mnemonic, std::vector<Operand> operands, long line) {
    hinst_t *i = add(INST_HINST, line);
    // Only the pointer is kept, so the mnemonic must outlive the block.
    i->name = const_cast<char *>(mnemonic);
    // Points at the pointer to fill next: first the instruction's own operand head, then each
    // operand's next. Operands therefore chain in source order, and an empty list leaves the head
    // null.
    hoperand_t **link = &i->operands;
    for (const Operand &o : operands) {
      ops_.push_back(hoperand_t{});
      *link = &ops_.back();
      (*link)->sym = o.sym;
      (*link)->value = o.value;
      link = &(*link)->next;
    }
    return *this;
  }
  AsmBlock &label(sym_t *l, long line) {
    add(LABEL_HINST, line)->label = l;
    return *this;
  }
  hinst_t *items() { return items_.empty() ? nullptr : &items_.front(); }

private:
  // Appends a zeroed node and links the node before it. The reserve holds 32 nodes; a 33rd would
  // move the vector and leave the earlier next pointers dangling, so a longer block needs a larger
  // reserve.
  hinst_t *add(int type, long line) {
    items_.push_back(hinst_t{});
    hinst_t *i = &items_.back();
    i->type = type;
    i->line = line;
    i->file = const_cast<char *>("a.c");
    if (items_.size() > 1)
      items_[items_.size() - 2].next = i;
    return i;
  }
  // Reserved so that the items keep their addresses.
  std::vector<hinst_t> items_ = [] { std::vector<hinst_t> v; v.reserve(32); return v; }();
  // A deque does not move its elements when it grows at the end, so the links to earlier operands
  // hold without a reserve.
  std::deque<hoperand_t> ops_;
};

class AsmTest : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }

  // Converts the block, keeping its messages and the errors it counted.
  ocode_t *convert(AsmBlock &b) {
    // The error counter runs on across tests, so the block's own errors are the difference.
    const unsigned before = get_error_count();
    ocode_t *list = nullptr;
    output = capture_stdout([&] { list = objInlineAssembly(b.items()); });
    errors = get_error_count() - before;
    return list;
  }
  std::string output;
  unsigned errors = 0;
};

// Reads the instruction member of the node's data, so n must be an instruction and not a label.
const inst_t *ins(const ocode_t *n) { return n->data.inst.ins; }

} // namespace

TEST_F(AsmTest, InstructionsLabelsAndSecondWords) {
  sym_t *src = variable("_src", NEAR_RANGE);
  sym_t *dst = variable("_dst", FAR_RANGE);
  sym_t *here = sym_create_symbol("_here", nullptr, NO_LINKAGE, NO_SCLASS);
  AsmBlock b;
  // Mnemonics are given in mixed case and each item has its own line number, rising by one, which
  // the loop at the end relies on. Register number 3 turns addfsr and subfsr into addulnk and
  // subulnk.
  b.label(here, 3)
      .inst("movff", {{src, 0}, {dst, 1}}, 4)
      .inst("ADDFSR", {{nullptr, 3}, {nullptr, 4}}, 5)
      .inst("addfsr", {{nullptr, 2}, {nullptr, 4}}, 6)
      .inst("SubFsr", {{nullptr, 3}, {nullptr, 4}}, 7)
      .inst("call", {{nullptr, 0x400}, {nullptr, 0}}, 8)
      .inst("lfsr", {{nullptr, 0}, {nullptr, 0x123}}, 9)
      .inst("movwf", {{src, 2}, {nullptr, 0}}, 10)
      .inst("callw", {}, 11);
  ocode_t *list = convert(b);
  EXPECT_EQ(errors, 0u);
  EXPECT_EQ(output, "");
  EXPECT_EQ(texts(list), (std::vector<std::string>{"label _here", "movff _src, _dst + 1", "word2 _dst + 1",
                                                    "addulnk 4", "addfsr 2, 4", "subulnk 4", "call 1024, 0",
                                                    "word2 2", "lfsr 0, 1", "word2 35", "movwf _src + 2, 0",
                                                    "callw"}));
  const ocode_t *movff = list->next;
  // Each word of movff carries a relocation for its own operand. The destination is also printed
  // with the first word, where its type of -1 shows that nothing is to be relocated there.
  EXPECT_EQ(ins(movff)->operand[0].reloc_type, RELOCT_FF1);
  EXPECT_EQ(ins(movff)->operand[1].type, SYMBOL_OP);
  EXPECT_EQ(ins(movff)->operand[1].reloc_type, -1);
  EXPECT_EQ(ins(movff->next)->operand[0].reloc_type, RELOCT_FF2);
  // Five steps on, past the second word of movff, addulnk, addfsr and subulnk.
  const ocode_t *call = movff->next->next->next->next->next;
  // The literal is held in words though printed in bytes: 0x400 is kept as 0x200, and the second
  // word takes what lies above its low 8 bits, 2.
  EXPECT_EQ(long{ins(call)->operand[0].data.literal}, 0x200);
  EXPECT_EQ(long{ins(call->next)->operand[0].data.literal}, 2);
  // The value of lfsr is split as well: 0x123 leaves 1 in the first word and 0x23, printed as 35,
  // in the second.
  EXPECT_EQ(long{ins(call->next->next)->operand[1].data.literal}, 1);
  EXPECT_EQ(long{ins(call->next->next->next)->operand[0].data.literal}, 0x23);
  for (const ocode_t *n = list->next; n != nullptr; n = n->next) {
    EXPECT_EQ(ins(n)->is_asm, 1);
    // A second word bears the line of its first word; any other instruction here is one line below
    // the node before it.
    EXPECT_EQ(n->line, n->prev->line + (ins(n)->opcode == WORD2 ? 0 : 1));
  }
  free_list(list);
}

TEST_F(AsmTest, RejectedLinesAndTheirMessages) {
  sym_t *x = variable("_x", NEAR_RANGE);
  sym_t *y = variable("_y", NEAR_RANGE);
  const std::string device = devicedb::getDvsProcName(GetProcessor());
  struct Row {
    const char *mnemonic;
    std::vector<Operand> operands;
    const char *message; // empty: accepted without a message
    std::vector<std::string> code;
  } rows[] = {
      {"return", {{x, 0}}, "Error [1250] 'return' operand one must be a literal", {"return 0"}},
      // Both are refused and both become 0; the record stays.
      {"movss", {{x, 0}, {y, 0}}, "Error [1250] 'movss' operand two must be a literal", {"movss 0, 0", "word2 0"}},
      {"nop", {{nullptr, 1}}, "Error [1251] 'nop' operand count mismatch", {}},
      {"movwf", {{x, 0}}, "Error [1251] 'movwf' operand count mismatch", {}},
      {"movlw", {}, "Error [1251] 'movlw' operand count mismatch", {}},
      {"frob", {{nullptr, 1}}, nullptr, {}},
      {"addfsr", {{x, 0}, {nullptr, 1}}, "Error [1250] 'addfsr' operand one must be a literal", {"addfsr 0, 1"}},
  };
  for (Row &r : rows) {
    SCOPED_TRACE(r.mnemonic);
    AsmBlock b;
    b.inst(r.mnemonic, r.operands, 21);
    ocode_t *list = convert(b);
    // A null message stands for the invalid-opcode text, which names the device and so has to be
    // put together at run time.
    std::string message = r.message != nullptr ? r.message
                                               : "Error [1252] invalid opcode 'frob' detected for processor '" +
                                                     device + "'";
    // Sought from the colon before the line number up to the newline, so the text in front does
    // not matter but the message must be whole.
    EXPECT_NE(output.find(":21:" + message + "\n"), std::string::npos) << output;
    // Not exactly one, because the movss row has both of its operands refused.
    EXPECT_GE(errors, 1u);
    // A refused operand keeps its instruction, with 0 in its place. A wrong operand count or an
    // unknown mnemonic gives no code at all: the list is null, which texts and free_list both
    // accept.
    EXPECT_EQ(texts(list), r.code);
    free_list(list);
  }
}

TEST_F(AsmTest, MovssWithSymbolsNamesBothOperands) {
  sym_t *x = variable("_x", NEAR_RANGE);
  AsmBlock b;
  // Operand one is a literal here, so operand two alone is refused and the error count can be
  // checked exactly.
  b.inst("movss", {{nullptr, 1}, {x, 0}}, 30).inst("movlw", {{nullptr, 9}}, 31);
  ocode_t *list = convert(b);
  // The second word of MOVSS takes no relocation, so operand two is refused;
  // the rest of the block still assembles.
  EXPECT_NE(output.find(":30:Error [1250] 'movss' operand two must be a literal"), std::string::npos) << output;
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"movss 1, 0", "word2 0", "movlw 9"}));
  free_list(list);
}

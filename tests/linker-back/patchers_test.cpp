// The patchers of the five cores, one relocation at a time, on a linker set
// up by hand: the fields, the built bank and page selections, the range and
// alignment checks with their messages, and the stack-analysis records.
#include "back_test_util.h"

#include "linker/stack_report.h"

#include <cstring>

using namespace backtest;
using namespace devicedb;

namespace {

// One linker, one object and eight zero words of code, enough to apply single relocations without
// a link. Patches add up in the data, so a test can fill several words in turn or patch the same
// word again. The device is 0 where the test does not depend on it.
struct Patch {
  Linker linker;
  Coff coff;
  Data data = words({0, 0, 0, 0, 0, 0, 0, 0});
  std::string message;

  explicit Patch(int set, uint32_t device = 0) {
    linker.cInstructionSet = static_cast<uint32_t>(set);
    linker.cProcessor = device;
    coff.cFileName = "a.o";
    // Section 1 is code and section 2 is data. A test picks between them by the section number of
    // its symbol.
    coff.cScnNum[1] = ".code";
    coff.cScnNum[2] = ".data";
    linker.cScnType[".code"] = Coff::code;
    linker.cScnType[".data"] = Coff::udata;
    // Index 0 is taken by an entry of its own, so symbol() never returns 0. A stack relocation
    // with index 0 has a meaning of its own, as the stack-analysis test shows.
    syment none;
    Coff::setName(none, coff.cStrTab, "zero");
    coff.cSymTab.push_back(none);
  }

  // A symbol `name` of section number `scnum` with `value`; its index.
  uint32_t symbol(const std::string &name, uint32_t value, int16_t scnum = 1) {
    syment s;
    if (name.size() > 8)
      coff.cStrTab[Linker::nextStringOffset(coff.cStrTab)] = name;
    Coff::setName(s, coff.cStrTab, name);
    s.n_value = value;
    s.n_scnum = scnum;
    s.n_sclass = C_EXT;
    coff.cSymTab.push_back(s);
    return static_cast<uint32_t>(coff.cSymTab.size() - 1);
  }

  // Adds a new symbol for each call and patches the data at vaddr. The parameter start is the
  // address of the section, so the instruction's own address is start + vaddr. The message is
  // cleared first, so what a test reads afterwards belongs to this call.
  bool apply(uint16_t type, uint32_t value, uint32_t vaddr = 0, uint32_t start = 0,
             int16_t addend = 0, const std::string &name = "target", int16_t scnum = 1) {
    reloc r;
    r.r_vaddr = vaddr;
    r.r_symndx = symbol(name, value, scnum);
    r.r_offset = addend;
    r.r_type = type;
    message.clear();
    return linker.doPatch(coff, start, data, r, coff.cSymTab, coff.cStrTab, message);
  }
};

TEST(BitField, InsertsOnlyTheFieldAndKeepsTheOpcode) {
  Data data = words({0xFFFF, 0x0000});
  // The last three numbers are the first bit taken from the value, the first bit of the field and
  // its width. Here the 5 goes into bits 4 to 7, and 0xFFFF becomes 0xFF5F; the next call takes
  // the upper half of its value.
  Linker::patch(data, 0, 0x00000005, 0, 4, 4);
  EXPECT_EQ(word(data, 0), 0xFF5F);
  Linker::patch(data, 2, 0xABCD0000, 16, 0, 16);
  EXPECT_EQ(word(data, 2), 0xABCD);
  // A field past the end of the raw data is cut, never written beyond it.
  Data one(1);
  Linker::patch(one, 0, 0xFFFF, 0, 0, 16);
  EXPECT_EQ(static_cast<unsigned char>(one.bytes()[0]), 0xFF);
}

// Program addresses count bytes on this core and the field counts words: 0x1234 / 2 = 0x91A, whose
// low byte 0x1A goes into the first word and whose upper part 0x009 goes into the second. An odd
// address has no word address and is refused.
TEST(OstraPatcher, CallAndGotoTakeWordAddresses) {
  Patch p(_Ostra);
  ASSERT_TRUE(p.apply(RELOCT_CALL, 0x1234));
  EXPECT_EQ(word(p.data, 0) & 0xFF, 0x1A);
  ASSERT_TRUE(p.apply(RELOCT_CALL2, 0x1234, 2));
  EXPECT_EQ(word(p.data, 2) & 0xFFF, 0x009);
  EXPECT_FALSE(p.apply(RELOCT_GOTO, 0x1235, 0, 0, 0, "odd"));
  EXPECT_EQ(p.message, "Symbol 'odd' is not word-aligned.\n"
                       "It can not be used as the target of a call or goto instruction.");
}

// The field is the distance in words from the next instruction, (distance - 2) / 2. For BRA, 2048
// gives 1023, the largest value of 11 signed bits, and -2046 gives -1024, the smallest. The
// conditional branch has 8 bits, so its limits are 127 at a distance of 256 and -128 at -254.
TEST(OstraPatcher, RelativeBranchRanges) {
  struct Case {
    uint16_t type;
    int32_t distance;
    bool ok;
    uint16_t field;
  } cases[] = {
      {RELOCT_BRA, 2048, true, 0x3FF},     {RELOCT_BRA, 2050, false, 0},
      {RELOCT_BRA, -2046, true, 0x400},    {RELOCT_BRA, -2048, false, 0},
      {RELOCT_CONDBRA, 256, true, 0x7F},   {RELOCT_CONDBRA, -256, false, 0},
      {RELOCT_CONDBRA, -254, true, 0x80},  {RELOCT_BRA, 2, true, 0},
  };
  for (const Case &c : cases) {
    Patch p(_Ostra);
    // A section this far up keeps the targets of backward branches above zero.
    const uint32_t start = 0x4000;
    bool ok = p.apply(c.type, static_cast<uint32_t>(start + 4 + c.distance), 4, start, 0, "lbl");
    EXPECT_EQ(ok, c.ok) << c.distance;
    if (ok) {
      uint16_t mask = c.type == RELOCT_BRA ? 0x7FF : 0xFF;
      EXPECT_EQ(word(p.data, 4) & mask, c.field) << c.distance;
    } else {
      EXPECT_EQ(p.message, "Symbol 'lbl' out of range of relative branch instruction.");
    }
  }
  Patch odd(_Ostra);
  // The target is odd but near, so it is the alignment check that must answer. Its text has
  // "cannot" where that of call and goto has "can not", and both are compared letter for letter.
  EXPECT_FALSE(odd.apply(RELOCT_BRA, 0x4003, 0, 0x4000, 0, "lbl"));
  EXPECT_EQ(odd.message, "Symbol 'lbl' is not word-aligned.\n"
                         "It cannot be used as the target of a call or goto instruction.");
}

// Bit 8 is cleared for an address inside an access bank and set for one outside. Both ends of the
// bank count as inside, hence the checks at 0x00, 0x5F and 0x60, and starting from 0xFFFF and
// 0x0000 shows that the other bits stay.
TEST(OstraPatcher, AccessBitFollowsTheAccessBanks) {
  Patch p(_Ostra);
  p.linker.cAccessBanks.emplace_back("acc", 0x00, 0x5F, ram, false, false, false, "", "", 0);
  p.data = words({0xFFFF, 0x0000});
  ASSERT_TRUE(p.apply(RELOCT_ACCESS, 0x5F));
  EXPECT_EQ(word(p.data, 0), 0xFEFF);
  ASSERT_TRUE(p.apply(RELOCT_ACCESS, 0x60, 2));
  EXPECT_EQ(word(p.data, 2), 0x0100);
  ASSERT_TRUE(p.apply(RELOCT_ACCESS, 0x00, 0));
  EXPECT_EQ(word(p.data, 0), 0xFEFF);
}

TEST(OstraPatcher, MovffDestinationsAndOtherFields) {
  Patch p(_Ostra);
  EXPECT_FALSE(p.apply(RELOCT_FF2, 0xFFE));
  EXPECT_EQ(p.message, "TOSH cannot be used as the destination of a MOVFF or MOVSF instruction.");
  EXPECT_FALSE(p.apply(RELOCT_FF2, 0xFF9));
  EXPECT_EQ(p.message, "PCL cannot be used as the destination of a MOVFF or MOVSF instruction.");
  // The register refused as a destination is accepted as a source.
  ASSERT_TRUE(p.apply(RELOCT_FF1, 0xFFE));
  EXPECT_EQ(word(p.data, 0) & 0xFFF, 0xFFE);
  ASSERT_TRUE(p.apply(RELOCT_UPPER, 0x123456, 2));
  EXPECT_EQ(word(p.data, 2) & 0xFF, 0x12);
  // The twelve-bit address is split over two words: the upper four bits, 0xA, go with the first
  // type and the low byte, 0xBC, with the second.
  ASSERT_TRUE(p.apply(RELOCT_LFSR1, 0xABC, 4));
  ASSERT_TRUE(p.apply(RELOCT_LFSR2, 0xABC, 6));
  EXPECT_EQ(word(p.data, 4) & 0xF, 0xA);
  EXPECT_EQ(word(p.data, 6) & 0xFF, 0xBC);
  ASSERT_TRUE(p.apply(RELOCT_HIGH, 0x1234, 8 - 2, 0, 1));
  EXPECT_EQ(word(p.data, 6) & 0xFF, 0x12);
}

TEST(OstraPatcher, SectionSizesAndEnds) {
  Patch p(_Ostra);
  // Sizes are stored here without the dot that the symbol names carry, so the patcher has to drop
  // it for the lookup. The end is the last address within the section: 0x300 + 0x20 - 1 = 0x31F,
  // split into 0x1F and 0x03.
  p.linker.cScnSize["bss1"] = 0x20;
  p.linker.cScnSize["big"] = 0x120;
  ASSERT_TRUE(p.apply(RELOCT_SCNEND_LOW, 0x300, 0, 0, 0, ".bss1"));
  EXPECT_EQ(word(p.data, 0) & 0xFF, 0x1F);
  ASSERT_TRUE(p.apply(RELOCT_SCNEND_HIGH, 0x300, 2, 0, 0, ".bss1"));
  EXPECT_EQ(word(p.data, 2) & 0xFF, 0x03);
  ASSERT_TRUE(p.apply(RELOCT_SCNSZ_HIGH, 0, 4, 0, 0, ".big"));
  EXPECT_EQ(word(p.data, 4) & 0xFF, 0x01);
  // The addend counts too: 0x120 + 2 = 0x122, with the low byte 0x22.
  ASSERT_TRUE(p.apply(RELOCT_SCNSZ_LOW, 0, 6, 0, 2, ".big"));
  EXPECT_EQ(word(p.data, 6) & 0xFF, 0x22);
  EXPECT_FALSE(p.apply(RELOCT_SCNSZ_LOW, 0, 0, 0, 0, "plain"));
}

TEST(OstraPatcher, UnsupportedTypesAndBadInput) {
  for (uint16_t type : {0, 5, 7, 11, 12, 23, 24, 33, 34, 39}) {
    Patch p(_Ostra);
    EXPECT_FALSE(p.apply(type, 0)) << type;
    EXPECT_EQ(p.message, "unsupported relocation type.");
  }
  Patch p(_Ostra);
  // The data is 16 bytes long, so offset 16 is the first one outside it.
  EXPECT_FALSE(p.apply(RELOCT_LOW, 0, 16));
  EXPECT_NE(p.message.find("outside the section"), std::string::npos);
}

TEST(OstraPatcher, StackAnalysisRecords) {
  stackAnalysisList().clear();
  Patch p(_Ostra);
  p.linker.cLineAtAddr[0x104] = 37;
  p.linker.cLineAtAddr[0x200] = 50;
  p.linker.cSymbolAtAddr[0x100] = "_main";
  Data before = p.data;
  reloc adj;
  adj.r_vaddr = 2;
  // Symbol index 0 turns a call record into a stack adjustment by the addend. It is built by hand
  // because apply() makes a new symbol with a higher index.
  adj.r_symndx = 0;
  adj.r_offset = -3;
  adj.r_type = RELOCT_STK_CALL;
  ASSERT_TRUE(p.linker.doPatch(p.coff, 0x100, p.data, adj, p.coff.cSymTab, p.coff.cStrTab,
                               p.message));
  ASSERT_TRUE(p.apply(RELOCT_STK_CALL, 0x300, 4, 0x100, -2, "_foo"));
  ASSERT_TRUE(p.apply(RELOCT_STK_BF, 0, 0, 0x100));
  ASSERT_TRUE(p.apply(RELOCT_STK_BRANCH, 0x200, 6, 0x100, 4, "L1"));
  ASSERT_TRUE(p.apply(RELOCT_STK_EF, 0, 8 - 2, 0x100));
  EXPECT_EQ(std::memcmp(before.bytes(), p.data.bytes(), before.size()), 0);
  const auto &list = stackAnalysisList();
  // Five relocations give six records, because a branch also adds a .label at its target, with the
  // line of that target. The branch's addend of 4 is not added to the target.
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[0].directive, ".stkadj");
  EXPECT_EQ(list[0].adjustment, -3);
  EXPECT_EQ(list[0].address, 0x102u);
  EXPECT_EQ(list[1].directive, ".call");
  EXPECT_EQ(list[1].calleeName, "_foo");
  EXPECT_EQ(list[1].lineNumber, 37u);
  EXPECT_EQ(list[1].adjustment, -2);
  EXPECT_EQ(list[2].directive, ".bf");
  EXPECT_EQ(list[2].functionName, "_main");
  EXPECT_EQ(list[2].visibility, "visibility");
  EXPECT_EQ(list[2].fileName, "a.o");
  EXPECT_EQ(list[3].directive, ".branch");
  EXPECT_EQ(list[3].target, 0x200u);
  EXPECT_EQ(list[4].directive, ".label");
  EXPECT_EQ(list[4].address, 0x200u);
  EXPECT_EQ(list[4].lineNumber, 50u);
  EXPECT_EQ(list[5].directive, ".ef");
  stackAnalysisList().clear();
}

// The bank is in address bits 7 and 8, which are copied into bits 5 and 6 of register 3 by one set
// or clear instruction each. 0x1A0 has both bits set; 0x0A0 has just bit 7, so the second
// instruction clears. With two banks one instruction is enough, and with one bank nothing is
// written.
TEST(CembPatcher, BankSelectionByDeviceBanks) {
  uint32_t four = deviceWithBanks(_Cemb, 4), two = deviceWithBanks(_Cemb, 2),
           one = deviceWithBanks(_Cemb, 1);
  ASSERT_TRUE(four && two && one);
  Patch p(_Cemb, four);
  ASSERT_TRUE(p.apply(RELOCT_BANKSEL, 0x1A0));
  EXPECT_EQ(word(p.data, 0), 0x1683);
  EXPECT_EQ(word(p.data, 2), 0x1703);
  ASSERT_TRUE(p.apply(RELOCT_BANKSEL, 0x0A0));
  EXPECT_EQ(word(p.data, 0), 0x1683);
  EXPECT_EQ(word(p.data, 2), 0x1303);
  Patch q(_Cemb, two);
  ASSERT_TRUE(q.apply(RELOCT_BANKSEL, 0x1A0));
  EXPECT_EQ(word(q.data, 0), 0x1683);
  EXPECT_EQ(word(q.data, 2), 0);
  Patch r(_Cemb, one);
  ASSERT_TRUE(r.apply(RELOCT_BANKSEL, 0x1A0));
  EXPECT_EQ(word(r.data, 0), 0);
  ASSERT_TRUE(p.apply(RELOCT_IBANKSEL, 0x1A0, 4));
  // Indirect access needs just address bit 8, so a single instruction sets bit 7 of register 3.
  EXPECT_EQ(word(p.data, 4), 0x1783);
}

TEST(CembPatcher, PageSelection) {
  uint32_t four = deviceWithPages(_Cemb, 4);
  ASSERT_TRUE(four);
  Patch p(_Cemb, four);
  ASSERT_TRUE(p.apply(RELOCT_PAGESEL, 0x1234));
  // The expected words are built with the device library's encoder: load the high byte of the
  // address, 0x12, then store it in register 10.
  uint16_t movlw = 0, movwf = 0;
  setInstType(&movlw, MOVLW, _Cemb);
  setOperandOne(&movlw, 0x12, _Cemb);
  setInstType(&movwf, MOVWF, _Cemb);
  setOperandOne(&movwf, 10, _Cemb);
  EXPECT_EQ(word(p.data, 0), movlw);
  EXPECT_EQ(word(p.data, 2), movwf);
  // The other form sets single bits of register 10 from address bits 11 and 12, both of which are
  // set in 0x1800.
  ASSERT_TRUE(p.apply(RELOCT_PAGESEL_BITS, 0x1800, 4));
  EXPECT_EQ(word(p.data, 4), 0x158A); // BSF 10,3
  EXPECT_EQ(word(p.data, 6), 0x160A); // BSF 10,4
  // Calls on this core take the address as it is, without halving it.
  ASSERT_TRUE(p.apply(RELOCT_CALL, 0x7FF, 0));
  EXPECT_EQ(word(p.data, 0) & 0x7FF, 0x7FF);
  EXPECT_FALSE(p.apply(RELOCT_STK_CALL, 0));
  EXPECT_EQ(p.message, "unsupported relocation type.");
}

TEST(BrixPatcher, BankPageAndTris) {
  uint32_t oneBank = deviceWithBanks(_Brix, 1);
  ASSERT_TRUE(oneBank);
  Patch p(_Brix, oneBank);
  // Address bits 5 and 6 go to the same bits of register 4. In 0x50 bit 5 is clear and bit 6 is
  // set, so a clear comes first and then a set. Both are written even though the device is found
  // as one with a single bank.
  ASSERT_TRUE(p.apply(RELOCT_BANKSEL, 0x50));
  EXPECT_EQ(word(p.data, 0), bitInstructionFor(_Brix, false, 4, 5));
  EXPECT_EQ(word(p.data, 2), bitInstructionFor(_Brix, true, 4, 6));
  EXPECT_FALSE(p.apply(RELOCT_TRIS_4BIT, 10));
  EXPECT_EQ(p.message, "TRIS argument is out of range (0x0000000a not between 0x05 and 0x09)");
  p.data = words({0xFFF0});
  ASSERT_TRUE(p.apply(RELOCT_TRIS_4BIT, 9));
  EXPECT_EQ(word(p.data, 0), 0xFFF9);
  EXPECT_FALSE(p.apply(RELOCT_STK_BF, 0));
}

// RELOCT_TRIS puts the register into the 3-bit field of TRIS on every core
// that has the instruction; the opcode bits stay.
TEST(TrisRegister, PatchedOnTheCoresWithTris) {
  for (int set : {_Cemb, _Ebbit, _Brix}) {
    uint16_t tris = 0;
    setInstType(&tris, TRIS, set);
    Patch p(set);
    p.data = words({tris, tris});
    ASSERT_TRUE(p.apply(RELOCT_TRIS, 6)) << set << p.message;
    EXPECT_EQ(word(p.data, 0), tris | 6) << set;
    // Just the low three bits of the value are used: 0xFD & 7 is 5.
    ASSERT_TRUE(p.apply(RELOCT_TRIS, 0xFD, 2)) << set;
    EXPECT_EQ(word(p.data, 2), tris | 5) << set;
  }
  for (int set : {_Doru, _Ostra}) {
    Patch p(set);
    EXPECT_FALSE(p.apply(RELOCT_TRIS, 6)) << set;
    EXPECT_EQ(p.message, "unsupported relocation type.") << set;
  }
}

// General-purpose registers are reached through MOVLR and special-function registers through
// MOVLB, so the patcher has to ask the device data which kind an address is. Asking for at least
// three banks makes sure that bank 2 exists.
TEST(DoruPatcher, BankSelectionByRegisterKind) {
  uint32_t device = findDevice(_Doru, [](int d) { return getNumberOfBanks(d) >= 3; });
  ASSERT_TRUE(device);
  // A general-purpose register of bank 2 and a special-function register.
  uint32_t gpr = 0, sfr = 0;
  bool haveGpr = false, haveSfr = false;
  // Looks for the first register of each kind in bank 2 and stops once it has both. The general
  // one is required; the check for the special one is left out on a device without it.
  for (uint32_t a = 0; a < 0x10000 && !(haveGpr && haveSfr); ++a) {
    if (getDataBankNumber(static_cast<int>(device), a) != 2)
      continue;
    if (isGpr(static_cast<int>(device), a) && !haveGpr)
      gpr = a, haveGpr = true;
    if (!isGpr(static_cast<int>(device), a) && !haveSfr)
      sfr = a, haveSfr = true;
  }
  ASSERT_TRUE(haveGpr);
  Patch p(_Doru, device);
  ASSERT_TRUE(p.apply(RELOCT_BANKSEL, gpr));
  uint16_t movlr = 0;
  setInstType(&movlr, MOVLR, _Doru);
  setOperandOne(&movlr, 2, _Doru);
  EXPECT_EQ(word(p.data, 0), movlr);
  if (haveSfr) {
    ASSERT_TRUE(p.apply(RELOCT_BANKSEL, sfr));
    uint16_t movlb = 0;
    setInstType(&movlb, MOVLB, _Doru);
    setOperandOne(&movlb, 2, _Doru);
    EXPECT_EQ(word(p.data, 0), movlb);
  }
  p.data = words({0});
  ASSERT_TRUE(p.apply(RELOCT_MOVLR, gpr));
  // This type puts the bank into bits 4 to 7, so bank 2 gives 0x20.
  EXPECT_EQ(word(p.data, 0), 0x0020);
  ASSERT_TRUE(p.apply(RELOCT_CALL, 0x1FFF));
  EXPECT_EQ(word(p.data, 0) & 0x1FFF, 0x1FFF);
}

TEST(EbbitPatcher, ProgramMemoryFlagAndRelativeBranch) {
  Patch p(_Ebbit, deviceWithBanks(_Ebbit, 32));
  // Bit 7 of the high byte marks program memory, so 0x01 becomes 0x81 for a symbol of the code
  // section. A data symbol and one with section number 0 keep 0x01.
  ASSERT_TRUE(p.apply(RELOCT_HIGH, 0x0123, 0, 0, 0, "code_lbl", 1));
  EXPECT_EQ(word(p.data, 0) & 0xFF, 0x81);
  ASSERT_TRUE(p.apply(RELOCT_HIGH, 0x0123, 2, 0, 0, "data_var", 2));
  EXPECT_EQ(word(p.data, 2) & 0xFF, 0x01);
  ASSERT_TRUE(p.apply(RELOCT_HIGH, 0x0123, 4, 0, 0, "ext_ref", 0));
  EXPECT_EQ(word(p.data, 4) & 0xFF, 0x01);

  Patch b(_Ebbit);
  // Addresses count words here, and the distance runs from the next instruction: 0x200 - 0x101 =
  // 0xFF is the largest value of nine signed bits, and 0x001 - 0x101 = -0x100 is the smallest,
  // stored as 0x100.
  ASSERT_TRUE(b.apply(RELOCT_BRA, 0x200, 0, 0x100));
  EXPECT_EQ(word(b.data, 0) & 0x1FF, 0xFF);
  EXPECT_FALSE(b.apply(RELOCT_BRA, 0x201, 0, 0x100, 0, "far"));
  EXPECT_EQ(b.message, "Symbol 'far' out of range of relative branch instruction.");
  ASSERT_TRUE(b.apply(RELOCT_BRA, 0x001, 0, 0x100));
  EXPECT_EQ(word(b.data, 0) & 0x1FF, 0x100);
}

TEST(EbbitPatcher, IndirectBankSelectionOn32Banks) {
  uint32_t device = deviceWithBanks(_Ebbit, 32);
  ASSERT_TRUE(device);
  Patch p(_Ebbit, device);
  // The high byte 0x0B is 1011 in binary, and its four bits go one by one into bits 0 to 3 of
  // register 5: set, set, clear, set. That takes four instructions, the whole of the eight bytes
  // from offset 0.
  ASSERT_TRUE(p.apply(RELOCT_IBANKSEL, 0x0B45));
  EXPECT_EQ(word(p.data, 0), bitInstructionFor(_Ebbit, true, 5, 0));
  EXPECT_EQ(word(p.data, 2), bitInstructionFor(_Ebbit, true, 5, 1));
  EXPECT_EQ(word(p.data, 4), bitInstructionFor(_Ebbit, false, 5, 2));
  EXPECT_EQ(word(p.data, 6), bitInstructionFor(_Ebbit, true, 5, 3));
  ASSERT_TRUE(p.apply(RELOCT_MOVLB, 0x0B45));
  // The direct bank is the address divided by 128: 0x0B45 gives 0x16.
  EXPECT_EQ(word(p.data, 0) & 0x1F, 0x16);
}

// With pages of 512 locations the lower half is where bit 8 of the address is 0. 0x0FF, 0x200 and
// 0x2FF meet this, while 0x100 and 0x300 do not.
TEST(VerifyRelocations, TwelveBitCallsReachTheLowerHalfOfAPage) {
  uint32_t device = findDevice(_Brix, [](int d) { return getLocationsPerPage(d) == 512; });
  ASSERT_TRUE(device);
  for (auto [target, ok] : {std::pair{0x0FFu, true}, {0x200u, true}, {0x2FFu, true},
                            {0x100u, false}, {0x300u, false}}) {
    Linker linker;
    linker.cInstructionSet = _Brix;
    linker.cProcessor = device;
    auto *coff = new Coff;
    linker.cCoff.push_back(coff);
    coff->cFileName = "m.o";
    coff->cScnNum[1] = ".code";
    syment s;
    Coff::setName(s, coff->cStrTab, "callee");
    s.n_value = target;
    coff->cSymTab.push_back(s);
    // Symbol index 0 is the callee just added.
    coff->cReloc[".code"].push_back(reloc{0, 0, 0, RELOCT_CALL});
    std::string message;
    EXPECT_EQ(linker.verifyRelocations(message), ok) << target;
    if (!ok) {
      EXPECT_EQ(message, "file 'm.o', section '.code', performs a call to \n symbol 'callee' "
                         "which is not in the lower half of a page.");
    }
    // The same objects are checked again as another core, which has no such limit, so the targets
    // refused above must pass too.
    linker.cInstructionSet = _Cemb;
    EXPECT_TRUE(linker.verifyRelocations(message));
  }
}

} // namespace

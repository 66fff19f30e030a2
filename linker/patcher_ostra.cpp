// The patcher of the Ostra core (byte-addressed program memory): its fields
// are encoded here; the stack-analysis relocations become records.
#include "linker/linker.h"
#include "linker/stack_report.h"

#include "devicedb/instset.h"

using namespace devicedb;

namespace {
struct Field {
  uint16_t source, dest, width;
};

// Fields of the types that write the value (or a value made from it).
const std::map<uint16_t, Field> kOstraFields = {
    {RELOCT_CALL, {1, 0, 8}},         {RELOCT_GOTO, {1, 0, 8}},
    {RELOCT_HIGH, {8, 0, 8}},         {RELOCT_LOW, {0, 0, 8}},
    {RELOCT_BANKSEL, {8, 0, 8}},      {RELOCT_ALL, {0, 0, 16}},
    {RELOCT_IBANKSEL, {8, 0, 8}},     {RELOCT_F, {0, 0, 8}},
    {RELOCT_MOVLB, {8, 0, 8}},        {RELOCT_CALL2, {9, 0, 12}},
    {RELOCT_FF1, {0, 0, 12}},         {RELOCT_FF2, {0, 0, 12}},
    {RELOCT_LFSR1, {8, 0, 4}},        {RELOCT_LFSR2, {0, 0, 8}},
    {RELOCT_BRA, {1, 0, 11}},         {RELOCT_CONDBRA, {1, 0, 8}},
    {RELOCT_UPPER, {16, 0, 8}},       {RELOCT_ACCESS, {0, 8, 1}},
    {RELOCT_SCNSZ_LOW, {0, 0, 8}},    {RELOCT_SCNSZ_HIGH, {8, 0, 8}},
    {RELOCT_SCNSZ_UPPER, {16, 0, 8}}, {RELOCT_SCNEND_LOW, {0, 0, 8}},
    {RELOCT_SCNEND_HIGH, {8, 0, 8}},  {RELOCT_SCNEND_UPPER, {16, 0, 8}},
    {RELOCT_SCNEND_LFSR1, {8, 0, 4}}, {RELOCT_SCNEND_LFSR2, {0, 0, 8}},
};

// Returns 0 when no source line is recorded for exactly this address.
uint32_t lineAt(const std::map<uint32_t, uint16_t> &lines, uint32_t address) {
  auto it = lines.find(address);
  return it == lines.end() ? 0 : it->second;
}
} // namespace

// Works in two stages. Stack-analysis types append their records and return without touching
// `data`. The other types look up their field, check or replace `value` in the second switch, and
// meet in the single patch call at the end.
bool Linker::doPatchOstra(Coff &coff, uint32_t start, Data &data, const reloc &r,
                          Coff::SymTab &symTab, const Coff::StrTab &strTab,
                          std::string &message) {
  const syment &symbol = symTab[r.r_symndx];
  std::string name = Coff::getName(symbol, strTab);
  // A leading dot marks a symbol that stands for a section; the rest of the name is the key into
  // cScnSize for the size and end types.
  bool sectionForm = name.starts_with(".");
  std::string section = sectionForm ? name.substr(1) : std::string();
  const uint32_t addend = static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
  uint32_t value = symbol.n_value + addend;
  const uint32_t address = start + r.r_vaddr;

  switch (r.r_type) {
  case RELOCT_STK_CALL: {
    DirectiveLst d;
    d.address = address;
    d.lineNumber = lineAt(cLineAtAddr, address);
    d.adjustment = r.r_offset;
    // Symbol index 0 means a plain stack adjustment rather than a call. The adjustment comes from
    // r_offset in both forms, so calleeAddress is the symbol value without the addend.
    if (r.r_symndx != 0) {
      d.directive = ".call";
      d.kind = 6;
      d.calleeName = name;
      // Relocated, or resolved to its definition's value.
      d.calleeKnown = true;
      d.calleeAddress = symbol.n_value;
    } else {
      d.directive = ".stkadj";
      d.kind = 4;
    }
    appendDirective(d);
    return true;
  }
  case RELOCT_STK_EF: {
    DirectiveLst d;
    d.directive = ".ef";
    d.address = address;
    d.lineNumber = lineAt(cLineAtAddr, address);
    d.kind = 7;
    appendDirective(d);
    return true;
  }
  case RELOCT_STK_BF: {
    DirectiveLst d;
    d.directive = ".bf";
    d.address = address;
    d.lineNumber = lineAt(cLineAtAddr, address);
    d.kind = 2;
    d.fileName = coff.cFileName;
    auto fn = cSymbolAtAddr.find(static_cast<int32_t>(address));
    // The name is empty unless a symbol sits at exactly this address.
    d.functionName = fn == cSymbolAtAddr.end() ? std::string() : fn->second;
    d.visibility = "visibility";
    appendDirective(d);
    return true;
  }
  case RELOCT_STK_BRANCH: {
    // One relocation yields two records: the branch at its own address and a label at the address
    // it jumps to. Both carry the same target.
    DirectiveLst branch;
    branch.directive = ".branch";
    branch.address = address;
    branch.lineNumber = lineAt(cLineAtAddr, address);
    branch.kind = 5;
    branch.target = symbol.n_value;
    appendDirective(branch);
    DirectiveLst label;
    label.directive = ".label";
    label.address = symbol.n_value;
    label.lineNumber = lineAt(cLineAtAddr, symbol.n_value);
    label.kind = 3;
    label.target = symbol.n_value;
    appendDirective(label);
    return true;
  }
  default:
    break;
  }

  // Looked up before the checks below, so a type without a field is refused before `value` is
  // examined.
  auto field = kOstraFields.find(r.r_type);
  if (field == kOstraFields.end()) {
    message = "unsupported relocation type.";
    return false;
  }
  switch (r.r_type) {
  case RELOCT_CALL:
  case RELOCT_GOTO:
    // The field starts at bit 1, so an odd target would lose its lowest bit unnoticed. For
    // 0x12346, CALL stores 0xA3 and CALL2, starting at bit 9, stores 0x91.
    if (value & 1) {
      message = "Symbol '" + name + "' is not word-aligned.\n" +
                "It can not be used as the target of a call or goto instruction.";
      return false;
    }
    break;
  case RELOCT_FF2:
    // These four registers are refused only as a destination; RELOCT_FF1 takes the same addresses
    // without a check.
    if (value == 0xFFF || value == 0xFFE || value == 0xFFD || value == 0xFF9) {
      const char *reg = value == 0xFFF   ? "TOSU"
                        : value == 0xFFE ? "TOSH"
                        : value == 0xFFD ? "TOSL"
                                         : "PCL";
      message = std::string(reg) +
                " cannot be used as the destination of a MOVFF or MOVSF instruction.";
      return false;
    }
    break;
  case RELOCT_BRA:
  case RELOCT_CONDBRA: {
    // Both addresses count bytes. The limits are those of a signed 11-bit or 8-bit word count,
    // moved up by the two bytes of the branch itself: -2046 to 2048 becomes -2048 to 2046 after
    // the subtraction below.
    int32_t distance = static_cast<int32_t>(value - address);
    int32_t low = r.r_type == RELOCT_BRA ? -2046 : -254;
    int32_t high = r.r_type == RELOCT_BRA ? 2048 : 256;
    if (distance < low || distance > high) {
      message = "Symbol '" + name + "' out of range of relative branch instruction.";
      return false;
    }
    // The branch counts from the next instruction. From 0x100 to 0x10A the distance is 10, `value`
    // becomes 8, and the field, which drops bit 0, gets 4.
    value = static_cast<uint32_t>(distance - 2);
    if (value & 1) {
      message = "Symbol '" + name + "' is not word-aligned.\n" +
                "It cannot be used as the target of a call or goto instruction.";
      return false;
    }
    break;
  }
  case RELOCT_ACCESS: {
    // The symbol's address is replaced by a single flag, written to bit 8 of the word: 0 when an
    // access bank holds the address, both ends included, and 1 otherwise.
    bool inAccess = false;
    for (const Memory &bank : cAccessBanks)
      if (bank.getPhysicalStart() <= value && value <= bank.getPhysicalEnd())
        inAccess = true;
    value = inAccess ? 0 : 1;
    break;
  }
  case RELOCT_SCNSZ_LOW:
  case RELOCT_SCNSZ_HIGH:
  case RELOCT_SCNSZ_UPPER:
  case RELOCT_SCNEND_LOW:
  case RELOCT_SCNEND_HIGH:
  case RELOCT_SCNEND_UPPER:
  case RELOCT_SCNEND_LFSR1:
  case RELOCT_SCNEND_LFSR2: {
    auto size = cScnSize.find(section);
    if (!sectionForm || size == cScnSize.end()) {
      message = "relocation of a section size or end names '" + name +
                "', which is not a section of the link.";
      return false;
    }
    uint32_t bytes = static_cast<uint32_t>(size->second);
    // Relies on the numbering of the relocation types: the three size types must not lie above
    // RELOCT_SCNSZ_UPPER, and the end types must. The end is the last byte, not the one after it:
    // symbol value 0x200 and size 0x40 give 0x23F, so LFSR1 stores 2 and LFSR2 stores 0x3F.
    value = r.r_type <= RELOCT_SCNSZ_UPPER ? bytes + addend : bytes + symbol.n_value + addend - 1;
    break;
  }
  default:
    break;
  }
  patch(data, r.r_vaddr, value, field->second.source, field->second.dest, field->second.width);
  return true;
}

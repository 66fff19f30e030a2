/*
 * Loads a linked program from its object file, checks it against an Intel HEX file and a stack
 * report, and runs it on the simulated core. LinkedProgram::load hands the object to fromCoff,
 * which gathers program bytes, sections and symbols, and the Simulator constructor copies those
 * bytes into the core and ties helper entry points to native routines. runMain, call and interrupt
 * each go through startup, which fills initialised data and sets up the software stack, and then
 * through runCall, which steps the core until the function returns. Setup problems are thrown as
 * SetupError, while broken calling conventions are reported through the core's fault. When stack
 * records are loaded, StackRecordCheck follows FSR1 through the run.
 */
#include "simulator.h"

#include "math_routines.h"
#include "objfile/coff.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace ostra {

namespace {

// Returns reached through this address end a run started by the simulator;
// it is odd, so no instruction can live there.
constexpr uint32_t kReturnMark = 0x1FFFFF;

// The width is a minimum: hex(5, 6) gives 0x000005, and a longer value is printed in full.
std::string hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

// Yields -1 for anything but a hex digit, which readIntelHex recognises by the sign.
int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Intel HEX

std::map<uint32_t, uint8_t> readIntelHex(const std::string &text, const std::string &name) {
  // Keyed by absolute address, so a later record for the same address replaces the earlier byte.
  std::map<uint32_t, uint8_t> bytes;
  std::istringstream in(text);
  std::string line;
  // Set by address records and added to the offset of the data records that follow, until the next
  // address record.
  uint32_t base = 0;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Only builds the exception, and the caller throws it. The capture by reference keeps the line
    // number current.
    auto bad = [&](const std::string &why) {
      return SetupError(name + ":" + std::to_string(lineNo) + ": " + why);
    };
    // getline leaves the carriage return of a CRLF file on the line, which would upset the length
    // test below.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    // The shortest record is a colon and five bytes, 11 characters, and a colon plus digit pairs
    // is always an odd length. Passing this test guarantees that line[i + 1] exists in the loop
    // and that rec[0] to rec[4] exist after it.
    if (line[0] != ':' || line.size() < 11 || line.size() % 2 == 0)
      throw bad("not an Intel HEX record");
    std::vector<uint8_t> rec;
    unsigned sum = 0;
    for (std::size_t i = 1; i < line.size(); i += 2) {
      int hi = hexDigit(line[i]), lo = hexDigit(line[i + 1]);
      if (hi < 0 || lo < 0)
        throw bad("not a hex digit");
      rec.push_back(static_cast<uint8_t>(hi << 4 | lo));
      sum += rec.back();
    }
    // Besides its data a record has five bytes: count, two offset bytes, type and checksum. A
    // count of 0x10 therefore needs 21 bytes, and from here on indexing rec by the count stays in
    // range.
    if (rec.size() != rec[0] + 5u)
      throw bad("record length does not match its count");
    // The checksum byte brings the sum of the whole record to a multiple of 256. For :0100000005FA
    // the bytes before it add up to 0x06, and 0x06 + 0xFA = 0x100.
    if (sum & 0xFF)
      throw bad("checksum does not match");
    const uint32_t offset = rec[1] << 8 | rec[2];
    switch (rec[3]) {
    case 0x00:
      // The offset wraps within 64 KB and doesn't carry into the base: with offset 0xFFFF the
      // second byte lands at base + 0.
      for (unsigned i = 0; i < rec[0]; ++i)
        bytes[base + ((offset + i) & 0xFFFF)] = rec[4 + i];
      break;
    case 0x01:
      // Whatever follows the end-of-file record is not looked at.
      return bytes;
    case 0x02:
    case 0x04:
      if (rec[0] != 2)
        throw bad("address record without two bytes");
      // Type 04 gives the upper 16 address bits, type 02 a segment counted in 16-byte steps. Data
      // 00 01 in a type 04 record and data 10 00 in a type 02 record both set the base to 0x10000.
      base = static_cast<uint32_t>(rec[4] << 8 | rec[5]) << (rec[3] == 0x04 ? 16 : 4);
      break;
    default:
      throw bad("record type " + hex(rec[3], 2) + " is not expected");
    }
  }
  // Reached only when the text ends without a type 01 record, so a truncated file is rejected and
  // not taken as a shorter program.
  throw SetupError(name + ": no end-of-file record");
}

// ---------------------------------------------------------------------------
// Loading

LinkedProgram LinkedProgram::load(const std::string &path) {
  std::unique_ptr<Coff> coff(Coff::make(path));
  if (!coff)
    throw SetupError("cannot read the object " + path);
  // fromCoff doesn't verify the object itself, so the check has to come before it here.
  if (!coff->verify())
    throw SetupError("the object " + path + " is not consistent");
  return fromCoff(*coff, path);
}

// Works in two passes: the sections first, because a symbol names its section by number and takes
// its memory space from that section's type.
LinkedProgram LinkedProgram::fromCoff(const Coff &coff, const std::string &path) {
  if (!isExecutable(coff.cFileHdr))
    throw SetupError(path + " is not a linked object");
  LinkedProgram p;
  p.cDevice = Device::fromCode(coff.cOptHdr.proc_type & 0xFFFF);
  p.cExtended = coff.cFileHdr.f_flags & F_EXTENDED;
  if (p.cExtended && !p.cDevice.hasExtendedMode)
    throw SetupError(path + " holds extended-mode code for " + p.cDevice.name +
                     ", which has no extended mode");
  // Points into the headers held by coff, so it must not outlive this function's argument.
  std::map<int, const scnhdr *> byNumber;
  for (const auto &[number, name] : coff.cScnNum) {
    auto header = coff.cScnHdr.find(name);
    if (header == coff.cScnHdr.end())
      throw SetupError(path + " has no header for section " + name);
    const scnhdr &h = header->second;
    byNumber[number] = &h;
    const Coff::ScnType type = Coff::getScnType(h);
    auto raw = coff.cRawData.find(name);
    // The size comes from the raw data present, and a section without any counts as empty.
    const uint32_t size = raw == coff.cRawData.end() ? 0 : uint32_t(raw->second.size());
    // Empty program sections are left out, so programSection doesn't find them; startup then
    // treats an empty .cinit like a missing one.
    if ((type == Coff::code || type == Coff::romdata) && size) {
      const auto *bytes = reinterpret_cast<const uint8_t *>(raw->second.bytes());
      p.cImage.push_back({h.s_paddr, std::vector<uint8_t>(bytes, bytes + size)});
      p.cCode.push_back({name, h.s_paddr, size});
    } else if (type == Coff::idata || type == Coff::udata || type == Coff::actrec) {
      // Only the first and last byte are tested. An empty section skips the test, since size - 1
      // would wrap around.
      if (size && (!p.cDevice.isData(h.s_paddr) || !p.cDevice.isData(h.s_paddr + size - 1)))
        throw SetupError("section '" + name + "' lies outside the data memory of " +
                         p.cDevice.name);
      p.cData.push_back({name, h.s_paddr, size});
    }
  }
  // A symbol's auxiliary entries follow it in the same table and are not symbols, so the step
  // jumps over them.
  for (std::size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux) {
    const syment &s = coff.cSymTab[i];
    if (s.n_sclass != C_EXT && s.n_sclass != C_STAT && s.n_sclass != C_LABEL)
      continue;
    Symbol sym;
    sym.name = Coff::getName(s, coff.cStrTab);
    sym.value = s.n_value;
    sym.external = s.n_sclass == C_EXT;
    auto h = byNumber.find(s.n_scnum);
    if (h != byNumber.end()) {
      Coff::ScnType type = Coff::getScnType(*h->second);
      sym.program = type == Coff::code || type == Coff::romdata;
      sym.section = Coff::getName(*h->second, coff.cStrTab);
    } else if (s.n_scnum != N_ABS) {
      // Neither in a known section nor absolute, for example an undefined symbol: it has no
      // address to offer.
      continue;
    }
    p.cSymbols.push_back(sym);
  }
  return p;
}

// Changes only the mode flag, not the code. It has to be called before the program is given to a
// Simulator, whose core takes the mode at construction.
void LinkedProgram::forceExtendedMode(bool extended) {
  if (extended && !cDevice.hasExtendedMode)
    throw SetupError(cDevice.name + " has no extended mode");
  cExtended = extended;
}

std::optional<LinkedProgram::Section> LinkedProgram::programSection(const std::string &name) const {
  for (const Section &s : cCode)
    if (s.name == name)
      return s;
  return std::nullopt;
}

// An external symbol wins wherever it stands in the table, even after several statics of that
// name. Without one, a single static is returned, two or more are an error, and no match gives
// null. The pointer refers into cSymbols and is valid only while that list is unchanged.
const Symbol *LinkedProgram::findSymbol(const std::string &name) const {
  const Symbol *found = nullptr;
  int statics = 0;
  for (const Symbol &s : cSymbols) {
    if (s.name != name)
      continue;
    if (s.external)
      return &s;
    ++statics;
    found = &s;
  }
  if (statics > 1)
    throw SetupError("symbol '" + name + "' is defined more than once");
  return found;
}

const Symbol &LinkedProgram::symbol(const std::string &name) const {
  const Symbol *s = findSymbol(name);
  if (!s)
    throw SetupError("the program has no symbol '" + name + "'");
  return *s;
}

// Picks the program symbol with the highest address not above the one asked for; of several at the
// same address, the first stays. With symbols f at 0x100 and g at 0x120, address 0x124 gives
// g+0x4.
std::string LinkedProgram::nameAt(uint32_t address) const {
  const Symbol *best = nullptr;
  for (const Symbol &s : cSymbols)
    if (s.program && s.value <= address && (!best || s.value > best->value))
      best = &s;
  if (!best)
    return "";
  // An address beyond the end of the symbol's section belongs to no symbol, so it gets no name,
  // not a large offset from the last one.
  for (const Section &sec : cCode)
    if (sec.name == best->section && address >= sec.start + sec.size)
      return "";
  return address == best->value ? best->name : best->name + "+" + hex(address - best->value, 1);
}

void LinkedProgram::readStackReport(const std::string &path) {
  std::ifstream in(path);
  if (!in)
    throw SetupError("cannot read the stack report " + path);
  // Collected apart from cStackRecords, which stays as it was when the report has no adjustments.
  StackRecords records;
  std::string line;
  while (std::getline(in, line)) {
    // FN_START<tab>0x<address><tab><line><tab>"<file>"<tab>"<function>"...
    // ADJUST<tab><tab>0x<address><tab><line><tab><adjustment>
    // CALL<tab><tab>0x<address><tab><line><tab>"<file>"<tab>"<callee>"<tab><adjustment>
    std::vector<std::string> fields;
    // Dropping empty fields removes the doubled tab of ADJUST and CALL lines, so the address is
    // fields[1] for all three kinds of record.
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');)
      if (!f.empty())
        fields.push_back(f);
    if (fields.empty() || (fields[0] != "ADJUST" && fields[0] != "CALL" && fields[0] != "FN_START"))
      continue;
    if (fields.size() < 4)
      throw SetupError("stack report line '" + line + "' is short");
    const auto address = static_cast<uint32_t>(std::stoul(fields[1], nullptr, 16));
    // For ADJUST and CALL the adjustment is the last field. Records at one address add up: +2 and
    // -1 there count as +1.
    if (fields[0] == "FN_START")
      records.functions.insert(address);
    else
      records.adjustments[address] += std::stoi(fields.back());
  }
  // Objects compiled without -sa have no records, only their functions.
  if (!records.adjustments.empty())
    cStackRecords = std::move(records);
}

// Compares both ways: each matched byte is erased from the HEX map, so what is left at the end is
// in the HEX file only.
void LinkedProgram::checkHex(const std::string &path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw SetupError("cannot read the HEX file " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::map<uint32_t, uint8_t> hexBytes = readIntelHex(text.str(), path);
  for (const Piece &piece : cImage)
    for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
      const uint32_t a = piece.address + static_cast<uint32_t>(i);
      auto it = hexBytes.find(a);
      if (it == hexBytes.end())
        throw SetupError(path + " lacks the byte at " + hex(a, 6));
      if (it->second != piece.bytes[i])
        throw SetupError(path + " has " + hex(it->second, 2) + " at " + hex(a, 6) +
                         " where the object has " + hex(piece.bytes[i], 2));
      hexBytes.erase(it);
    }
  // The map is ordered, so the message names the lowest extra address.
  if (!hexBytes.empty())
    throw SetupError(path + " has a byte at " + hex(hexBytes.begin()->first, 6) +
                     " that the object does not");
}

// ---------------------------------------------------------------------------
// Running

Arg Arg::of(uint32_t value, unsigned size) {
  // Little-endian: of(0x1234, 2) gives the bytes 34 12. The size must not exceed 4, because
  // shifting a 32-bit value by 32 or more is undefined.
  Arg a;
  for (unsigned i = 0; i < size; ++i)
    a.bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return a;
}

// The core is built from the member cProgram, as the parameter has been moved from by then;
// cProgram must therefore stay declared before cCore.
Simulator::Simulator(LinkedProgram program, const HelperTable &helpers)
    : cProgram(std::move(program)), cCore(cProgram.device(), cProgram.extendedMode()) {
  for (const LinkedProgram::Piece &piece : cProgram.programImage())
    for (std::size_t i = 0; i < piece.bytes.size(); ++i)
      cCore.setProgramByte(piece.address + static_cast<uint32_t>(i), piece.bytes[i]);
  // Binds helpers by symbol name to their address. A symbol in a stub section without a native is
  // noted as missing, which the math library below may still resolve.
  for (const Symbol &s : cProgram.symbols()) {
    if (!s.program)
      continue;
    auto native = helpers.find(s.name);
    if (native != helpers.end())
      cCore.natives[s.value] = native->second;
    else if (s.section == kHelperStubSection || s.section == kMathStubSection)
      cCore.missingNatives[s.value] = s.name;
  }
  // The math library of the traditional build, over its registers where the
  // program places them.
  if (std::optional<MathRegisters> regs = mathRegistersOf(cProgram)) {
    const HelperTable math = mathRoutines(*regs);
    for (const Symbol &s : cProgram.symbols()) {
      // A routine from the caller's helper table takes precedence over the math library's.
      if (!s.program || cCore.natives.count(s.value))
        continue;
      auto native = math.find(s.name);
      if (native != math.end()) {
        cCore.natives[s.value] = native->second;
        cCore.missingNatives.erase(s.value);
      }
    }
  }
  // The callback holds this, so the Simulator must stay where it was built for as long as the core
  // may ask for names.
  cCore.nameAt = [this](uint32_t a) { return cProgram.nameAt(a); };
}

void Simulator::startup() {
  // Data memory is initialised once, so variables keep their values from one call to the next.
  if (cStarted)
    return;
  cStarted = true;
  const Device &d = cProgram.device();
  // The initialisation table: a count, then per section the image address
  // in program memory, the data address and the size.
  if (auto cinit = cProgram.programSection(".cinit")) {
    // An entry is three fields of 2 or 4 bytes, lowest byte first.
    const unsigned field = d.wideInitTable ? 4 : 2;
    auto number = [&](uint32_t a) {
      uint32_t v = 0;
      for (unsigned i = 0; i < field; ++i)
        v |= static_cast<uint32_t>(cCore.programByte(a + i)) << (8 * i);
      return v;
    };
    const uint32_t count = cCore.programWord(cinit->start);
    // The count itself takes 2 bytes. Two entries of 4-byte fields need 2 + 2 * 3 * 4 = 26 bytes;
    // checking this first keeps the loop inside the section.
    if (2 + count * 3 * field > cinit->size)
      throw SetupError(".cinit holds " + std::to_string(count) + " entries in " +
                       std::to_string(cinit->size) + " bytes");
    for (uint32_t e = 0; e < count; ++e) {
      const uint32_t entry = cinit->start + 2 + e * 3 * field;
      const uint32_t image = number(entry), dest = number(entry + field),
                     size = number(entry + 2 * field);
      for (uint32_t i = 0; i < size; ++i)
        cCore.poke(dest + i, cCore.programByte(image + i));
    }
  }
  // The software stack stays in one bank, so only the low bytes of FSR1
  // and FSR2 change.
  std::optional<uint32_t> stack;
  for (const LinkedProgram::Section &s : cProgram.dataSections())
    if (s.name == ".stack")
      stack = s.start;
  // Searches downwards from the highest whole bank below both limits and never tries bank 0. A
  // limit of 0x600 gives the banks 5 down to 1, and a limit of 0xF60 starts at 14, as bank 15 is
  // not complete. Nothing is searched when a .stack section was found.
  for (uint32_t bank = std::min<uint32_t>(d.dataLocations, d.sfrStart()) / 256; !stack && bank-- > 1;) {
    const uint32_t first = bank * 256, last = first + 255;
    bool used = false;
    // Two ranges overlap when each starts no later than the other ends. Empty sections are
    // excluded because their end would wrap below their start.
    for (const LinkedProgram::Section &s : cProgram.dataSections())
      used |= s.size && s.start <= last && s.start + s.size - 1 >= first;
    if (!used)
      stack = first;
  }
  if (!stack)
    throw SetupError("no .stack section and no free data bank for the software stack");
  cStackStart = static_cast<uint16_t>(*stack);
  // Both pointers begin at the lowest address, since the stack grows upwards: call() raises FSR1
  // with each byte it pushes.
  cCore.setFsr(1, cStackStart);
  cCore.setFsr(2, cStackStart);
}

namespace {

// The stack-analysis records of one run against FSR1, call by call: in a
// compiled function the records executed since its entry add up to FSR1's
// movement after each instruction that carries one and moves FSR1, at each
// call it makes, after each call has returned and when it returns (a record
// on an instruction that leaves FSR1 alone, such as the count of a loop's
// bytes before the loop, is checked at the next of these). A call's
// own record is the change over the whole call, added in the caller once
// the call has returned. Routines that are not compiled functions (helpers
// served natively or from a library) are judged only by their callers'
// records, and so is a function from the jump with which it tail-calls
// one. An interrupt's run is a run of its own.
class StackRecordCheck {
public:
  StackRecordCheck(const LinkedProgram::StackRecords &records, const Core &core, const LinkedProgram &program,
                   uint32_t entry)
      : cRecords(records), cCore(core), cProgram(program) {
    // The bottom frame stands for the function the run began with. It is never popped, so its
    // return address and depth are placeholders, and atEnd checks it.
    cFrames.push_back({entry, core.fsr(1), 0, kNoReturn, -1, 0, records.functions.count(entry) != 0});
  }

  // After the instruction at `at`, entered with the return stack `depth`
  // deep and FSR1 at `fsr1`, has run.
  void after(uint32_t at, int depth, uint16_t fsr1) {
    const devicedb::InstType t = cCore.lastType();
    const auto r = cRecords.adjustments.find(at);
    // Counts as a call only if the return stack grew by one. The record on the instruction is kept
    // in the new frame and not added yet, because it describes the change over the whole call.
    if ((t == devicedb::CALL || t == devicedb::RCALL || t == devicedb::CALLW) && cCore.stackDepth() == depth + 1) {
      verify(cFrames.back(), at, "at a call");
      // CALL occupies 4 bytes, RCALL and CALLW 2, so a CALL at 0x100 returns to 0x104.
      const uint32_t ret = at + (t == devicedb::CALL ? 4 : 2);
      cFrames.push_back({cCore.pc, cCore.fsr(1), 0, ret, depth, r == cRecords.adjustments.end() ? 0 : r->second,
                         cRecords.functions.count(cCore.pc) != 0});
      return;
    }
    if (r != cRecords.adjustments.end()) {
      cFrames.back().sum += r->second;
      if (cCore.fsr(1) != fsr1)
        verify(cFrames.back(), at, "after the instruction");
    }
    // A tail call of a helper routine (a jump to its entry) ends the
    // function's own records; the caller's record of the call covers it.
    if (cCore.natives.count(cCore.pc) != 0 && cCore.stackDepth() == depth)
      cFrames.back().compiled = false;
    // The address alone isn't enough: a recursive function can pass the same return address at a
    // greater depth.
    while (cFrames.size() > 1 && cCore.pc == cFrames.back().ret && cCore.stackDepth() == cFrames.back().depth) {
      // A copy, because the frame is destroyed before its callRecord is used.
      const Frame callee = cFrames.back();
      verify(callee, at, "when it returned");
      cFrames.pop_back();
      // With 2 bytes pushed, the caller's sum is 2. A call record of -2 brings it to 0, and FSR1
      // must then be back at the caller's start.
      cFrames.back().sum += callee.callRecord;
      verify(cFrames.back(), at, "after a call returned");
    }
  }

  void atEnd(uint32_t at) const { verify(cFrames.front(), at, "when the run ended"); }

private:
  static constexpr uint32_t kNoReturn = 0xFFFFFFFF;
  // One active call: start is FSR1 at entry, sum the records added so far, and ret with depth the
  // state that marks its return, depth being the return stack's level before the call.
  struct Frame {
    uint32_t entry;
    uint16_t start;
    int sum;
    uint32_t ret;
    int depth;
    int callRecord; // the caller's record of the call
    bool compiled;  // a compiled function: its own records are checked
  };

  void verify(const Frame &f, uint32_t at, const char *when) const {
    if (!f.compiled)
      return;
    // The 16-bit difference is read as signed, so a move down comes out negative: from 0x302 to
    // 0x300 is -2, not 65534.
    const int moved = static_cast<int16_t>(static_cast<uint16_t>(cCore.fsr(1) - f.start));
    if (moved != f.sum)
      cCore.fault(FaultKind::Convention, "stack-analysis records of " + cProgram.nameAt(f.entry) + " " + when +
                                             " at " + hex(at, 6) + " <" + cProgram.nameAt(at) + ">: they add up to " +
                                             std::to_string(f.sum) + " while FSR1 moved by " + std::to_string(moved));
  }

  // References only: the records, core and program must outlive the check, which runCall keeps as
  // a local.
  const LinkedProgram::StackRecords &cRecords;
  const Core &cCore;
  const LinkedProgram &cProgram;
  std::vector<Frame> cFrames;
};

} // namespace

// Pushes the mark as return address and steps until it is reached at the original depth. The depth
// matters because an interrupt's run, nested in this one, pushes the same mark one or more levels
// deeper.
void Simulator::runCall(uint32_t address) {
  const int depth = cCore.stackDepth();
  cCore.pushReturn(kReturnMark);
  cCore.pc = address;
  std::optional<StackRecordCheck> check;
  if (cProgram.stackRecords())
    check.emplace(*cProgram.stackRecords(), cCore, cProgram, address);
  while (!(cCore.pc == kReturnMark && cCore.stackDepth() == depth)) {
    // Tested before the instruction at that address runs. The request is copied and cleared first,
    // because interrupt() enters runCall again and would otherwise find it still pending.
    if (cPending && cCore.pc == cPending->at) {
      const Pending p = *cPending;
      cPending.reset();
      // The nested run leaves the program counter at the return mark, so the interrupted address
      // has to be put back.
      const uint32_t resume = cCore.pc;
      interrupt(p.function, p.priority);
      cCore.pc = resume;
    }
    // The observer stays armed and runs each time the address comes up, before its instruction and
    // in nested runs too.
    if (cObserved && cCore.pc == cObserved->first)
      cObserved->second();
    // Taken before the step, since the check compares the state on both sides of the instruction.
    const uint32_t at = cCore.pc;
    const int before = cCore.stackDepth();
    const uint16_t fsr1 = cCore.fsr(1);
    cCore.step();
    if (check)
      check->after(at, before, fsr1);
  }
  if (check)
    check->atEnd(address);
}

void Simulator::interruptAt(uint32_t address, const std::string &function, Priority priority) {
  functionAddress(function); // a name the program lacks fails now, not mid-run
  // Holds one request, so a new one replaces an earlier one that has not fired. If the address
  // isn't reached, it carries over into the next run.
  cPending = Pending{address, function, priority};
}

// There is one observer at a time; a second registration replaces the first.
void Simulator::onEntry(const std::string &function, std::function<void()> observe) {
  cObserved.emplace(functionAddress(function), std::move(observe));
}

// Refuses data symbols, whose value would otherwise be run as a code address.
uint32_t Simulator::functionAddress(const std::string &name) const {
  const Symbol &s = cProgram.symbol(name);
  if (!s.program)
    throw SetupError("'" + name + "' is not in program memory");
  return s.value;
}

void Simulator::runMain(const std::string &entry) {
  startup();
  runCall(functionAddress(entry));
}

CallResult Simulator::call(const std::string &function, const std::vector<Arg> &args,
                           unsigned structSize) {
  // Comes before any argument is stored, because startup sets FSR1 and writes initialised data.
  startup();
  const uint32_t address = functionAddress(function);
  unsigned argBytes = 0;
  std::vector<const Arg *> pushed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An argument with its own data symbol, such as __f:1 for the second argument of f, is stored
    // there and takes no stack space. The others are pushed.
    if (const Symbol *alias = cProgram.findSymbol("__" + function + ":" + std::to_string(i));
        alias && !alias->program) {
      for (std::size_t b = 0; b < args[i].bytes.size(); ++b)
        cCore.poke(static_cast<uint32_t>(alias->value + b), args[i].bytes[b]);
      continue;
    }
    pushed.push_back(&args[i]);
    argBytes += static_cast<unsigned>(args[i].bytes.size());
  }
  // A structure comes back in the caller's argument area, widened to its size.
  const unsigned area = std::max(argBytes, structSize);
  // Reserves what the structure needs beyond the arguments. With 3 argument bytes and an 8-byte
  // structure, FSR1 first rises by 5 and the pushes add 3, so the area is 8 bytes.
  cCore.setFsr(1, static_cast<uint16_t>(cCore.fsr(1) + area - argBytes));
  // The last argument is pushed first, which leaves the first one nearest the top. Within an
  // argument the bytes keep their order, and FSR1 points at the next free byte.
  for (auto a = pushed.rbegin(); a != pushed.rend(); ++a)
    for (uint8_t b : (*a)->bytes) {
      cCore.poke(cCore.fsr(1), b);
      cCore.setFsr(1, static_cast<uint16_t>(cCore.fsr(1) + 1));
    }
  // Recorded after the pushes: the function must leave the arguments in place, and their space is
  // released here at the end.
  const uint16_t fsr1 = cCore.fsr(1), fsr2 = cCore.fsr(2);
  const uint64_t start = cCore.cycles;
  runCall(address);
  if (cCore.fsr(1) != fsr1 || cCore.fsr(2) != fsr2)
    cCore.fault(FaultKind::Convention,
                function + " returned with FSR1 " + hex(cCore.fsr(1), 3) + " and FSR2 " +
                    hex(cCore.fsr(2), 3) + " (" + hex(fsr1, 3) + " and " + hex(fsr2, 3) +
                    " at the call)");
  // Gathers the places a result may be in without knowing the function's type; the caller picks
  // the field that applies.
  CallResult r;
  r.w = cCore.w();
  r.prod = cCore.prod();
  if (const Symbol *retval = cProgram.findSymbol("__RETVAL0"))
    for (unsigned i = 0; i < 4; ++i)
      r.retval |= static_cast<uint32_t>(cCore.peek(retval->value + i)) << (8 * i);
  // A register the program doesn't define reads as 0.
  auto mathValue = [&](const char *name, unsigned size) {
    uint32_t v = 0;
    if (const Symbol *reg = cProgram.findSymbol(name))
      for (unsigned i = 0; i < size; ++i)
        v |= static_cast<uint32_t>(cCore.peek(reg->value + i)) << (8 * i);
    return v;
  };
  r.aarg24 = mathValue("__AARGB2", 3);
  r.aarg32 = mathValue("__AARGB3", 4);
  r.fsr0 = cCore.fsr(0);
  // After the return FSR0 is taken as the structure's address. With a structSize of 0 nothing is
  // read.
  for (unsigned i = 0; i < structSize; ++i)
    r.structure.push_back(cCore.peek(r.fsr0 + i));
  r.cycles = cCore.cycles - start;
  // Drops arguments and reserved space together, so repeated calls start from the same stack
  // level.
  cCore.setFsr(1, static_cast<uint16_t>(fsr1 - area));
  return r;
}

void Simulator::interrupt(const std::string &function, Priority priority) {
  startup();
  const uint32_t address = functionAddress(function);
  // Has to precede runCall, while the registers still hold the interrupted code's values.
  cCore.shadow = {cCore.w(), cCore.status(), cCore.reg("BSR")};
  const uint8_t enable = priority == Priority::High ? 0x80 : 0x40;
  // Clears just the enable bit of the chosen priority and leaves the rest of INTCON alone.
  cCore.setReg("INTCON", cCore.reg("INTCON") & ~enable);
  runCall(address);
  // The run ends at the return mark whichever return instruction led there, so the kind of return
  // is checked separately.
  if (cCore.lastType() != devicedb::RETFIE)
    cCore.fault(FaultKind::Convention, "interrupt function " + function + " returned without RETFIE");
}

Snapshot Simulator::snapshot() const {
  Snapshot s;
  s.data = cCore.dataMemory();
  s.depth = cCore.stackDepth();
  s.shadow = cCore.shadow;
  return s;
}

// Looks only at one-byte registers; if two names share an address, both are listed.
std::vector<std::string> Simulator::changedRegisters(const Snapshot &a, const Snapshot &b) {
  std::vector<std::string> names;
  for (const devicedb::OstraRegister &r : devicedb::ostraRegisters())
    if (r.size == 1 && a.data[r.address] != b.data[r.address])
      names.push_back(r.name);
  return names;
}

// The symbol decides the memory space, because the same number can be an address in program or
// data memory.
uint8_t Simulator::readByte(const Symbol &s, uint32_t address) const {
  return s.program ? cCore.programByte(address) : cCore.peek(address);
}

std::vector<uint8_t> Simulator::readBytes(const std::string &name, unsigned count,
                                          unsigned offset) const {
  const Symbol &s = cProgram.symbol(name);
  std::vector<uint8_t> bytes;
  for (unsigned i = 0; i < count; ++i)
    bytes.push_back(readByte(s, s.value + offset + i));
  return bytes;
}

// Joins the bytes lowest first: 34 12 reads as 0x1234. The limit of 4 is the width of the result.
uint32_t Simulator::read(const std::string &name, unsigned size, unsigned offset) const {
  if (size > 4)
    throw SetupError("read of " + std::to_string(size) + " bytes: use readBytes");
  uint32_t v = 0;
  std::vector<uint8_t> bytes = readBytes(name, size, offset);
  for (unsigned i = 0; i < size; ++i)
    v |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return v;
}

void Simulator::write(const std::string &name, uint32_t value, unsigned size, unsigned offset) {
  if (size > 4)
    throw SetupError("write of " + std::to_string(size) + " bytes");
  const Symbol &s = cProgram.symbol(name);
  for (unsigned i = 0; i < size; ++i) {
    const uint8_t b = static_cast<uint8_t>(value >> (8 * i));
    // Changes the core's copy of program memory only; the image kept in cProgram stays as loaded.
    if (s.program)
      cCore.setProgramByte(s.value + offset + i, b);
    else
      cCore.poke(s.value + offset + i, b);
  }
}

} // namespace ostra

/*
 * Interprets Ostra code one instruction at a time on a model of program memory, data memory and
 * return stack. step() runs a native routine if one is registered at pc; otherwise it fetches and
 * checks the words, moves pc past them and calls execute(). File operands pass through
 * fileAddress(), resolve(), load() or store(), and then finish(), in that order, so that banking,
 * frame slots and indirect registers are handled in one place. Errors in a run leave through
 * fault(), which throws with a trace of the last instructions; an unusable device or register map
 * throws SetupError.
 */
#include "ostra_core.h"

#include "devicedb/devices.h"
#include "device_list.h"

#include <cstdio>

using namespace devicedb;

namespace ostra {

namespace {

// Register addresses, looked up once in the register map.
uint16_t address(const char *name) {
  const OstraRegister *r = findOstraRegister(name);
  if (!r)
    throw SetupError(std::string("register map has no ") + name);
  return r->address;
}

struct Regs {
  uint16_t tosl = address("TOSL"), tosh = address("TOSH"), tosu = address("TOSU");
  uint16_t stkptr = address("STKPTR"), pclatu = address("PCLATU"), pclath = address("PCLATH");
  uint16_t pcl = address("PCL"), tblptrl = address("TBLPTRL"), tblptrh = address("TBLPTRH");
  uint16_t tblptru = address("TBLPTRU"), tablat = address("TABLAT");
  uint16_t prodl = address("PRODL"), prodh = address("PRODH"), intcon = address("INTCON");
  uint16_t wreg = address("WREG"), bsr = address("BSR"), status = address("STATUS");
  // Per FSR n: the low byte, and the five indirect registers.
  uint16_t fsrl[3] = {address("FSR0L"), address("FSR1L"), address("FSR2L")};
  uint16_t indf[3] = {address("INDF0"), address("INDF1"), address("INDF2")};
  uint16_t postinc[3] = {address("POSTINC0"), address("POSTINC1"), address("POSTINC2")};
  uint16_t postdec[3] = {address("POSTDEC0"), address("POSTDEC1"), address("POSTDEC2")};
  uint16_t preinc[3] = {address("PREINC0"), address("PREINC1"), address("PREINC2")};
  uint16_t plusw[3] = {address("PLUSW0"), address("PLUSW1"), address("PLUSW2")};
};

// Built on the first call. If a name is missing the exception leaves r unbuilt, and the next call
// tries again.
const Regs &regs() {
  static const Regs r;
  return r;
}

// The digits are a minimum, filled with zeros: hex(0x1F, 4) gives 0x001F, and a longer value is
// not cut.
std::string hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

// The access boundary is a fact of the device list that the built-in
// table does not carry.
unsigned accessEndOf(const std::string &name) {
  // The list is read once, on the first call, and shared by all later lookups; names match without
  // regard to case.
  static const std::vector<devlist::Row> rows = devlist::readDeviceList(VELA_DEVICE_LIST);
  for (const devlist::Row &r : rows)
    if (devlist::upper(r.name) == devlist::upper(name))
      return r.acs;
  throw SetupError("device list has no " + name);
}

Device deviceOf(DvsProc proc) {
  if (getInstSet(proc) != _Ostra)
    throw SetupError(std::string(getDvsProcName(proc)) + " is no Ostra device");
  Device d;
  d.name = getDvsProcName(proc);
  d.code = getDvsProcType(proc);
  d.programBytes = getProgramLocations(proc);
  d.dataLocations = getDataLocations(proc);
  d.accessEnd = accessEndOf(d.name);
  d.hasExtendedMode = supports_extended_mode(proc) != 0;
  // Set as soon as either address space reaches beyond 16 bits.
  d.wideInitTable = getMaxROMAddr(proc) > 0xFFFF || getMaxRAMAddr(proc) > 0xFFFF;
  return d;
}

int signExtend(unsigned value, unsigned bits) {
  const int m = 1 << (bits - 1);
  // The value is cut to its field, and 2^bits is subtracted when the sign bit is set: 0xFE with 8
  // bits gives 254 - 256 = -2.
  return static_cast<int>(value & ((1u << bits) - 1)) - ((value & m) ? 2 * m : 0);
}

// The STATUS_ constants are bit positions, not masks; they have to pass through here before they
// are combined.
constexpr unsigned bit(OstraStatusBit b) { return 1u << b; }
constexpr unsigned kZN = bit(STATUS_Z) | bit(STATUS_N);
constexpr unsigned kAll = bit(STATUS_C) | bit(STATUS_DC) | bit(STATUS_Z) | bit(STATUS_OV) | bit(STATUS_N);

unsigned zn(uint8_t v) { return (v == 0 ? bit(STATUS_Z) : 0) | (v & 0x80 ? bit(STATUS_N) : 0); }

} // namespace

Device Device::fromCode(uint32_t code) {
  if (!isDvsProcTypeSupported(code))
    throw SetupError("no device has the code " + hex(code, 4));
  return deviceOf(convertDvsProcType(code));
}

Device Device::fromName(const std::string &name) {
  DvsProc proc = 0;
  if (!convertDvsProcName(name.c_str(), &proc))
    throw SetupError("no device " + name);
  return deviceOf(proc);
}

Core::Core(const Device &device, bool extendedMode)
    : cDevice(device), cExtended(extendedMode), cProgram(device.programBytes, 0xFF) {
  // Forces the register lookup now, so that a missing register shows when the core is built and
  // not in the middle of a run.
  regs();
}

// ---------------------------------------------------------------------------
// Memories

uint8_t Core::programByte(uint32_t a) const {
  // Bytes beyond the device's program memory live in a sparse map. A byte never written there
  // reads 0xFF, the same as the initial fill of cProgram.
  if (a < cProgram.size())
    return cProgram[a];
  auto it = cProgramBeyond.find(a);
  return it == cProgramBeyond.end() ? 0xFF : it->second;
}

void Core::setProgramByte(uint32_t a, uint8_t v) {
  if (a < cProgram.size())
    cProgram[a] = v;
  else
    cProgramBeyond[a] = v;
}

uint16_t Core::programWord(uint32_t a) const {
  // Low byte at the lower address: the bytes 1A EF read as 0xEF1A.
  return static_cast<uint16_t>(programByte(a) | programByte(a + 1) << 8);
}

// Returns only for an address that exists, since fault() throws; callers can index cData after it.
void Core::checkData(uint32_t a, const char *what) const {
  if (a > 0xFFF || !cDevice.isData(a))
    fault(FaultKind::DataOutside,
          std::string(what) + " of " + hex(a, 3) + " outside the data memory of " + cDevice.name);
}

uint8_t Core::peek(uint32_t a) const {
  checkData(a, "read");
  // The top of the return stack and its depth read as registers.
  const Regs &r = regs();
  // With an empty stack the three top-of-stack registers read 0.
  const uint32_t top = cDepth ? cStack[cDepth - 1] : 0;
  if (a == r.tosl)
    return static_cast<uint8_t>(top);
  if (a == r.tosh)
    return static_cast<uint8_t>(top >> 8);
  if (a == r.tosu)
    return static_cast<uint8_t>(top >> 16);
  if (a == r.stkptr)
    return static_cast<uint8_t>(cDepth);
  return cData[a];
}

// Stores into cData only. Instruction writes that must reach the return stack or pc are caught
// before this, in writePlain().
void Core::poke(uint32_t a, uint8_t v) {
  checkData(a, "write");
  const Regs &r = regs();
  // Unimplemented register bits read 0.
  if (a == r.status)
    v &= 0x1F;
  else if (a == r.bsr || a == r.fsrl[0] + 1u || a == r.fsrl[1] + 1u || a == r.fsrl[2] + 1u)
    v &= 0x0F;
  else if (a == r.tblptru)
    v &= 0x3F;
  else if (a == r.pclatu)
    v &= 0x1F;
  cData[a] = v;
}

uint8_t Core::reg(const char *name) const { return peek(address(name)); }
void Core::setReg(const char *name, uint8_t v) { poke(address(name), v); }
// W, STATUS, the FSRs, PROD and TBLPTR are read straight from cData, without the range check or
// the stack registers of peek().
uint8_t Core::w() const { return cData[regs().wreg]; }
void Core::setW(uint8_t v) { cData[regs().wreg] = v; }
uint8_t Core::status() const { return cData[regs().status]; }

uint16_t Core::fsr(int n) const {
  uint16_t l = regs().fsrl[n];
  // The high byte is taken from the address after the low one, and only its low 4 bits count: an
  // FSR holds a 12-bit address.
  return static_cast<uint16_t>(cData[l] | (cData[l + 1] & 0x0F) << 8);
}

void Core::setFsr(int n, uint16_t v) {
  uint16_t l = regs().fsrl[n];
  cData[l] = static_cast<uint8_t>(v);
  cData[l + 1] = static_cast<uint8_t>((v >> 8) & 0x0F);
}

uint16_t Core::prod() const {
  return static_cast<uint16_t>(cData[regs().prodl] | cData[regs().prodh] << 8);
}

uint32_t Core::tblptr() const {
  const Regs &r = regs();
  return cData[r.tblptrl] | cData[r.tblptrh] << 8 | (cData[r.tblptru] & 0x3Fu) << 16;
}

// ---------------------------------------------------------------------------
// Return stack

void Core::pushReturn(uint32_t a) {
  // Checked before the depth changes, so a fault leaves the stack as it was.
  if (cDepth == kReturnStackSize)
    fault(FaultKind::StackOverflow, "return-stack overflow");
  cStack[cDepth++] = a & 0x1FFFFF;
}

uint32_t Core::popReturn() {
  if (cDepth == 0)
    fault(FaultKind::StackUnderflow, "return-stack underflow");
  return cStack[--cDepth];
}

// ---------------------------------------------------------------------------
// Data access as the instructions see it

uint32_t Core::fileAddress(uint8_t f, bool banked) const {
  // The bank number gives address bits 11-8: BSR 2 with f 0x34 is 0x234.
  if (banked)
    return static_cast<uint32_t>(cData[regs().bsr] & 0x0F) << 8 | f;
  // Extended mode: access locations below 0x60 are frame slots [FSR2 + f].
  if (cExtended && f < 0x60)
    return (fsr(2) + f) & 0xFFFu;
  // The access bank joins the start of data memory to the registers at its end. With accessEnd
  // 0x5F, f 0x20 stays 0x020 and f 0x80 becomes 0xF80.
  return f <= cDevice.accessEnd ? f : 0xF00u | f;
}

// Maps an indirect register to the location its FSR points at; other addresses come back
// unchanged. A pre-increment changes the FSR here, while a post-step is only noted for finish().
// Call it once per operand, or a PREINC register steps twice.
Core::Ref Core::resolve(uint32_t a) {
  const Regs &r = regs();
  Ref ref;
  ref.address = a;
  for (int n = 0; n < 3; ++n) {
    int delta = 0;
    uint32_t target = fsr(n);
    // INDF needs no adjustment, but must have its own branch so that it does not reach the
    // continue below.
    if (a == r.indf[n]) {
    } else if (a == r.postinc[n]) {
      delta = 1;
    } else if (a == r.postdec[n]) {
      delta = -1;
    } else if (a == r.preinc[n]) {
      target = (target + 1) & 0xFFF;
      setFsr(n, static_cast<uint16_t>(target));
    } else if (a == r.plusw[n]) {
      // W is a signed offset: 0xFE addresses two bytes below the FSR, which itself keeps its
      // value.
      target = (target + static_cast<int8_t>(w())) & 0xFFF;
    } else {
      continue;
    }
    ref.address = target;
    // A register without a post-step gets -1, which tells finish() to do nothing.
    ref.fsr = delta ? n : -1;
    ref.delta = delta;
    // An indirect register reached indirectly reads as 0 and takes no write.
    for (int m = 0; m < 3; ++m)
      if (target == r.indf[m] || target == r.postinc[m] || target == r.postdec[m] ||
          target == r.preinc[m] || target == r.plusw[m])
        ref.null = true;
    return ref;
  }
  return ref;
}

// Must follow the load and store of the operand. The step is added to the FSR's value at this
// moment, not to the one resolve() saw, and wraps from 0xFFF to 0.
void Core::finish(const Ref &ref) {
  if (ref.fsr >= 0)
    setFsr(ref.fsr, static_cast<uint16_t>((fsr(ref.fsr) + ref.delta) & 0xFFF));
}

uint8_t Core::load(const Ref &ref) { return ref.null ? 0 : readPlain(ref.address); }

void Core::store(const Ref &ref, uint8_t v) {
  if (!ref.null)
    writePlain(ref.address, v);
}

// Unlike peek(), a read here can change state, so it is meant for instructions and not for
// inspection.
uint8_t Core::readPlain(uint32_t a) {
  const Regs &r = regs();
  if (a == r.pcl) {
    // Reading PCL latches the upper bytes of the PC.
    cData[r.pclath] = static_cast<uint8_t>(pc >> 8);
    cData[r.pclatu] = static_cast<uint8_t>(pc >> 16);
    // step() has already moved pc, so this is the low byte of the next instruction's address.
    return static_cast<uint8_t>(pc);
  }
  return peek(a);
}

void Core::writePlain(uint32_t a, uint8_t v) {
  // Needed here as well, because the stack registers and PCL below never reach poke().
  checkData(a, "write");
  const Regs &r = regs();
  // Replaces one byte of the top entry: 0x001234 with 0x56 written to TOSH becomes 0x005634. With
  // an empty stack the write is dropped.
  auto setTop = [&](int shift, unsigned mask) {
    if (cDepth)
      cStack[cDepth - 1] = (cStack[cDepth - 1] & ~(0xFFu << shift)) | (v & mask) << shift;
  };
  // A write to STKPTR changes only the depth, limited to the stack size, and leaves the entries in
  // place. The upper byte keeps 5 bits, which makes a 21-bit address.
  if (a == r.tosl)
    setTop(0, 0xFF);
  else if (a == r.tosh)
    setTop(8, 0xFF);
  else if (a == r.tosu)
    setTop(16, 0x1F);
  else if (a == r.stkptr)
    cDepth = std::min<int>(v & 0x1F, kReturnStackSize);
  else if (a == r.pcl)
    // A computed jump through PCLATU:PCLATH.
    pc = (cData[r.pclatu] << 16 | cData[r.pclath] << 8 | v) & 0x1FFFFEu;
  else
    poke(a, v);
}

// ---------------------------------------------------------------------------
// Flags and arithmetic

void Core::setFlags(unsigned mask, unsigned values) {
  uint8_t &s = cData[regs().status];
  // Flags outside the mask keep their value, which lets logic operations leave C, DC and OV alone.
  s = static_cast<uint8_t>((s & ~mask) | (values & mask));
}

// C is the carry out of bit 7 and DC the one out of bit 3; OV is set when both operands have the
// sign the result lacks. 0x7F + 0x01 gives 0x80 with N, OV and DC set and C clear.
uint8_t Core::add(uint8_t a, uint8_t b, unsigned carryIn, bool flags) {
  unsigned sum = a + b + carryIn;
  uint8_t res = static_cast<uint8_t>(sum);
  if (flags) {
    unsigned f = zn(res);
    if (sum > 0xFF)
      f |= bit(STATUS_C);
    if ((a & 0xF) + (b & 0xF) + carryIn > 0xF)
      f |= bit(STATUS_DC);
    if ((a ^ res) & (b ^ res) & 0x80)
      f |= bit(STATUS_OV);
    setFlags(kAll, f);
  }
  return res;
}

// a - b - (1 - carryIn): C and DC are set when no borrow occurs.
uint8_t Core::subtract(uint8_t a, uint8_t b, unsigned carryIn) {
  // Adds the complement: 5 - 3 is 0x05 + 0xFC + 1 = 0x102, result 2 with C set; 3 - 5 is 0x03 +
  // 0xFA + 1 = 0xFE with C clear.
  return add(a, static_cast<uint8_t>(~b), carryIn);
}

void Core::skip() {
  // pc already points at the instruction to skip. A two-word one is passed whole, or execution
  // would land on its second word; each skipped word costs a cycle.
  uint16_t next = programWord(pc);
  int words = isOpcodeValid(next, _Ostra, cExtended) && hasWord2(getInstType(next, _Ostra), _Ostra)
                  ? 2
                  : 1;
  pc += 2 * words;
  cycles += words;
}

void Core::branch(int offsetWords) {
  // The offset counts from the next instruction, because step() has moved pc: -1 leads back to the
  // branch itself.
  pc = (pc + 2 * offsetWords) & 0x1FFFFFu;
  ++cycles;
}

// ---------------------------------------------------------------------------
// Execution

void Core::step() {
  // pc moves on during the instruction, so the start address is kept for fault().
  cAt = pc;
  cExecuting = true;
  // The destructor clears cExecuting on every way out, also when fault() throws.
  struct Done {
    bool &flag;
    ~Done() { flag = false; }
  } done{cExecuting};
  // Tested before the instruction runs, so the last one can carry the count past the limit.
  if (cycles >= cycleLimit)
    fault(FaultKind::CycleLimit, "cycle limit of " + std::to_string(cycleLimit) + " reached");
  auto native = natives.find(pc);
  if (native != natives.end()) {
    cTrace[cTraceCount++ % kTrace] = {pc, 0, 0, true};
    cLastType = static_cast<InstType>(0);
    native->second(*this);
    // A native routine returns like a called function, so its address must have been entered with
    // a return address on the stack; otherwise this faults.
    pc = popReturn();
    cycles += 2;
    return;
  }
  // Looked up before the memory and opcode checks, so that the message names the routine and not
  // whatever lies at its address.
  auto missing = missingNatives.find(pc);
  if (missing != missingNatives.end())
    fault(FaultKind::MissingRoutine,
          "helper routine '" + missing->second + "' has no native implementation");
  // programWord() also reads addresses beyond the device, so the limit on where code may run has
  // to be enforced here.
  if ((pc & 1) || pc + 1 >= cProgram.size())
    fault(FaultKind::ProgramOutside, "PC outside the program memory of " + cDevice.name);
  const uint16_t w1 = programWord(pc);
  if (!isOpcodeValid(w1, _Ostra, cExtended))
    fault(FaultKind::Undecodable, "word " + hex(w1, 4) + " is no instruction" +
                                      (cExtended ? "" : " of non-extended code"));
  const InstType t = getInstType(w1, _Ostra);
  // A jump into the middle of a two-word instruction ends here: such a word passes the validity
  // test but cannot start an instruction.
  if (t == WORD2)
    fault(FaultKind::Undecodable, "word " + hex(w1, 4) + " is the second word of an instruction");
  uint16_t w2 = 0;
  const bool two = hasWord2(t, _Ostra);
  if (two) {
    w2 = programWord(pc + 2);
    if (!isOpcodeValid(w2, _Ostra, cExtended) || getInstType(w2, _Ostra) != WORD2)
      fault(FaultKind::Undecodable,
            std::string(getInstName(t)) + " without its second word (" + hex(w2, 4) + ")");
  }
  // A ring of the last kTrace entries, filled before execution so that a faulting instruction is
  // the last one shown.
  cTrace[cTraceCount++ % kTrace] = {pc, w1, w2, false};
  cLastType = t;
  // Moved before execute(), which relies on it: return addresses, branch offsets and skips all
  // start from the next instruction.
  pc += two ? 4 : 2;
  cycles += two ? 2 : 1;
  execute(t, w1, w2);
}

// The byte-oriented instructions on a file register "f,d,a".
void Core::byteOp(InstType t, uint16_t w1) {
  const uint8_t f = static_cast<uint8_t>(getOperandOne(w1, _Ostra));
  const bool toFile = getOperandTwo(w1, _Ostra);
  const bool banked = getOperandThree(w1, _Ostra);
  const Ref ref = resolve(fileAddress(f, banked));
  const uint8_t v = load(ref);
  const uint8_t wv = w();
  const unsigned c = flag(STATUS_C);
  uint8_t res = v;
  unsigned zeroSkip = 0; // 1: skip when the result is 0, 2: when it is not
  // Flags are set after the result is stored, so STATUS as destination keeps the flags.
  unsigned flagMask = 0, flagValues = 0;
  auto logic = [&](uint8_t value) {
    res = value;
    flagMask = kZN;
    flagValues = zn(value);
  };
  // add() and subtract() have already set STATUS when this body runs; the copy lets the flags be
  // set again if the store overwrites STATUS.
  auto arith = [&](uint8_t value) {
    res = value;
    flagMask = kAll;
    flagValues = status();
  };
  switch (t) {
  case ADDWF: arith(add(wv, v, 0)); break;
  case ADDWFC: arith(add(wv, v, c)); break;
  // The operand order differs: SUBWF and SUBWFB compute file minus W, SUBFWB computes W minus
  // file.
  case SUBWF: arith(subtract(v, wv, 1)); break;
  case SUBWFB: arith(subtract(v, wv, c)); break;
  case SUBFWB: arith(subtract(wv, v, c)); break;
  case INCF: arith(add(v, 1, 0)); break;
  case DECF: arith(subtract(v, 1, 1)); break;
  case ANDWF: logic(wv & v); break;
  case IORWF: logic(wv | v); break;
  case XORWF: logic(wv ^ v); break;
  case COMF: logic(static_cast<uint8_t>(~v)); break;
  case MOVF: logic(v); break;
  case RLCF:
    // Rotates through the carry: 0x81 with C clear gives 0x02 and sets C. C is added to the mask
    // that logic() set for Z and N.
    logic(static_cast<uint8_t>(v << 1 | c));
    flagMask |= bit(STATUS_C);
    flagValues |= (v >> 7) << STATUS_C;
    break;
  case RRCF:
    logic(static_cast<uint8_t>(v >> 1 | c << 7));
    flagMask |= bit(STATUS_C);
    flagValues |= (v & 1u) << STATUS_C;
    break;
  case RLNCF: logic(static_cast<uint8_t>(v << 1 | v >> 7)); break;
  case RRNCF: logic(static_cast<uint8_t>(v >> 1 | v << 7)); break;
  // From here on flagMask stays 0, so the swap and the skip instructions leave STATUS alone.
  case SWAPF: res = static_cast<uint8_t>(v << 4 | v >> 4); break;
  case INCFSZ: res = static_cast<uint8_t>(v + 1); zeroSkip = 1; break;
  case DECFSZ: res = static_cast<uint8_t>(v - 1); zeroSkip = 1; break;
  case INFSNZ: res = static_cast<uint8_t>(v + 1); zeroSkip = 2; break;
  case DCFSNZ: res = static_cast<uint8_t>(v - 1); zeroSkip = 2; break;
  default: fault(FaultKind::Undecodable, "internal: no byte operation " + std::string(getInstName(t)));
  }
  if (toFile)
    store(ref, res);
  else
    setW(res);
  // One step for the whole instruction, though the operand may have been both read and written.
  finish(ref);
  if (flagMask)
    setFlags(flagMask, flagValues);
  if ((zeroSkip == 1 && res == 0) || (zeroSkip == 2 && res != 0))
    skip();
}

void Core::tableOp(InstType t) {
  const Regs &r = regs();
  // The pre-increment forms move the pointer before the access, the others after it; it wraps at
  // 22 bits.
  uint32_t p = tblptr();
  if (t == TBLRDPREINC || t == TBLWTPREINC)
    p = (p + 1) & 0x3FFFFF;
  if (t == TBLRD || t == TBLRDPOSTINC || t == TBLRDPOSTDEC || t == TBLRDPREINC)
    cData[r.tablat] = programByte(p);
  else
    // The test model writes the program image at once, without the erase
    // and write sequence of the chip.
    setProgramByte(p, cData[r.tablat]);
  if (t == TBLRDPOSTINC || t == TBLWTPOSTINC)
    p = (p + 1) & 0x3FFFFF;
  else if (t == TBLRDPOSTDEC || t == TBLWTPOSTDEC)
    p = (p - 1) & 0x3FFFFF;
  cData[r.tblptrl] = static_cast<uint8_t>(p);
  cData[r.tblptrh] = static_cast<uint8_t>(p >> 8);
  cData[r.tblptru] = static_cast<uint8_t>(p >> 16);
  // step() has counted one cycle for the single word; the table access takes a second.
  ++cycles;
}

// RETFIE enables the priority level whose interrupt returns: the high one
// when its enable is clear, else the low one.
void Core::retfieEnable() {
  uint8_t &intcon = cData[regs().intcon];
  // With bit 7 clear, 0x00 becomes 0x80; with it set, 0x80 becomes 0xC0.
  intcon |= (intcon & 0x80) ? 0x40 : 0x80;
}

void Core::execute(InstType t, uint16_t w1, uint16_t w2) {
  const Regs &r = regs();
  // The three operands are decoded for every type, but their meaning depends on it: the access bit
  // is op2 for MOVWF and op3 for BCF.
  const uint16_t op1 = getOperandOne(w1, _Ostra);
  const uint16_t op2 = getOperandTwo(w1, _Ostra);
  const uint16_t op3 = getOperandThree(w1, _Ostra);
  const uint8_t k = static_cast<uint8_t>(op1);
  auto fileRef = [&](bool banked) { return resolve(fileAddress(k, banked)); };
  auto restoreShadow = [&]() {
    setW(shadow.w);
    cData[r.status] = shadow.status & 0x1F;
    cData[r.bsr] = shadow.bsr & 0x0F;
  };
  // The source is finished before the destination is resolved. With FSR0 = 0x100, MOVFF POSTINC0,
  // POSTINC0 reads 0x100, writes 0x101 and leaves 0x102. The masks also drop the marker bits of a
  // second word passed whole.
  auto moveData = [&](uint32_t from, uint32_t to) {
    Ref src = resolve(from & 0xFFF);
    uint8_t v = load(src);
    finish(src);
    Ref dst = resolve(to & 0xFFF);
    store(dst, v);
    finish(dst);
  };
  switch (t) {
  case ADDWF: case ADDWFC: case SUBWF: case SUBWFB: case SUBFWB: case INCF: case DECF:
  case ANDWF: case IORWF: case XORWF: case COMF: case MOVF: case RLCF: case RRCF: case RLNCF:
  case RRNCF: case SWAPF: case INCFSZ: case DECFSZ: case INFSNZ: case DCFSNZ:
    byteOp(t, w1);
    break;

  // Register, access bit.
  case MOVWF: case CLRF: case SETF: case NEGF: case MULWF: case CPFSEQ: case CPFSGT:
  case CPFSLT: case TSTFSZ: {
    Ref ref = fileRef(op2);
    bool doSkip = false;
    if (t == MOVWF) {
      store(ref, w());
    } else if (t == CLRF) {
      store(ref, 0);
      finish(ref);
      // Set after the store, so that clearing STATUS itself still leaves Z set.
      setFlags(bit(STATUS_Z), bit(STATUS_Z));
      break;
    } else if (t == SETF) {
      store(ref, 0xFF);
    } else if (t == NEGF) {
      uint8_t v = load(ref);
      uint8_t res = subtract(0, v, 1);
      // subtract() has set the flags; they are saved and applied again because the store may hit
      // STATUS.
      unsigned flags = status();
      store(ref, res);
      setFlags(kAll, flags);
    } else {
      uint8_t v = load(ref);
      if (t == MULWF) {
        // The unsigned product always fits 16 bits (0xFF * 0xFF = 0xFE01), and no flag changes.
        unsigned p = unsigned(w()) * v;
        cData[r.prodl] = static_cast<uint8_t>(p);
        cData[r.prodh] = static_cast<uint8_t>(p >> 8);
      }
      doSkip = (t == CPFSEQ && v == w()) || (t == CPFSGT && v > w()) ||
               (t == CPFSLT && v < w()) || (t == TSTFSZ && v == 0);
    }
    finish(ref);
    if (doSkip)
      skip();
    break;
  }

  // Register, bit number, access bit.
  case BCF: case BSF: case BTG: case BTFSC: case BTFSS: {
    Ref ref = fileRef(op3);
    // The whole byte is read and written back even for one bit; the skip test below uses this
    // value.
    uint8_t v = load(ref);
    const uint8_t mask = static_cast<uint8_t>(1u << op2);
    if (t == BCF)
      store(ref, v & ~mask);
    else if (t == BSF)
      store(ref, v | mask);
    else if (t == BTG)
      store(ref, v ^ mask);
    finish(ref);
    if ((t == BTFSC && !(v & mask)) || (t == BTFSS && (v & mask)))
      skip();
    break;
  }

  // Literals.
  case ADDLW: setW(add(w(), k, 0)); break;
  case SUBLW: setW(subtract(k, w(), 1)); break;
  case ANDLW: setW(w() & k); setFlags(kZN, zn(w())); break;
  case IORLW: setW(w() | k); setFlags(kZN, zn(w())); break;
  case XORLW: setW(w() ^ k); setFlags(kZN, zn(w())); break;
  case MOVLW: setW(k); break;
  case MULLW: {
    unsigned p = unsigned(w()) * k;
    cData[r.prodl] = static_cast<uint8_t>(p);
    cData[r.prodh] = static_cast<uint8_t>(p >> 8);
    break;
  }
  case MOVLB: cData[r.bsr] = k & 0x0F; break;
  case RETLW: setW(k); pc = popReturn(); ++cycles; break;
  case DAW: {
    // Wider than a byte so that the carry shows. W = 0x9A with C and DC clear becomes 0xA0, then
    // 0x100: W is 0 and C is set. The upper digit is tested after the lower one is corrected, and
    // C is never cleared here.
    unsigned v = w();
    if ((v & 0x0F) > 9 || flag(STATUS_DC))
      v += 0x06;
    if ((v >> 4) > 9 || flag(STATUS_C))
      v += 0x60;
    setW(static_cast<uint8_t>(v));
    if (v > 0xFF)
      setFlags(bit(STATUS_C), bit(STATUS_C));
    break;
  }

  // Branches, calls and returns.
  case BC: case BNC: case BZ: case BNZ: case BN: case BNN: case BOV: case BNOV: {
    static const std::map<InstType, std::pair<OstraStatusBit, bool>> kCond = {
        {BC, {STATUS_C, true}},   {BNC, {STATUS_C, false}},  {BZ, {STATUS_Z, true}},
        {BNZ, {STATUS_Z, false}}, {BN, {STATUS_N, true}},    {BNN, {STATUS_N, false}},
        {BOV, {STATUS_OV, true}}, {BNOV, {STATUS_OV, false}},
    };
    auto [which, when] = kCond.at(t);
    // Only a taken branch costs the second cycle, which branch() adds.
    if (flag(which) == when)
      branch(signExtend(op1, 8));
    break;
  }
  case BRA: branch(signExtend(op1, 11)); break;
  case RCALL:
    pushReturn(pc);
    branch(signExtend(op1, 11));
    break;
  case CALL:
  case GOTO: {
    // Puts the word address together from 12 and 8 bits and doubles it: w2 field 0x009 and op1
    // 0x1A give 0x1234.
    uint32_t target = ((static_cast<uint32_t>(w2 & 0xFFF) << 8) | (op1 & 0xFF)) << 1;
    if (t == CALL) {
      pushReturn(pc);
      // There is a single shadow set, so a nested fast call overwrites the values of the outer
      // one.
      if (op2)
        shadow = {w(), status(), cData[r.bsr]};
    }
    pc = target;
    break;
  }
  case CALLW:
    pushReturn(pc);
    // W supplies the low byte of the target; the mask clears bit 0 so that pc stays even.
    pc = (cData[r.pclatu] << 16 | cData[r.pclath] << 8 | w()) & 0x1FFFFEu;
    ++cycles;
    break;
  case RETURN:
  case RETFIE:
    pc = popReturn();
    if (op1)
      restoreShadow();
    if (t == RETFIE)
      retfieEnable();
    ++cycles;
    break;
  case PUSH: pushReturn(pc); break;
  case POP: popReturn(); break;

  // Two-word moves and the FSR loads.
  case MOVFF: moveData(op1, w2); break;
  // The source is a 7-bit offset from FSR2; moveData() wraps the sum to 12 bits.
  case MOVSF: moveData(fsr(2) + (op1 & 0x7F), w2); break;
  case MOVSS: moveData(fsr(2) + (op1 & 0x7F), fsr(2) + (w2 & 0x7F)); break;
  case LFSR:
    if (op1 > 2)
      fault(FaultKind::Undecodable, "LFSR of FSR3, which the core does not have");
    // The literal is split over both words: op2 = 0x3 and a low byte of 0xA5 give 0x3A5.
    setFsr(op1, static_cast<uint16_t>((op2 & 0x0F) << 8 | (w2 & 0xFF)));
    break;

  // The extended instructions on the frame and stack pointers.
  case ADDFSR: setFsr(op1, static_cast<uint16_t>((fsr(op1) + op2) & 0xFFF)); break;
  case SUBFSR: setFsr(op1, static_cast<uint16_t>((fsr(op1) - op2) & 0xFFF)); break;
  case ADDULNK:
  case SUBULNK:
    // Adjusts FSR2 by the literal and returns in one instruction.
    setFsr(2, static_cast<uint16_t>((t == ADDULNK ? fsr(2) + k : fsr(2) - k) & 0xFFF));
    pc = popReturn();
    ++cycles;
    break;
  case PUSHL: {
    // Stores first, then decrements: with FSR2 = 0x200 the literal goes to 0x200 and FSR2 ends at
    // 0x1FF, the next free slot.
    Ref top = resolve(fsr(2));
    store(top, k);
    setFsr(2, static_cast<uint16_t>((fsr(2) - 1) & 0xFFF));
    break;
  }

  case TBLRD: case TBLRDPOSTINC: case TBLRDPOSTDEC: case TBLRDPREINC:
  case TBLWT: case TBLWTPOSTINC: case TBLWTPOSTDEC: case TBLWTPREINC:
    tableOp(t);
    break;

  case NOP: case CLRWDT: case LOG:
    break;
  default:
    // SLEEP, RESET, HALT, STOP, PAUSE, TRAP, TRET: a test run ends there.
    fault(FaultKind::Stopped, std::string(getInstName(t)) + " executed");
  }
}

// ---------------------------------------------------------------------------
// Reports

std::string Core::traceText() const {
  std::string text;
  // Before the ring has filled, only the entries written so far are shown; the loop goes from the
  // oldest to the newest.
  std::size_t n = std::min(cTraceCount, kTrace);
  for (std::size_t i = cTraceCount - n; i < cTraceCount; ++i) {
    const TraceEntry &e = cTrace[i % kTrace];
    // nameAt is optional, and calling an empty std::function would throw.
    std::string where = nameAt ? nameAt(e.pc) : "";
    text += "  " + hex(e.pc, 6) + (where.empty() ? "" : " <" + where + ">") + "  ";
    if (e.native) {
      text += "(native routine)\n";
      continue;
    }
    unsigned char used = 0;
    text += disasm(e.pc, e.w1, e.w2, &used, _Ostra, cExtended);
    text += "\n";
  }
  return text;
}

void Core::fault(FaultKind kind, const std::string &what) const {
  // During an instruction pc may already have moved, so its start address is reported; outside
  // one, pc itself is right.
  const uint32_t at = cExecuting ? cAt : pc;
  std::string where = nameAt ? nameAt(at) : "";
  std::string text = what + " at PC " + hex(at, 6) + (where.empty() ? "" : " <" + where + ">") +
                     " after " + std::to_string(cycles) + " cycles";
  std::string trace = traceText();
  if (!trace.empty())
    text += "\nlast instructions:\n" + trace;
  // Never returns, so code after a call to fault() can rely on the tested condition.
  throw Fault(kind, at, text);
}

} // namespace ostra

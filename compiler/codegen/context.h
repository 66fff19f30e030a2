// What the two builds' frames and interrupt contexts have in common: the
// change scans over a function body, run on each build's own table of what
// changes a location and how calls count, and the push and pop of an
// interrupt function's context around its frame and body. Each build's
// frames.h adds its own frame set-up and release.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/inst.h"
#include "compiler/codegen/ocode.h"
#include "compiler/frontend/symbols.h"

struct interrupt_t;

// The function's code (the driver's entry): its frame set-up with the
// start's line and file, the body, the release and the return with the
// end's; an interrupt function's context around it.
ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file);

// The change scans over a function body: 0 the body does not change the
// location, 1 an instruction changes it, 2 a call may change it.
int s_does_change_MATH_DATA(const ocode_t *body);
int s_does_change_PROD(const ocode_t *body);
int s_does_change_TBLPTR(const ocode_t *body);
int s_does_change_TBLPTRU(const ocode_t *body);
int s_does_change_TABLAT(const ocode_t *body);
int s_does_change_PCLAT(const ocode_t *body);
int s_does_change_PCLATU(const ocode_t *body);
int s_does_change_FSR0(const ocode_t *body);
// 1 when the body calls anything that may pass outside its view.
int s_does_make_function_call(const ocode_t *body);

namespace context {

// ---- operands and instructions

// The operand is the symbol at an offset from lo to hi.
bool names(const inst_operand_t &o, const sym_t *s, long lo = 0, long hi = 0);
// The operand is a literal data address of the list (in-line assembly may
// name a register so).
bool is_address(const inst_operand_t &o, std::initializer_list<long> addresses);

// The operand names the location by one of its symbols.
bool prod_location(const inst_operand_t &o, bool is_asm);
bool tblptr_location(const inst_operand_t &o, bool is_asm);
bool tblptru_location(const inst_operand_t &o, bool is_asm);
bool tablat_location(const inst_operand_t &o, bool is_asm);
bool pclath_location(const inst_operand_t &o, bool is_asm);
bool pclatu_location(const inst_operand_t &o, bool is_asm);
bool fsr0_symbol(const inst_operand_t &o);
// A register whose every access steps FSR0.
bool fsr0_stepping_symbol(const inst_operand_t &o);

// Instructions that change the location whatever their operands.
bool prod_changes(const inst_t *i);
bool tblptr_changes(const inst_t *i);
bool tablat_changes(const inst_t *i);

// ---- change scans

struct ChangeScan {
  // The operand names the location itself (changed by a write, or by a
  // read-modify-write to F).
  bool (*location)(const inst_operand_t &o, bool is_asm);
  // Any access through the operand changes the location; null for none.
  bool (*access)(const inst_operand_t &o, bool is_asm);
  // Instructions that change the location whatever their operands; null
  // for none.
  bool (*changes)(const inst_t *i);
  // A read-modify-write changes the location whatever its destination.
  bool any_destination;
  // What an instruction counts as for the location when it is a call:
  // 0 nothing, 1 a change, 2 a possible change.
  int (*call)(const inst_t *i);
};

// What the builds' instruction sets and checks differ in.
struct ScanBuild {
  // MOVSF moves a stack byte to the register of its second word.
  bool movsf_moves;
  // A second word must follow a two-word instruction of the target.
  bool checks_second_words;
};

// Walks the body up to the next function start; 1 at the first instruction
// that changes the location, else 2 when a call may, else 0.
int scan(const ChangeScan &s, const ocode_t *body, const ScanBuild &build);
// 1 when an instruction up to the next function start is a call that
// counts (the call rule answers other than 0).
int has_call(const ocode_t *body, int (*call)(const inst_t *i));

// ---- interrupt context

// Messages name the interrupt function's declaration while it is processed.
class DeclarationPosition {
public:
  explicit DeclarationPosition(const sym_t *function);
  ~DeclarationPosition();
  DeclarationPosition(const DeclarationPosition &) = delete;
  DeclarationPosition &operator=(const DeclarationPosition &) = delete;

private:
  int line_;
  std::string file_;
};

// The registers an interrupt function saves, byte by byte in the order they
// are pushed; they are popped in reverse.
struct SavedBytes {
  std::vector<std::pair<sym_t *, long>> bytes;
  void add(bool chosen, sym_t *low, long first, int n) {
    for (int i = 0; chosen && i < n; ++i)
      bytes.emplace_back(low, first + i);
  }
};

// The prologue at the builder's line and file, every byte through PREINC1
// so that the byte at the interrupted program's FSR1 stays untouched:
// STATUS, BSR and WREG for a low-priority function (nosave= of one is an
// error), FSR2H with a single-bank stack (then FSR2H takes FSR1H), the
// saved bytes, then the save list, after the sections named are put at its
// head in turn (their symbols made with the storage class given when they
// do not exist yet), and the step past the last byte. Every step that moves
// FSR1 carries its stack-analysis record. Returns the number of bytes
// pushed one by one (neither the sections nor the step).
int push_context(IlistBuilder &b, interrupt_t *it, bool low_priority, int multibank, const SavedBytes &saved,
                 const std::vector<const char *> &sections, sclass_t section_class);
// The epilogue at the builder's line and file: the same in reverse, up to
// the RETFIE, which the caller adds.
void pop_context(IlistBuilder &b, interrupt_t *it, bool low_priority, int multibank, const SavedBytes &saved);

// A whole interrupt function: the prologue at the start line, the frame
// that `allocate` makes, the body, the frame that `release` gives back, the
// epilogue at the end line and RETFIE. The frame code is made in that
// order, between the prologue and the epilogue.
template <class Allocate, class Release>
ocode_t *interrupt_function(interrupt_t *it, bool low_priority, int multibank, const SavedBytes &saved,
                            const std::vector<const char *> &sections, sclass_t section_class, ocode_t *body,
                            Allocate allocate, Release release, long start_line, const char *start_file,
                            long end_line, const char *end_file) {
  IlistBuilder b(start_line, start_file);
  push_context(b, it, low_priority, multibank, saved, sections, section_class);
  b.add(allocate());
  b.add(body);
  b.add(release());
  b.line = end_line;
  b.file = end_file;
  pop_context(b, it, low_priority, multibank, saved);
  b.add(i18_RETFIE(low_priority ? 0 : 1));
  return b.head;
}

// A change scan's answer; a change that nosave= gives up is reported.
int reported_change(int (*scan)(const ocode_t *), const ocode_t *body, const int *flags, int nosave,
                    const char *name);

} // namespace context

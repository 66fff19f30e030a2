/*
 * Turns numbered diagnostics into text and sends them to the error file and the listing. The
 * hundreds digit picks the class: 1xx errors, 2xx warnings and 3xx messages, with the remainder as
 * a one-based index into that class's table. The report functions decide from the shared state
 * (current pass, report level, enabled flags) whether a diagnostic is shown, and they keep the
 * counters. A shown one goes first to the error file, if one is open, and then to the listing.
 * OpenErrorFile has to succeed before the error file receives records; until then the listing
 * alone carries them.
 */
#include "assembler/messages.h"

#include <cstdio>
#include <string>

#include "assembler/listing.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "platform/output_file.h"

namespace tamselo {

namespace {

// Texts 139, 140, 148 and 208 carry the limits they name.
const std::string kWhileLines = "Maximum of " + std::to_string(100) + " lines inside WHILE-ENDW";
const std::string kWhileIterations = "WHILE must terminate within " + std::to_string(256) + " iterations";
const std::string kLineTooLong = "Expanded source line exceeded " + std::to_string(kLineMax) + " characters.";
const std::string kLabelTruncated = "Label truncated at " + std::to_string(kNameMax) + " characters.";

// Position is the number: the first entry is 101, so inserting a text in the middle renumbers
// those after it. New texts belong just before the last entry, together with a new kErrorEntries
// and the upper limit in EnableMessageNumber. Some entries point into the strings defined above,
// which must therefore stay above this table, to be built first, and must never be modified.
const char *const kErrors[kErrorEntries] = {
    "ERROR:",
    "Out of memory",
    "Symbol table full",
    "Temp file creation error",
    "Cannot open file",
    "String substitution too complex",
    "Illegal digit",
    "Illegal character",
    "Unmatched (",
    "Unmatched )",
    "Missing symbol",
    "Missing operator",
    "Symbol not previously defined",
    "Divide by zero",
    "Duplicate label",
    "Address label duplicated or different in second pass",
    "Address wrapped around 0",
    "Overwriting previous address contents",
    "Code too fragmented",
    "Call or jump not allowed at this address",
    "Illegal label",
    "Illegal opcode",
    "Illegal directive",
    "Illegal argument",
    "Illegal condition",
    "Argument out of range",
    "Too many arguments",
    "Missing argument(s)",
    "Expected",
    "Processor type previously defined",
    "Processor type is undefined",
    "Unknown processor",
    "Hex file format INHX32 required",
    "Illegal hex file format",
    "Macro name missing",
    "Duplicate macro name",
    "Macros nested too deep",
    "Include files nested too deep",
    kWhileLines.c_str(),
    kWhileIterations.c_str(),
    "WHILEs nested too deep",
    "IFs nested too deep",
    "Illegal nesting",
    "Unmatched ENDC",
    "Unmatched ENDM",
    "Unmatched EXITM",
    "Instruction/operation not allowed when generating an object file",
    kLineTooLong.c_str(),
    "Directive only allowed when generating an object file",
    "Labels must be defined in a code or data section when making an object file",
    "Operand contains unresolvable labels or is too complex",
    "Executable code and data must be defined in an appropriate section",
    "Page or Bank bits cannot be evaluated for the operand",
    "Each object file section must be contiguous",
    "All overlayed sections of the same name must have the same starting address",
    "Operand must be an address label",
    "ORG at odd address",
    "Cannot use RES directive to reserve bytes at an odd address",
    "Cannot use FILL directive with odd number of bytes",
    "CODE_PACK directive not available for this part; substituting CODE",
    "Non-negative value required in this context",
    "Expected a section name",
    "__CONFIG directives must be contiguous",
    "__IDLOC directives must be contiguous",
    "Extended mode not available for this device",
    "Left bracket missing from offset operand",
    "Right bracket missing from offset operand",
    "Square brackets required around offset operand",
    "Access bit cannot be specified with indexed mode",
    "Expression within brackets must be constant",
    "Address specified is not in access ram range of [0x60, 0xFF]",
    "PCL, TOSL, TOSH, or TOSU cannot be a destination of MOVFF or MOVSF",
    "Source file path exceeds 62 characters",
    "__CONFIG directives must be listed in ascending order",
    "__IDLOCS directives must be listed in ascending order",
    "CONFIG Directive Error: ",
    "__CONFIG directives cannot be used with CONFIG directives",
    "__CONFIG Directive Error: ",
    "Instruction is not supported on this device",
    "RES directive cannot reserve odd number of bytes in Vela18 absolute mode",
    "UNKNOWN ERROR",
};

// The first entry is 201. The last one, 233, lies beyond the range 1 to 32 that the enable and
// disable functions accept, so it cannot be switched off by number.
const char *const kWarnings[kWarningEntries] = {
    "Symbol not previously defined",
    "Argument out of range.  Least significant bits used.",
    "Found opcode in column 1.",
    "Found pseudo-op in column 1.",
    "Found directive in column 1.",
    "Found call to macro in column 1.",
    "Found label after column 1.",
    kLabelTruncated.c_str(),
    "Missing quote",
    "Extra \",\"",
    "Extraneous arguments on the line.",
    "Expected",
    "The EXTERN directive should only be used when making a .O file.",
    "Unmatched (",
    "Processor superseded by command line.  Verify processor symbol.",
    "Radix superseded by command line.",
    "Hex file format specified on command line.",
    "Expected DEC, OCT, HEX.  Will use HEX",
    "Invalid RAM location specified.",
    "Address exceeds maximum range for this processor.",
    "Invalid message number",
    "Error messages cannot be disabled.",
    "Redefining processor.",
    "Use of this instruction is not recommended.",
    "Invalid label in operand",
    "Destination address must be word aligned",
    "Substituting RETLW 0 for RETURN pseudo-op",
    "Invalid ROM location specified.",
    "Extended mode is not in effect -- overriden by command line",
    "__CONFIG has been deprecated for Vela18 devices.  Use directive CONFIG.",
    "No memory has been reserved by this instruction",
    "STATUS register has no IRP or RP1 or RP0 bits",
    "UNKNOWN WARNING",
};

// The first entry is 301. The limit of 18 in the enable and disable functions leaves out the
// catch-all here too.
const char *const kMessages[kMessageEntries] = {
    "MESSAGE:",
    "Register in operand not in bank 0.  Ensure that bank bits are correct.",
    "Program word too large.  Truncated to core size.",
    "ID Locations value too large.  Last four hex digits used.",
    "Using default destination of 1 (file).",
    "Crossing page boundary -- ensure page bits are set.",
    "Setting page bits.",
    "Warning level superseded by command line value.",
    "Macro expansion superseded by command line.",
    "Superseding current maximum RAM and RAM map.",
    "Operand of HIGH operator was larger than H'FFFF'.",
    "Page or Bank selection not needed for this device.  No code generated.",
    "CBLOCK constants will start with a value of 0.",
    "LFSR instruction is not supported on some versions of the VelaOstra2 devices",
    "Please refer to the VelaOstra2 Errata (QB61943) for more details.",
    "W Register modified. ",
    "W Register not modified. BSF/BCF STATUS instructions used instead.",
    "Superseding current maximum ROM and ROM map.",
    "UNKNOWN MESSAGE",
};

// Indexes beyond a table's end take its catch-all, the last entry.
int Clamp(int n, int entries) { return n < 1 || n > entries ? entries : n; }

// An empty detail leaves the text as it is; otherwise it follows in parentheses, so "Illegal
// digit" with detail 9 becomes "Illegal digit (9)".
std::string Compose(const char *text, std::string_view detail) {
  std::string t = text;
  if (!detail.empty()) {
    t += " (";
    t += detail;
    t += ")";
  }
  return t;
}

// The open flag guards the stream, which is null once the file has been closed. Without an open
// file the line is dropped.
void WriteErrorFileLine(const std::string &line) {
  if (!state.ErrorFileOpen)
    return;
  std::fputs(line.c_str(), state.ErrorStream);
  std::fputc('\n', state.ErrorStream);
}

// "<kind>[<number>]<gap><file> <line> : <text>" in the error file.
void WriteErrorRecord(const char *kind, int number, const char *gap, const std::string &text) {
  WriteErrorFileLine(std::string(kind) + "[" + std::to_string(number) + "]" + gap +
                     SourceFileNameOf(state.LineFileIndex) + " " + std::to_string(state.LineNumber) +
                     " : " + text);
}

// A report's listing line, flagged for the code file as a message line.
void ListReport(const std::string &line) {
  // A report can come up while a source line is still being processed, so that line's own flags
  // are put back afterwards.
  uint8_t flags = state.LineFlags;
  state.LineFlags = 18;
  WriteListingLine(line);
  state.LineFlags = flags;
}

} // namespace

// Accepts any number: 113 gives the 13th error text, while 100 and 199 both fall to the last error
// entry. Numbers outside 100 to 299 are looked up among the messages.
const char *MessageText(int number) {
  switch (number / 100) {
  case 1: return kErrors[Clamp(number - 100, kErrorEntries) - 1];
  case 2: return kWarnings[Clamp(number - 200, kWarningEntries) - 1];
  default: return kMessages[Clamp(number - 300, kMessageEntries) - 1];
  }
}

// Errors are dropped while AssemblyActive() is false, except 142, the one for IFs nested too deep,
// which is let through regardless.
void ReportError(int number, std::string_view detail) {
  if (!AssemblyActive() && number != 142)
    return;
  ReportErrorInAnyBlock(number, detail);
}

void ReportErrorInAnyBlock(int number, std::string_view detail) {
  int n = Clamp(number - 100, kErrorEntries);
  // The first pass neither prints nor counts errors, so one that comes up in both passes is
  // counted once.
  if (state.FirstPass)
    return;
  state.ErrorCount += 1;
  std::string text = Compose(kErrors[n - 1], detail);
  // The number printed is the clamped one, so an unknown error number appears as that of the
  // catch-all entry. The differing gaps line up the columns: "Error" with three spaces is as wide
  // as "Warning" with one, and the two spaces before the colon do the same in the listing.
  WriteErrorRecord("Error", 100 + n, "   ", text);
  ListReport("Error[" + std::to_string(100 + n) + "]  : " + text);
}

void ReportWarning(int number, std::string_view detail) {
  if (!AssemblyActive())
    return;
  int n = number - 200;
  n = Clamp(n, kWarningEntries);
  // Warnings need the second pass, an enabled flag and a report level of 0 or 1. The flags are
  // indexed by the one-based number, so element 0 goes unused here. Calls that fail any of these
  // tests, including those made in the first pass, are added to the suppressed count.
  if (!state.FirstPass && state.WarningEnabled[n] && state.ReportLevel <= 1) {
    state.WarningsReported += 1;
    std::string text = Compose(kWarnings[n - 1], detail);
    WriteErrorRecord("Warning", 200 + n, " ", text);
    ListReport("Warning[" + std::to_string(200 + n) + "]: " + text);
  } else {
    state.WarningsSuppressed += 1;
  }
}

void ReportMessage(int number, std::string_view detail) {
  if (!AssemblyActive())
    return;
  int n = number - 300;
  n = Clamp(n, kMessageEntries);
  // Messages show at level 0 only, except 308, which tells that the warning level was superseded
  // and so must appear at whatever level is then in force. It can still be disabled by number.
  if (!state.FirstPass && state.MessageEnabled[n] && (state.ReportLevel == 0 || n == 8)) {
    state.MessagesReported += 1;
    // Strips one pair of matching quotes, so 'abc' is shown as (abc). The size test comes first
    // because front() and back() need a non-empty view, and because a lone quote would otherwise
    // match itself. A detail of just two quotes becomes empty and adds no parentheses.
    if (detail.size() >= 2 && (detail.front() == '"' || detail.front() == '\'') && detail.back() == detail.front())
      detail = detail.substr(1, detail.size() - 2);
    std::string text = Compose(kMessages[n - 1], detail);
    WriteErrorRecord("Message", 300 + n, " ", text);
    ListReport("Message[" + std::to_string(300 + n) + "]: " + text);
  } else {
    state.MessagesSuppressed += 1;
  }
}

// Errors cannot be disabled, so 1xx numbers are answered with warning 222. Of the others, 207
// clears warning flag 7, while 200 and 233 fall outside 1 to 32 and give warning 221. Both answers
// go through ReportWarning and can themselves be suppressed.
void DisableMessageNumber(int number) {
  int hundreds = number / 100, rest = number % 100;
  if (number >= 0 && hundreds == 1)
    ReportWarning(222);
  else if (number >= 0 && hundreds == 2 && rest >= 1 && rest <= 32)
    state.WarningEnabled[rest] = false;
  else if (number >= 0 && hundreds == 3 && rest >= 1 && rest <= 18)
    state.MessageEnabled[rest] = false;
  else
    ReportWarning(221, DecimalText(number));
}

// Takes the same ranges as DisableMessageNumber for warnings and messages, but accepts errors 101
// to 180 as well. Anything else gives warning 221 with the number as detail.
void EnableMessageNumber(int number) {
  int hundreds = number / 100, rest = number % 100;
  if (number >= 0 && hundreds == 1 && rest >= 1 && rest <= 80)
    state.ErrorEnabled[rest] = true;
  else if (number >= 0 && hundreds == 2 && rest >= 1 && rest <= 32)
    state.WarningEnabled[rest] = true;
  else if (number >= 0 && hundreds == 3 && rest >= 1 && rest <= 18)
    state.MessageEnabled[rest] = true;
  else
    ReportWarning(221, DecimalText(number));
}

// Sets whole arrays, including the catch-all entries that the numbered form cannot reach. After an
// aborted run the flags are left as they were.
void EnableAllMessages() {
  if (state.RunAborted)
    return;
  state.ErrorEnabled.fill(true);
  state.WarningEnabled.fill(true);
  state.MessageEnabled.fill(true);
}

// An empty name or a console name means that no error file is written, which is not an error. The
// name is stored before that test, so state.ErrorFileName is set even when nothing is opened.
void OpenErrorFile(const std::string &name) {
  state.ErrorFileName = name;
  state.ErrorFileOpen = false;
  if (name.empty() || IsConsoleName(name))
    return;
  state.ErrorOutput = OpenTextFile(name, "error file");
  if (!state.ErrorOutput) {
    ReportCannotOpen(name, "error file");
    return;
  }
  state.ErrorStream = state.ErrorOutput->stream();
  // Set last, once the stream is valid, because WriteErrorFileLine trusts this flag alone. On a
  // failed open it stays false, and reports still reach the listing.
  state.ErrorFileOpen = true;
}

void CloseErrorFile() {
  if (!state.ErrorFileOpen)
    return;
  // The flag and the stream are cleared before the commit, so a report raised during it cannot
  // write to a file that is being finished. A second call returns at the test above.
  state.ErrorFileOpen = false;
  state.ErrorStream = nullptr;
  CommitTextFile(state.ErrorOutput);
}

} // namespace tamselo

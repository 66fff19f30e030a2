/*
 * Feeds the assembler its source one line at a time and carries each line out. ReadSourceLine
 * takes the next line from the innermost macro, WHILE loop or file, finds its comment and
 * substitutes text; ProcessLine splits the code part into label, opcode and operands and passes
 * them to the code that handles them. Nearly everything goes through the global state, where
 * BlockStack tells what is open and the level counters have to move together with it.
 * AddMainSource comes before the first line is read, and ReadSourceLine before ProcessLine, as it
 * sets the line's number, address and file.
 */
#include "assembler/source.h"

#include <cstring>
#include <string>

#include "assembler/directives.h"
#include "assembler/expressions.h"
#include "assembler/instructions.h"
#include "assembler/listing.h"
#include "assembler/macros.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/sections.h"
#include "assembler/symbols.h"
#include "assembler/utilities.h"

namespace tamselo {

namespace {

void SetLineAddress() {
  uint32_t lc = state.LocationCounter;
  // Family 8 keeps the counter as it stands; for the others it is halved, so a counter of 0x200
  // gives line address 0x100.
  state.LineAddress = static_cast<int32_t>(state.ProcessorFamily == 8 ? lc : lc / 2);
}

// Upper-cases the characters before position end that are not inside quotes.
Text FoldCase(const Text &line, int end) {
  Text out = line;
  int p = 1;
  while (p < end) {
    char c = out[p];
    if (c == '"' || c == '\'') {
      // Quoted text is stepped over whole and so keeps its case, as does the comment, which lies
      // from end onwards.
      p = SkipString(out, p) + 1;
      continue;
    }
    out.set(p, Upper(c));
    ++p;
  }
  return out;
}

// Whether the code part's first word, from p, is one of words and is followed
// by a blank or the end; first holds the words' first letters.
bool FirstWordIs(const Text &code, int p, std::string_view first, std::initializer_list<std::string_view> words) {
  // The clamp keeps the start inside the text, as substr throws beyond it. A blank line gives an
  // empty rest and so no match.
  std::string_view rest = code.view().substr(static_cast<std::size_t>(std::min(p - 1, code.length())));
  if (rest.empty())
    return false;
  char c = Upper(rest[0]);
  bool starts = false;
  for (char f : first)
    starts = starts || c == f;
  if (!starts)
    return false;
  for (std::string_view w : words) {
    // A longer word with the same beginning must not match: "IFDEFX" has an X, not a blank, at
    // index 5 and is passed over for IFDEF. Only the line's side is upper-cased, so the words must
    // be given in upper case.
    if (rest.size() < w.size() || (rest.size() > w.size() && rest[w.size()] != ' '))
      continue;
    bool same = true;
    for (std::size_t i = 0; i < w.size() && same; ++i)
      same = Upper(rest[i]) == w[i];
    if (same)
      return true;
  }
  return false;
}

// These opcodes still get through inside a false IF block; otherwise an ELSE or ENDIF there could
// never be acted on. One leading # or . is dropped first, so "#ifdef" and ".else" both match.
bool IsConditionalWord(const Text &opcode) {
  Text w = UpperCase(opcode);
  if (w[1] == '#' || w[1] == '.')
    w = w.from(2);
  return w == "IF" || w == "IFDEF" || w == "IFNDEF" || w == "ELSE" || w == "ENDIF" || w == "FI" || w == "END";
}

// One field word of a line.
struct Word {
  enum Kind { None, Assignment, Name, Illegal } kind = None;
  int start = 0;
  Text text;
};

// Reads one word at p, a column counted from 1, and leaves p behind it. An illegal character is
// returned without moving p, and a line with nothing left gives None. For "count += 2" the first
// call returns the name count with p at 6, the second the assignment += with p at 9.
Word ReadWord(const Text &line, int &p) {
  Word w;
  SkipBlanks(line, p);
  if (p > line.length())
    return w;
  w.start = p;
  std::string_view rest = line.view().substr(static_cast<std::size_t>(p - 1));
  // Words start with a symbol character, operators with none of them.
  if (IsSymbolStart(line.byte(p))) {
    const char *s = line.view().data();
    int n = line.length();
    while (p <= n && IsSymbolChar(static_cast<unsigned char>(s[p - 1])))
      ++p;
    w.kind = Word::Name;
    w.text.assign(std::string_view(s + w.start - 1, static_cast<std::size_t>(p - w.start)));
    return w;
  }
  for (std::string_view op : {"<<=", ">>=", "+=", "++", "-=", "--", "*=", "/=", "%=", "&=", "|=", "^="}) {
    if (rest.starts_with(op)) {
      w.kind = Word::Assignment;
      w.text = op;
      p += static_cast<int>(op.size());
      return w;
    }
  }
  if (line[p] == '=') {
    w.kind = Word::Assignment;
    w.text = "=";
    p += 1;
    return w;
  }
  if (!IsSymbolStart(line.byte(p))) {
    w.kind = Word::Illegal;
    w.text = line.copy(p, 1);
    return w;
  }
  while (p <= line.length() && IsSymbolChar(line.byte(p)))
    ++p;
  w.kind = Word::Name;
  w.text = line.copy(w.start, p - w.start);
  return w;
}

// In object files the lines of one kind (__CONFIG, __IDLOCS) must form one run:
// a code line between two of them breaks it.
void CheckContiguity(bool runLine, bool codeLine, bool &open, bool &broken, int error) {
  // The sequence __CONFIG, instruction, __CONFIG sets open, then broken, then reports the error.
  // Clearing broken limits that to one report per break, while open stays set so that a later code
  // line can break the run again.
  if (runLine) {
    if (!state.AbsoluteMode && broken) {
      ReportError(error);
      broken = false;
    } else {
      open = true;
    }
  } else if (codeLine && open) {
    broken = true;
  }
}

enum class Classified { NotAnOpcode, Ok, Refused };

// Operands by an operand class: 0 required, 1 none, 2 optional.
bool TakeOperands(int operandClass, const Text &rest, SplitResult &out, bool &taken) {
  // Class 1 leaves the operands unset and tells the caller through taken, which then warns about
  // any text standing there. Class 2 goes the same way as class 0 but lets empty operands pass.
  taken = operandClass != 1;
  if (!taken)
    return true;
  out.operands = Trim(rest);
  if (operandClass == 0 && out.operands.empty()) {
    ReportError(128);
    return false;
  }
  return true;
}

// What the word in the opcode field is; rest is the line after the word.
Classified ClassifyWord(const Word &word, const Text &rest, SplitResult &out) {
  bool column1 = word.start == 1 && state.FixedFormat;
  bool taken = false;
  int operandClass = 0;
  // The order of the tests sets the precedence: a macro that shares its name with an instruction,
  // pseudo-instruction or directive is not reached as a call.
  WordRows rows = RowsOfWord(word.text);
  if (int row = rows.instruction) {
    out.kind = kInstruction;
    out.index = row;
    if (column1)
      ReportWarning(203, word.text);
    operandClass = InstructionOperandFlag(row);
  } else if (int row = rows.pseudoOp) {
    out.kind = kPseudoOp;
    out.index = row;
    if (column1)
      ReportWarning(204, word.text);
    operandClass = PseudoOpRequiresOperands(row) ? 0 : 1;
  } else if (int row = rows.directive) {
    out.kind = kDirective;
    out.index = row;
    operandClass = DirectiveOperandClass(row);
    // A directive written with #, such as "#define", may stand in column 1 without a warning.
    if (column1 && word.text[1] != '#')
      ReportWarning(205, word.text);
  } else if (LookupMacro(word.text.left(kNameMax))) {
    out.kind = kMacroCall;
    out.opcode = word.text.left(kNameMax);
    if (column1)
      ReportWarning(206, word.text);
    // Macro calls have no operand class, so they return here and an empty operand text is
    // accepted.
    out.operands = Trim(rest);
    return Classified::Ok;
  } else {
    return Classified::NotAnOpcode;
  }
  out.opcode = word.text.left(kNameMax);
  if (!TakeOperands(operandClass, rest, out, taken))
    return Classified::Refused;
  // Text after an opcode that takes no operands is ignored with a warning; the line is still
  // carried out.
  if (!taken && !Trim(rest).empty())
    ReportWarning(211);
  return Classified::Ok;
}

} // namespace

// --- blocks ---------------------------------------------------------------

void UnwindBlocks(uint8_t kind) {
  // The block of the given kind stays on the stack for the caller to remove, and if there is none
  // the stack ends up empty. WHILE, IF, IF unwound to WHILE leaves the WHILE and lowers IfDepth by
  // two.
  while (!state.BlockStack.empty() && state.BlockStack.back() != kind) {
    uint8_t top = state.BlockStack.back();
    state.BlockStack.pop_back();
    if (top == kBlockWhile)
      --state.WhileLevel;
    else if (top == kBlockIf)
      --state.IfDepth;
    else
      --state.MacroLevel;
  }
}

// An IF block supplies no lines, so it is passed over on the way to the macro, loop or file around
// it. An empty stack means the main file, which shares the include kind.
uint8_t CurrentInputKind() {
  for (auto it = state.BlockStack.rbegin(); it != state.BlockStack.rend(); ++it)
    if (*it != kBlockIf)
      return *it;
  return kBlockInclude;
}

// Levels count from 1 to IfDepth, and a single false condition at any depth turns assembly off.
// Once EndSeen is set, the conditions no longer matter.
bool AssemblyActive() {
  if (state.EndSeen)
    return true;
  for (int level = 1; level <= state.IfDepth; ++level)
    if (!state.IfConditions[level])
      return false;
  return true;
}

// --- reading --------------------------------------------------------------

Text ExpandTabs(const Text &line) {
  Text out = line;
  ExpandTabsInPlace(out);
  return out;
}

void ExpandTabsInPlace(Text &line) {
  std::string_view rest = line.view();
  std::size_t tab = rest.find('\t');
  if (tab == std::string_view::npos) {
    line.cut(kLineMax);
    return;
  }
  // The result is built apart from line because rest is a view into it; line is overwritten only
  // when everything has been copied.
  char buf[kLineMax];
  int n = 0;
  for (;;) {
    std::size_t run = std::min<std::size_t>(tab == std::string_view::npos ? rest.size() : tab,
                                            static_cast<std::size_t>(kLineMax - n));
    std::memcpy(buf + n, rest.data(), run);
    n += static_cast<int>(run);
    if (tab == std::string_view::npos || n >= kLineMax)
      break;
    rest.remove_prefix(tab + 1);
    // A tab expands only into the room left in a line.
    int blanks = std::min(state.TabWidth - n % state.TabWidth, kLineMax - n);
    // n counts columns from 0: with a tab width of 8, n at 3 adds 5 blanks and n at 8 adds 8.
    // TabWidth is a divisor here and must not be zero.
    std::memset(buf + n, ' ', static_cast<std::size_t>(blanks));
    n += blanks;
    if (rest.empty())
      break;
    tab = rest.find('\t');
  }
  line.assign(std::string_view(buf, static_cast<std::size_t>(n)));
}

// Returns the position, counted from 1, of the first semicolon outside quotes, or one past the
// end, so a caller can cut in front of it in both cases. In "DB ';' ;x" the semicolon at 5 is
// skipped with its quotes and the result is 8.
int CommentStart(const Text &line) {
  std::string_view v = line.view();
  // Most lines hold no quote before their semicolon, if they have one.
  std::size_t i = FindFirstOf3(v, kTextMax, ';', '"', '\'');
  if (i == v.size() || v[i] == ';')
    return static_cast<int>(i) + 1;
  int p = static_cast<int>(i) + 1;
  while (p <= line.length()) {
    char c = v[static_cast<std::size_t>(p - 1)];
    if (c == ';')
      return p;
    if (c == '"' || c == '\'') {
      p = SkipString(line, p) + 1;
      continue;
    }
    ++p;
  }
  return line.length() + 1;
}

// Counts one line against the limit on lines read again, which is what stops runaway repetition.
// With a limit of 3, three calls succeed, the fourth reports the error and sets
// SourceLinesStopped, and later calls fail without a further report.
bool TakeCountedLine(int error) {
  if (state.SourceLinesStopped)
    return false;
  if (state.SourceLinesRead < state.SourceLineLimit) {
    state.SourceLinesRead += 1;
    return true;
  }
  state.SourceLinesStopped = true;
  // The lines dropped may close the false block: the limit is always reported.
  ReportErrorInAnyBlock(error, "more than " + std::to_string(state.SourceLineLimit) +
                                   " lines read again from macros, WHILE loops and files included again");
  return false;
}

namespace {

// Reports about a loop's end name its ENDW line.
void AtEndwLine(const WhileRecord &w) {
  state.LineNumber = w.whileLine + static_cast<int32_t>(w.body.size()) + 1;
  state.LineFileIndex = w.fileIndex;
}

// A WHILE body is one block: what an iteration opens it must close. An IF
// level, a CBLOCK or a macro definition left open would take the lines that
// follow, the loop's ENDW among them, and the loop would never end. Each is
// reported at the ENDW line and closed; false when one was open.
bool WhileBodyClosed(const WhileRecord &w) {
  AtEndwLine(w);
  // A failed check does not end the function: one call can close and report an open macro
  // definition, a CBLOCK and an IF.
  bool closed = true;
  if (state.InMacroDefinition) {
    ReportError(129, "ENDM");
    state.InMacroDefinition = false;
    state.MacroBeingDefined = nullptr;
    closed = false;
  }
  if (state.InCblock) {
    ReportError(129, "ENDC");
    state.InCblock = false;
    closed = false;
  }
  if (!state.BlockStack.empty() && state.BlockStack.back() != kBlockWhile) {
    // Closed first: an error inside a false IF block would not be reported.
    UnwindBlocks(kBlockWhile);
    ReportError(143, "ENDW");
    closed = false;
  }
  // An ELSE of an IF outside the loop: the ENDW now stands in a false block,
  // where it is not looked at (and the error is not reported).
  if (closed && !AssemblyActive()) {
    ReportError(143, "ENDW");
    closed = false;
  }
  return closed;
}

} // namespace

void PopWhileBlock() {
  // The record is cleared while WhileLevel still points at it. UnwindBlocks stops at the WHILE
  // entry without counting it, so the level is lowered here and the entry itself is popped last.
  state.WhileBlocks[state.WhileLevel] = WhileRecord();
  state.WhileLevel -= 1;
  UnwindBlocks(kBlockWhile);
  if (!state.BlockStack.empty())
    state.BlockStack.pop_back();
}

// Delivers the loop's next line. replay is the index of the next body line, and a negative value
// asks for a new iteration; lineIndex is the distance of the delivered line from the WHILE line. A
// false result means the loop has been taken off the stack and the caller must choose its input
// anew.
bool NextWhileLine(Text &line) {
  WhileRecord &w = state.WhileBlocks[state.WhileLevel];
  if (w.endwDelivered) {
    // Its ENDW line went by without closing the loop.
    if (!w.bodyBroken) {
      AtEndwLine(w);
      ReportError(143, "ENDW");
    }
    PopWhileBlock();
    return false;
  }
  bool ended = false;
  // An empty body delivers no line: its iterations run here, each with its
  // own evaluation of the condition and its own count toward the pass's
  // limit, until it is false or a limit is hit.
  while (w.replay < 0 && !ended) {
    // lineIndex above 0 shows that a body line has been delivered, so there is an iteration to
    // check; before the first one there is nothing to close.
    if (w.lineIndex > 0 && !WhileBodyClosed(w)) {
      w.bodyBroken = true;
      ended = true;
      break;
    }
    // The condition stands on the WHILE line, while WhileBodyClosed may just have set the number
    // to that of the ENDW.
    state.LineNumber = w.whileLine;
    w.replay = 0;
    w.lineIndex = 0;
    if (state.SourceLinesStopped) {
      ended = true;
    } else if (EvaluateExpression(w.condition, false) != 0) {
      w.iterations += 1;
      // 256 iterations are allowed; the 257th true condition reports error 140 and ends the loop.
      if (w.iterations > 256) {
        ReportError(140);
        ended = true;
      } else if (w.body.empty()) {
        w.replay = -1;
        ended = !TakeCountedLine(140);
      }
    } else {
      ended = true;
    }
  }
  // The ENDW line is not counted and is delivered even when the limit is spent, so that its
  // directive can close the loop. If the loop is still on the stack at the next call,
  // endwDelivered makes that call remove it.
  if (ended || !TakeCountedLine(140)) {
    line = w.endwLine;
    w.lineIndex = static_cast<int32_t>(w.body.size()) + 1;
    w.replay = -1;
    w.endwDelivered = true;
  } else {
    line = w.body[static_cast<std::size_t>(w.replay)];
    w.lineIndex += 1;
    w.replay += 1;
    if (w.replay >= static_cast<int>(w.body.size()))
      w.replay = -1;
  }
  state.LineFlags = 0x90;
  state.LineNumber = w.whileLine + w.lineIndex;
  SetLineAddress();
  state.LineFileIndex = w.fileIndex;
  state.LineFromMacro = false;
  return true;
}

void NextInputLine(Text &line) {
  OpenSource *file = nullptr;
  for (;;) {
    uint8_t kind = CurrentInputKind();
    if (kind == kBlockMacro) {
      if (NextMacroLine(line)) {
        state.LineFromMacro = true;
        return;
      }
      // This relies on the finished macro having left the block stack; with its block still on
      // top, the loop would ask it again without end.
      continue;
    }
    if (kind == kBlockWhile) {
      if (NextWhileLine(line))
        return;
      continue;
    }
    if (state.IncludeLevel == 0)
      break;
    OpenSource &include = state.IncludeStack[static_cast<std::size_t>(state.IncludeLevel)];
    // The end is tested first, so a file's end uses up no count. A file read again with the limit
    // spent is closed here as if it had ended, and the next turn goes on with whatever lies below
    // it.
    if (include.TextFile.atEnd() || (include.readAgain && !TakeCountedLine(138))) {
      state.Inclusions[static_cast<std::size_t>(include.inclusion)].TotalLines = include.LineCounter;
      include.TextFile.close();
      if (state.FirstPass)
        AddEofSymbol();
      state.IncludeLevel -= 1;
      if (!state.BlockStack.empty())
        state.BlockStack.pop_back();
      continue;
    }
    file = &include;
    break;
  }
  if (!file) {
    // The main file stays in slot 0. At its end it is not closed here: the caller gets an empty
    // line and finds SourceEnded set.
    file = &state.IncludeStack[0];
    if (file->TextFile.atEnd()) {
      state.Inclusions[static_cast<std::size_t>(file->inclusion)].TotalLines = file->LineCounter;
      line.clear();
      state.SourceEnded = true;
      return;
    }
  }
  file->TextFile.readLine(line, state.TabWidth);
  file->LineCounter += 1;
  if (!state.FirstPass)
    ShowLineProgress();
  state.LineFlags = 0x90;
  state.LineNumber = file->LineCounter;
  SetLineAddress();
  state.LineFileIndex = static_cast<uint8_t>(file->file->FileIndex);
  state.LineObjectSymbol = state.Inclusions[static_cast<std::size_t>(file->inclusion)].ObjectSymbolIndex;
  state.LineFromMacro = false;
}

void ReadSourceLine(Text &fullLine, Text &codePart) {
  state.OperandRelocatable = false;
  NextInputLine(fullLine);
  int c = CommentStart(fullLine);
  // Folding changes characters in place, so the comment position c found before it stays valid.
  if (!state.CaseSensitivity)
    fullLine = FoldCase(fullLine, c);
  codePart.assign(fullLine.view().substr(0, static_cast<std::size_t>(c - 1)));
  int p = 1;
  SkipBlanks(codePart, p);
  bool ifdefLine = FirstWordIs(codePart, p, "I#", {"IFDEF", "#IFDEF", "IFNDEF", "#IFNDEF"});
  bool defineLine = FirstWordIs(codePart, p, "UD#", {"UNDEFINE", "#UNDEFINE", "DEFINE", "#DEFINE"});
  // Most lines ask for no number and have no argument to take: nothing can
  // change them.
  bool unchanging = !ArgumentsBound() && !AsksForNumber(codePart);
  SubstitutionNote note;
  Text substituted; // the code part as substituted, before its blanks are trimmed
  if (!ifdefLine && !defineLine && !state.InMacroDefinition) {
    if (!unchanging || !state.TextDefinitions.empty()) {
      SubstituteInPlace(codePart, kLineMax + 1, true, &note);
      // Kept for the listing further down, which runs in the second pass only. It is taken before
      // the trimming because the blanks in front of the comment are needed there.
      if (note.parametersOnly && !state.FirstPass)
        substituted = codePart;
    }
  } else if (ifdefLine) {
    // The name an IFDEF tests has to stay as written: with X defined as 5, substitution would make
    // it test 5 and not X. An argument that is a parameter of the innermost macro is the
    // exception, since the name meant is the one passed in.
    int q = p;
    while (q <= codePart.length() && codePart[q] != ' ')
      ++q;
    SkipBlanks(codePart, q);
    int end = q;
    while (end <= codePart.length() && codePart[end] != ' ')
      ++end;
    if (IsInnermostMacroParameter(codePart.copy(q, end - q)))
      SubstituteInPlace(codePart, kLineMax + 1, true);
  } else if (defineLine) {
    // Parameters only; a limit of 201 would ask for the full substitution.
    codePart = Substitute(codePart, std::min(codePart.length() + 1, kLineMax), false);
  }
  int last = codePart.length();
  while (last >= 1 && (codePart[last] == ' ' || codePart[last] == '\t'))
    --last;
  codePart.cut(last);
  if (!state.FirstPass && !ifdefLine && !defineLine && !state.InMacroDefinition && !state.WhileCollecting) {
    // The listing shows the line with macro parameters replaced, its comment
    // pulled back towards its old column; most lines have nothing to replace.
    if (unchanging)
      return;
    Text shown = fullLine.left(c - 1);
    // The same text with parameters only: the code part's substitution gave
    // it, unless that met more than parameters.
    if (note.parametersOnly && c <= kLineMax)
      shown = substituted;
    else if (!SubstituteInPlace(shown, std::min(c, kLineMax), true))
      return;
    Text comment = fullLine.from(c);
    int at = shown.length() + 1;
    shown += comment;
    // Blanks are removed while the comment stands right of its old column, but one is kept before
    // it. A comment moved from column 20 to 24 returns to 20 if five blanks precede it; with three
    // it stops at 22. A comment that moved left is not padded.
    while (at > c && at > 2 && shown[at - 1] == ' ' && shown[at - 2] == ' ') {
      shown.erase(at - 1, 1);
      --at;
    }
    shown.cut(kLineMax);
    fullLine = shown;
  }
}

// --- splitting and dispatch ----------------------------------------------

bool SplitLine(const Text &codePart, SplitResult &out) {
  // Takes the first word as the opcode if it is known as one, else as a label with the opcode
  // after it. True means the line can be carried out, which includes blank lines, where out keeps
  // its defaults; false means it was refused. "count += 2" gives label count, opcode += and
  // operands "2".
  out = SplitResult();
  int p = 1;
  Word first = ReadWord(codePart, p);
  switch (first.kind) {
  case Word::None: return true;
  case Word::Illegal: ReportError(108, first.text); return false;
  case Word::Assignment: ReportError(111); return false;
  case Word::Name: break;
  }
  switch (ClassifyWord(first, codePart.from(p), out)) {
  case Classified::Ok: return true;
  case Classified::Refused: return false; // an opcode whose operands are missing is no label
  case Classified::NotAnOpcode: break;
  }
  state.Symbols.prefetch(first.text.view());
  if (first.start != 1 && state.FixedFormat)
    ReportWarning(207, first.text);
  if (first.text.length() > kNameMax)
    ReportWarning(208, first.text);
  out.label = first.text.left(kNameMax);
  if (codePart[p] == ':')
    ++p;
  Word second = ReadWord(codePart, p);
  switch (second.kind) {
  case Word::None: return true;
  case Word::Illegal:
    if (AssemblyActive())
      ReportError(108, second.text);
    return false;
  case Word::Assignment:
    out.opcode = second.text;
    out.kind = kAssignment;
    // The stepping operators need no operand, so they return before the check for a missing one.
    if (second.text == "++" || second.text == "--")
      return true;
    out.operands = Trim(codePart.from(p));
    if (out.operands.empty()) {
      ReportError(128);
      return false;
    }
    return true;
  case Word::Name: break;
  }
  Classified c = ClassifyWord(second, codePart.from(p), out);
  // The label place is taken by now, so a second unknown name is an error.
  if (c == Classified::NotAnOpcode)
    ReportError(122, second.text);
  return c == Classified::Ok;
}

void ProcessLine(const Text &fullLine, const Text &codePart) {
  // Every line starts with an empty value field, so a line that places
  // nothing never shows the value of the line before it.
  state.ListingValueField.clear();
  state.OverlapRunOpen = false;
  state.ListMacroCallLine = false;
  state.ListExitmLine = false;
  // The flag is read again below, so if storing this line ends the definition, the line goes on to
  // be split.
  if (state.InMacroDefinition)
    StoreMacroLine(fullLine);
  SplitResult line;
  if (state.InCblock) {
    CblockLine(codePart);
  } else if (!state.InMacroDefinition && SplitLine(codePart, line)) {
    // In a false IF block the line is still split, but only the conditional words are carried out,
    // so labels there are not defined.
    if (AssemblyActive() || (state.IfDepth > 0 && IsConditionalWord(line.opcode))) {
      bool directive = line.kind == kDirective;
      Text upper = directive ? UpperCase(line.opcode) : Text();
      bool codeLine = line.kind == kInstruction || line.kind == kPseudoOp ||
                      (directive && DirectivePlacesCode(line.index));
      bool configLine = directive && (upper == "__CONFIG" || upper == "__FUSES");
      bool idlocsLine = directive && upper == "__IDLOCS";
      CheckContiguity(configLine, codeLine, state.ConfigRunOpen, state.ConfigRunBroken, 163);
      CheckContiguity(idlocsLine, codeLine, state.IdlocsRunOpen, state.IdlocsRunBroken, 164);
      switch (line.kind) {
      // A directive receives the label and decides what it means; for the other kinds the label is
      // handled here or in DoAssignment.
      case kDirective: ExecuteDirective(line.label, line.index, line.operands); break;
      case kInstruction:
      case kPseudoOp:
        // The address is listed and the label defined before the dispatch, because placing code
        // moves the location counter and both belong to the start of the line.
        ListAddress();
        if (!line.label.empty())
          DefineLabel(line.label);
        if (line.kind == kInstruction)
          DispatchInstruction(line.index, line.operands);
        else
          DispatchPseudoOp(line.index, line.operands);
        break;
      case kAssignment: DoAssignment(line.label, line.opcode, line.operands); break;
      case kMacroCall:
        // Defined before the macro starts, so the label gets the address the call stands at.
        if (!line.label.empty())
          DefineLabel(line.label);
        StartMacroCall(line.opcode, line.operands);
        break;
      default:
        if (!line.label.empty()) {
          ListAddress();
          DefineLabel(line.label);
        }
      }
    }
  }
  // Comes last, when the line's work has filled in the fields the listing shows; it also runs for
  // lines that were skipped or refused.
  ListLine(fullLine);
}

void DoAssignment(const Text &label, const Text &op, const Text &operands) {
  OpenAbsoluteDefaultSection();
  // A symbol that already exists keeps its kind; a new one becomes a variable label, which a later
  // assignment finds again.
  uint8_t k = SymbolKindOf(label);
  if (k == kUnknown)
    k = kVarlabel;
  bool step = op == "++" || op == "--";
  int32_t v = step ? 0 : EvaluateExpression(operands, false);
  // A plain = does not look up the old value, so it can introduce a name that has none yet.
  int32_t c = op == "=" ? 0 : SymbolValueOf(label);
  int32_t result = 0;
  if (op == "=") {
    result = v;
  } else if (op == "+=") {
    result = arith::Add(c, v);
  } else if (op == "-=") {
    result = arith::Sub(c, v);
  } else if (op == "*=") {
    result = arith::Mul(c, v);
  } else if (op == "/=" || op == "%=") {
    // Division by zero is reported and leaves result at 0, and the symbol is still defined with
    // that value.
    if (v == 0)
      ReportError(114);
    else
      result = op == "/=" ? arith::Div(c, v) : arith::Mod(c, v);
  } else if (op == "<<=") {
    result = arith::ShiftLeft(c, v);
  } else if (op == ">>=") {
    result = arith::ShiftRight(c, v);
  } else if (op == "&=") {
    result = c & v;
  } else if (op == "|=") {
    result = c | v;
  } else if (op == "^=") {
    result = c ^ v;
  } else if (op == "++") {
    result = arith::Add(c, 1);
  } else if (op == "--") {
    result = arith::Sub(c, 1);
  }
  DefineSymbol(label, k, result);
  // The object file is told in the second pass only. A name assigned several times keeps one entry
  // there, whose value is replaced each time; local symbols are left out.
  if (state.AbsoluteMode && !state.FirstPass && k != kLocal) {
    if (ObjectSymbolExists(label))
      SetObjectSymbolValue(label, result);
    else
      AddObjectConstant(label, result);
  }
  // The cast shows a negative result as its two's complement, so -1 is listed as FFFFFFFF.
  state.ListingValueField = Text("  ") + Hex8(static_cast<uint32_t>(result));
}

// --- source files ---------------------------------------------------------

namespace {

std::string UpperName(const std::string &name) {
  std::string upper = name;
  for (char &ch : upper)
    ch = Upper(ch);
  return upper;
}

} // namespace

// Gives one record per found name, compared with its case, and nullptr when the table is full,
// which the caller has to handle.
SourceFileRecord *SourceFileFor(const std::string &foundName) {
  if (SourceFileRecord *known = FindSourceFile(foundName))
    return known;
  if (state.SourceFiles.size() >= static_cast<std::size_t>(kMaxSourceFiles))
    return nullptr;
  auto record = std::make_unique<SourceFileRecord>();
  // The index is the record's position in SourceFiles, and SourceFileNameOf relies on that, so
  // records must not be removed or reordered one by one.
  record->FileIndex = static_cast<int16_t>(state.SourceFiles.size());
  record->Name = UpperName(foundName);
  record->FoundName = foundName;
  SourceFileRecord *r = record.get();
  state.SourceFiles.push_back(std::move(record));
  // The map borrows the pointer while SourceFiles owns the record. Growth of the vector moves its
  // owning pointers but not the records, so r stays valid.
  state.SourceFilesByName.emplace(foundName, r);
  return r;
}

SourceFileRecord *FindSourceFile(const std::string &foundName) {
  auto it = state.SourceFilesByName.find(foundName);
  return it == state.SourceFilesByName.end() ? nullptr : it->second;
}

int32_t AddInclusion(SourceFileRecord *file) {
  // A negative value means the file has not been included yet. The size before the push is the
  // index the new entry will get, and later inclusions leave the first one recorded.
  if (file->FirstInclusion < 0)
    file->FirstInclusion = static_cast<int32_t>(state.Inclusions.size());
  state.Inclusions.push_back({file, 0, 0});
  return static_cast<int32_t>(state.Inclusions.size()) - 1;
}

OpenSource &PlaceInclusion(int slot, int32_t inclusion) {
  // Ties an include slot to an inclusion and restarts its line count. The text file itself is not
  // opened here.
  OpenSource &open = state.IncludeStack[static_cast<std::size_t>(slot)];
  open.file = state.Inclusions[static_cast<std::size_t>(inclusion)].file;
  open.inclusion = inclusion;
  open.LineCounter = 0;
  return open;
}

SourceFileRecord *AddMainSource(const std::string &foundName) {
  // Starting from empty tables gives the main source file index 0 and inclusion 0.
  FreeSourceFiles();
  SourceFileRecord *main = SourceFileFor(foundName);
  PlaceInclusion(0, AddInclusion(main));
  return main;
}

std::string SourceFileNameOf(int fileIndex) {
  if (fileIndex < 0 || static_cast<std::size_t>(fileIndex) >= state.SourceFiles.size())
    return "";
  return state.SourceFiles[static_cast<std::size_t>(fileIndex)]->FoundName;
}

// Adds up inclusions, not files: a main file of 100 lines and a 20-line file included twice make
// 140. An inclusion counts as 0 until its end has been reached.
int64_t TotalSourceLines() {
  int64_t total = 0;
  for (const SourceInclusion &inclusion : state.Inclusions)
    total += inclusion.TotalLines;
  return total;
}

void FreeSourceFiles() {
  // The slots, inclusions and name map hold plain pointers to the records, so they are emptied
  // before SourceFiles, which owns them.
  for (OpenSource &open : state.IncludeStack)
    open = OpenSource();
  state.Inclusions.clear();
  state.SourceFilesByName.clear();
  state.SourceFiles.clear();
}

} // namespace tamselo

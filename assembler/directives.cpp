/*
 * Carries out the assembler's directives. FindDirective turns a word into a 1-based row of the
 * table, and ExecuteDirective checks label and operands against that row before calling its
 * handler. Handlers share their results through state: the IF and WHILE levels, the stack of open
 * blocks, the radix and the listing settings. A directive that opens a block pushes a kind on
 * BlockStack, and the closing one checks that the same kind is on top. Names inside an open CBLOCK
 * go through CblockLine instead of the table. Both passes run this code, but object symbols for
 * constants are written in the second.
 */
#include "assembler/directives.h"

#include <string>
#include <string_view>

#include "assembler/config.h"
#include "assembler/data_directives.h"
#include "assembler/devices.h"
#include "assembler/expressions.h"
#include "assembler/instructions.h"
#include "assembler/listing.h"
#include "assembler/macros.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/run_errors.h"
#include "assembler/sections.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/symbols.h"
#include "assembler/utilities.h"
#include "platform/paths.h"

namespace tamselo {

namespace {

// An INCLUDE met when IncludeLevel is already 5 is refused with error 138.
constexpr int kMaxIncludeDepth = 5;
// Limit for the stored body, not counting the WHILE and ENDW lines. With 101 lines DirWhile
// reports error 139 and keeps the loop from running.
constexpr int kMaxWhileLines = 100;

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The next token up to one of delimiters (quoted texts skipped), trimmed;
// ended gets the delimiter that ended it, or '\0' at the end of the text.
Text Token(const Text &text, int &pos, std::string_view delimiters, char &ended) {
  SkipBlanks(text, pos);
  int start = pos;
  ended = '\0';
  while (pos <= text.length()) {
    char c = text[pos];
    if (IsQuote(c)) {
      // A quoted text is jumped over whole, so a delimiter inside it does not count: 'a,b',c split
      // at commas gives 'a,b' and then c.
      pos = SkipString(text, pos) + 1;
      continue;
    }
    if (delimiters.find(c) != std::string_view::npos) {
      ended = c;
      break;
    }
    ++pos;
  }
  // Keeps the copy within the text should pos have gone past its end.
  int end = std::min(pos, text.length() + 1);
  Text token = Trim(text.copy(start, end - start)).left(kLineMax);
  // Steps over the delimiter so the next call starts behind it. After the last comma of "A," pos
  // is past the end and a caller's loop stops without seeing an empty item, which is why callers
  // test for a trailing comma themselves.
  if (pos <= text.length())
    ++pos;
  return token;
}

// One enclosing pair of equal quotes removed.
Text Unquoted(const Text &text) {
  int n = text.length();
  if (n >= 2 && IsQuote(text[1]) && text[n] == text[1])
    return text.copy(2, n - 2);
  return text;
}

// Upper-cased because DirWhile compares it with the loop words, which may be written in either
// case and indented.
Text FirstWord(const Text &line) {
  int p = 1;
  SkipBlanks(line, p);
  int end = p;
  while (end <= line.length() && line[end] != ' ')
    ++end;
  return UpperCase(line.copy(p, end - p));
}

// Surplus text is reported, but the directive that called this still takes effect.
void TooManyIfOperands(const Text &operands) {
  if (!operands.empty())
    ReportError(127, operands);
}

// Evaluates with the decimal radix, as the LIST and ERRORLEVEL items are read.
int32_t DecimalEvaluate(const Text &text) {
  // The radix is shared by all expressions, so it has to be put back after the evaluation.
  uint8_t saved = state.Radix;
  state.Radix = 0;
  int32_t v = EvaluateExpression(text, false);
  state.Radix = saved;
  return v;
}

// --- symbols ---------------------------------------------------------------

void DoEquOrSet(const Text &label, const Text &operands, bool equ) {
  if (label.empty()) {
    ReportError(111);
    return;
  }
  // Done before the evaluation, so that the expression is worked out with a section open.
  OpenAbsoluteDefaultSection();
  int32_t v = EvaluateExpression(operands, false);
  state.ListingValueField = Text("  ") + Hex8(static_cast<uint32_t>(v));
  DefineSymbol(label, equ ? kConstant : kVarlabel, v);
  // Object symbols are written in the second pass. A SET repeated for the same name changes the
  // value of the existing entry instead of adding another; EQU adds one.
  if (state.AbsoluteMode && !state.FirstPass) {
    if (!equ && ObjectSymbolExists(label))
      SetObjectSymbolValue(label, v);
    else
      AddObjectConstant(label, v);
  }
}

void DirEqu(const Text &label, const Text &operands) { DoEquOrSet(label, operands, true); }
void DirSet(const Text &label, const Text &operands) { DoEquOrSet(label, operands, false); }
// This and the next four directives share one list parser. The kind decides there whether a value
// is required, whether the name is altered and whether absolute mode refuses the directive.
void DirConstant(const Text &, const Text &operands) { DefineSymbolList(operands, kConstant); }
void DirVariable(const Text &, const Text &operands) { DefineSymbolList(operands, kVarlabel); }
void DirLocal(const Text &, const Text &operands) { DefineSymbolList(operands, kLocal); }
void DirGlobal(const Text &, const Text &operands) { DefineSymbolList(operands, kGlobal); }
void DirExtern(const Text &, const Text &operands) { DefineSymbolList(operands, kExtern); }

// --- CBLOCK -----------------------------------------------------------------

void DirEndc(const Text &, const Text &operands) {
  if (!operands.empty())
    ReportError(127, operands);
  // CblockLine calls this directly for the ENDC that closes an open block, so this error is for an
  // ENDC without a CBLOCK.
  if (!state.InCblock)
    ReportError(144);
  state.InCblock = false;
}

// Without a start value the block goes on where the last one stopped: after CBLOCK 0x20 with two
// names of size 1, a bare CBLOCK starts at 0x22. The first block of all has nothing to continue,
// so it gets message 313 and starts at 0.
void DirCblock(const Text &, const Text &operands) {
  OpenAbsoluteDefaultSection();
  if (!operands.empty()) {
    state.CblockCounter = EvaluateExpression(operands, false);
  } else if (state.CblockFresh) {
    ReportMessage(313);
    state.CblockCounter = 0;
  }
  state.InCblock = true;
  state.CblockFresh = false;
}

// --- conditionals --------------------------------------------------------------

void OpenIf(bool condition) {
  // Raised before use, so the levels are numbered from 1 and IfDepth 0 means that no IF is open.
  state.IfDepth += 1;
  state.BlockStack.push_back(kBlockIf);
  state.IfInThenPart[state.IfDepth] = true;
  state.IfConditions[state.IfDepth] = condition;
}

void DirIf(const Text &, const Text &operands) {
  if (state.IfDepth >= kMaxIfDepth) {
    ReportError(142);
    return;
  }
  // In a skipped part the operand is not evaluated, so it cannot cause errors there. The level is
  // opened all the same, because its ENDIF will follow.
  bool condition = AssemblyActive() && EvaluateExpression(operands, false) != 0;
  OpenIf(condition);
}

void DoIfdef(const Text &operands, bool wanted) {
  if (!IsSymbolName(operands, false)) {
    ReportError(121, operands);
    return;
  }
  if (state.IfDepth >= kMaxIfDepth) {
    ReportError(142);
    return;
  }
  // One comparison serves both directives: for IFNDEF wanted is false, so an undefined name gives
  // false == false and the part is assembled.
  bool condition = AssemblyActive() && IsSymbolDefined(operands) == wanted;
  OpenIf(condition);
}

void DirIfdef(const Text &, const Text &operands) { DoIfdef(operands, true); }
void DirIfndef(const Text &, const Text &operands) { DoIfdef(operands, false); }

void DirElse(const Text &, const Text &operands) {
  TooManyIfOperands(operands);
  // A second ELSE for the same IF finds IfInThenPart already false and gets error 125, as does an
  // ELSE without an IF.
  if (state.IfDepth > 0 && state.IfInThenPart[state.IfDepth]) {
    state.IfInThenPart[state.IfDepth] = false;
    // An IF opened in a skipped part holds false, so its ELSE makes this level true. Whether lines
    // are assembled can therefore not be read from this level alone.
    state.IfConditions[state.IfDepth] = !state.IfConditions[state.IfDepth];
  } else {
    ReportError(125);
  }
}

void DirEndif(const Text &, const Text &operands) {
  TooManyIfOperands(operands);
  if (state.IfDepth == 0) {
    ReportError(125, "ENDIF");
    return;
  }
  state.IfDepth -= 1;
  // In IF, WHILE, ENDIF the loop still lies above the IF on the stack. That gives error 143, and
  // the stack is unwound towards the IF before one entry is popped.
  if (state.BlockStack.empty() || state.BlockStack.back() != kBlockIf) {
    ReportError(143, "ENDIF");
    UnwindBlocks(kBlockIf);
  }
  if (!state.BlockStack.empty())
    state.BlockStack.pop_back();
}

// --- WHILE -----------------------------------------------------------------

// The body of a loop that never ran, listed once and not assembled.
void ListWhileBody(const WhileRecord &w) {
  int32_t savedNumber = state.LineNumber;
  for (std::size_t i = 0; i < w.body.size(); ++i) {
    state.LineNumber = w.whileLine + static_cast<int32_t>(i) + 1;
    state.ListingValueField.clear();
    ListLine(w.body[i]);
  }
  state.LineNumber = savedNumber;
  state.ListingValueField.clear();
}

// Reads the lines up to the matching ENDW into a record without assembling them. Inner loops are
// stored as plain text. The finished record becomes the top entry of WhileBlocks, where DirEndw
// finds it.
void DirWhile(const Text &, const Text &operands) {
  if (state.WhileLevel >= kMaxWhileLevel) {
    ReportError(141);
    return;
  }
  // Built aside: reading the body may close an outer loop whose ENDW went by.
  WhileRecord w;
  w.condition = operands;
  w.whileLine = state.LineNumber;
  w.fileIndex = state.LineFileIndex;

  // Reading the body moves the line position; the WHILE line keeps its own.
  int32_t number = state.LineNumber, address = state.LineAddress, object = state.LineObjectSymbol;
  uint8_t file = state.LineFileIndex, flags = state.LineFlags;
  bool fromMacro = state.LineFromMacro;
  // The loop below is left by break and not by return, so that this flag and the saved line
  // position are put back behind it.
  state.WhileCollecting = true;
  int nesting = 1;
  bool tooLong = false, closed = false;
  Text line;
  while (!state.RunAborted) {
    NextInputLine(line);
    if (state.SourceEnded)
      break;
    Text word = FirstWord(line);
    if (word == "WHILE" || word == ".WHILE") {
      // WHILE, WHILE, ENDW, ENDW takes the count through 1, 2, 1, 0, so the inner ENDW is stored
      // as a body line and the outer one closes the loop.
      ++nesting;
    } else if ((word == "ENDW" || word == ".ENDW") && --nesting == 0) {
      w.endwLine = line;
      closed = true;
      break;
    }
    // Reading goes on beyond the limit to find the ENDW; otherwise the rest of the body would be
    // taken for ordinary source lines.
    if (static_cast<int>(w.body.size()) < kMaxWhileLines)
      w.body.push_back(line);
    else
      tooLong = true;
  }
  state.WhileCollecting = false;
  state.LineNumber = number;
  state.LineAddress = address;
  state.LineObjectSymbol = object;
  state.LineFileIndex = file;
  state.LineFlags = flags;
  state.LineFromMacro = fromMacro;

  if (tooLong) {
    ReportError(139);
    // The loop is still opened, so its ENDW finds a partner, but the condition keeps the cut-off
    // body from running.
    w.condition = "0";
  }
  // Nothing has been pushed yet, so an unclosed loop leaves WhileLevel and BlockStack as they
  // were.
  if (!closed) {
    ReportError(129, "ENDW");
    return;
  }
  state.WhileLevel += 1;
  // Levels count from 1 here too. The record is moved, so w must not be read after this.
  state.WhileBlocks[state.WhileLevel] = std::move(w);
  state.BlockStack.push_back(kBlockWhile);
}

void DirEndw(const Text &, const Text &operands) {
  TooManyIfOperands(operands);
  if (state.WhileLevel == 0) {
    ReportError(125, "ENDW");
    return;
  }
  WhileRecord &w = state.WhileBlocks[state.WhileLevel];
  // A loop that ran has had its lines listed on the way; one that did not would otherwise be
  // absent from the listing.
  if (w.iterations == 0)
    ListWhileBody(w);
  if (state.BlockStack.empty() || state.BlockStack.back() != kBlockWhile)
    ReportError(143, "ENDW");
  // Runs even after error 143, so the level always goes down with its ENDW. The reference w must
  // not be used after it.
  PopWhileBlock();
}

// --- macros and text definitions -------------------------------------------

void DirMacro(const Text &label, const Text &operands) {
  // The label is the macro's name, so unlike with other directives it cannot be left out.
  if (label.empty()) {
    ReportError(135);
    return;
  }
  DefineMacro(label, operands);
}

void DirEndm(const Text &, const Text &operands) {
  TooManyIfOperands(operands);
  // An ENDM without a finished definition is reported, yet the definition state is reset in either
  // case.
  if (!state.MacroDefinitionEnded)
    ReportError(145);
  state.MacroDefinitionEnded = false;
  state.InMacroDefinition = false;
  state.MacroBeingDefined = nullptr;
}

void DirExitm(const Text &, const Text &operands) {
  TooManyIfOperands(operands);
  if (state.MacroLevel == 0) {
    ReportError(146);
    return;
  }
  state.ListExitmLine = true;
  // Blocks opened inside the macro are dropped first, since the lines that would close them are
  // not going to be read.
  UnwindBlocks(kBlockMacro);
  EndMacroCall();
}

void DirDefine(const Text &, const Text &operands) {
  int pos = 1;
  char ended = 0;
  // In MAX(a,b) text the name ends at the bracket, giving the parameters a,b and the replacement
  // text. In NAME (x) it ends at the blank, so there are no parameters and (x) is the replacement.
  Text name = Token(operands, pos, " (", ended).left(kNameMax);
  Text parameters;
  if (ended == '(') {
    parameters = Token(operands, pos, ")", ended);
    if (ended != ')') {
      ReportError(109);
      return;
    }
  }
  SkipBlanks(operands, pos);
  Text replacement = operands.from(pos);
  // A name without parameters may have an empty replacement; a parameter list without a text to
  // use it in is refused.
  if (!parameters.empty() && replacement.empty()) {
    ReportError(128);
    return;
  }
  DefineText(name, parameters, replacement, true);
}

void DirUndefine(const Text &, const Text &operands) {
  int pos = 1;
  char ended = 0;
  Text name = Token(operands, pos, " ", ended).left(kNameMax);
  // Noted first, while the name is still defined.
  RecordReference(name, false);
  UndefineText(name);
}

// --- INCLUDE ----------------------------------------------------------------

// Pass 2's inclusion with that count: pass 1's of the same count when it read
// the same file, else pass 1's first inclusion of that file.
int32_t PassTwoInclusion(int count, const SourceFileRecord *file) {
  // An IF may go another way in pass 2, so the same count can belong to a different file or exceed
  // the number of pass 1's inclusions. Both cases fall back to the file's first inclusion.
  if (count < static_cast<int>(state.Inclusions.size()) && state.Inclusions[static_cast<std::size_t>(count)].file == file)
    return count;
  return file->FirstInclusion;
}

// Where an include file is found: a name with a folder only there; otherwise
// the current folder, the main source's folder, the program's folder. A
// ".ASM" the assembler added is looked up as spelt, then in lower case.
bool FindIncludeFile(const std::string &name, bool extensionAdded, std::string &found) {
  std::vector<std::string> names{name};
  if (extensionAdded)
    names.push_back(name.substr(0, name.size() - 4) + ".asm");
  std::vector<std::string> folders;
  if (platform::lastSeparator(name) != std::string::npos) {
    folders.push_back("");
  } else {
    folders.push_back(CurrentFolder());
    folders.push_back(platform::dirPart(state.SourceFileName));
    std::string own = platform::ownFolder();
    folders.push_back(own.empty() || own.back() == '/' ? own : own + "/");
  }
  // Both spellings are tried in one folder before the next folder: a lower-case match in the
  // current folder wins over an upper-case one beside the main source.
  for (const std::string &folder : folders) {
    for (const std::string &n : names) {
      std::string path = folder + n;
      if (FileExists(path)) {
        found = path;
        return true;
      }
    }
  }
  return false;
}

void DirInclude(const Text &, const Text &operands) {
  if (state.IncludeLevel >= kMaxIncludeDepth) {
    ReportError(138);
    return;
  }
  Text name = operands;
  int n = name.length();
  // The marks are removed as a matching pair, either double quotes or angle brackets.
  if (n >= 2 && ((name[1] == '"' && name[n] == '"') || (name[1] == '<' && name[n] == '>')))
    name = name.copy(2, n - 2);
  std::string file = name.str();
  bool added = false;
  // FOO becomes FOO.ASM, while FOO. with its final dot is looked up as written.
  if (HasNoExtension(file) && !file.empty() && file.back() != '.') {
    file += ".ASM";
    added = true;
  }
  std::string found;
  if (!FindIncludeFile(file, added, found)) {
    ReportError(105, "Include File " + Quoted(file) + " not found");
    return;
  }
  std::string detail = "Include File " + Quoted(file);
  // Pass 1 may add a record for a new file. Pass 2 just looks it up, so a file that pass 1 did not
  // record yields null and ends in error 105.
  SourceFileRecord *record = state.FirstPass ? SourceFileFor(found) : FindSourceFile(found);
  if (!record && state.SourceFiles.size() >= static_cast<std::size_t>(kMaxSourceFiles)) {
    ReportError(105, detail + " would be source file " + std::to_string(kMaxSourceFiles + 1) + "; at most " +
                         std::to_string(kMaxSourceFiles) + " can be numbered");
    return;
  }
  // PassTwoInclusion uses this count to pair an inclusion with one of pass 1.
  state.FileCounter += 1;
  if (!record) {
    ReportError(105, detail);
    return;
  }
  int32_t inclusion = state.FirstPass ? AddInclusion(record) : PassTwoInclusion(state.FileCounter, record);
  state.IncludeLevel += 1;
  OpenSource &open = PlaceInclusion(state.IncludeLevel, inclusion);
  try {
    open.TextFile.open(open.file->FoundName, state.KeptSources);
  } catch (const RunError &e) {
    ReportError(105, e.text.empty() ? detail : detail + ": " + e.text);
    // The level was raised before the file was opened, so a failed open has to take it back. No
    // block has been pushed at this point.
    state.IncludeLevel -= 1;
    return;
  }
  // A file the pass has read before is read again: its lines count.
  open.readAgain = !state.FilesReadInPass.insert(open.TextFile.identity()).second;
  if (state.FirstPass)
    AddFileSymbol(open.file->FoundName);
  state.BlockStack.push_back(kBlockInclude);
}

// --- listing ----------------------------------------------------------------

void DirList(const Text &, const Text &operands) {
  if (operands.empty()) {
    // A bare LIST cannot turn the listing on when no list file was asked for.
    state.ListingOn = state.ListFileWanted;
    if (state.FirstPass)
      AddListSymbol();
    return;
  }
  int pos = 1;
  while (pos <= operands.length()) {
    Text item = NextToken(operands, pos, ",");
    Text packed;
    // Blanks are removed inside the item as well, so "C = 80" reaches ApplyListOption as "C=80"
    // and the key ends right before the equals sign.
    for (int i = 1; i <= item.length(); ++i)
      if (item[i] != ' ' && item[i] != '\t')
        packed += item[i];
    if (!packed.empty())
      ApplyListOption(packed);
  }
}

void DirNolist(const Text &, const Text &operands) {
  if (!operands.empty())
    ReportWarning(211);
  state.ListingOn = false;
  if (state.FirstPass)
    AddNolistSymbol();
}

void DirPage(const Text &, const Text &operands) {
  if (!operands.empty())
    ReportWarning(211);
  if (state.ListingOn)
    NewPage(0);
}

void DirSpace(const Text &, const Text &operands) {
  int32_t n = operands.empty() ? 1 : EvaluateExpression(operands, false);
  if (n < 0) {
    ReportError(126, DecimalText(n));
    return;
  }
  state.ListingValueField.clear();
  if (!state.ListingOn || state.LinesPerPage == 0)
    return;
  // Blank lines stop at the foot of the page: with 60 lines per page and 57 used, SPACE 5 gives 3.
  // The room is worked out once, before the printing changes PageLineCount.
  int32_t room = state.LinesPerPage - state.PageLineCount;
  for (int32_t i = 0; i < std::min(n, room); ++i)
    ListBlankLine();
}

void DirTitle(const Text &, const Text &operands) { state.TitleText = Unquoted(operands); }
void DirSubtitle(const Text &, const Text &operands) { state.SubtitleText = Unquoted(operands); }

void SetExpansion(bool on) {
  // A locked setting stays as it is and the request gets message 309. LIST X= comes through here
  // too.
  if (state.MacroExpansionLocked)
    ReportMessage(309);
  else
    state.ExpandMacros = on;
}

void DirExpand(const Text &, const Text &) { SetExpansion(true); }
void DirNoexpand(const Text &, const Text &) { SetExpansion(false); }

// --- diagnostics ------------------------------------------------------------

void DirError(const Text &, const Text &operands) { ReportError(101, Unquoted(operands)); }
void DirMessg(const Text &, const Text &operands) { ReportMessage(301, operands); }

void DirErrorlevel(const Text &, const Text &operands) {
  uint8_t saved = state.Radix;
  // Message numbers and levels are read as decimal whatever the source's radix; the saved radix is
  // restored after the loop.
  state.Radix = 0;
  int pos = 1;
  while (pos <= operands.length()) {
    Text item = NextToken(operands, pos, ",");
    if (item[1] == '+') {
      EnableMessageNumber(EvaluateExpression(item.from(2), false));
    } else if (item[1] == '-') {
      DisableMessageNumber(EvaluateExpression(item.from(2), false));
    } else if (state.ReportLevelLocked) {
      ReportMessage(308, DecimalText(state.ReportLevel));
    } else {
      int32_t level = EvaluateExpression(item, false);
      // Seen as unsigned, a negative value becomes very large, so one comparison rejects
      // everything outside 0 to 2. The level then falls back to 0.
      if (static_cast<uint32_t>(level) > 2) {
        state.ReportLevel = 0;
        ReportError(124, "expected 0, 1, 2, or +|-<message number>");
      } else {
        state.ReportLevel = static_cast<uint8_t>(level);
      }
    }
  }
  state.Radix = saved;
  if (operands[operands.length()] == ',')
    ReportWarning(210);
}

// --- device and radix -------------------------------------------------------

void DirProcessor(const Text &, const Text &operands) {
  if (state.ProcessorLocked) {
    Text name = UpperCase(operands);
    if (name.length() > 4 && name.startsWith("VELA"))
      name = name.from(5);
    // The operand need only occur somewhere in the selected name to pass without a warning. The
    // brand word is removed as in SelectDevice, so both spellings compare alike.
    if (!state.ProcessorName.find(name.view()))
      ReportWarning(215);
    return;
  }
  int result = SelectDevice(operands, kNameMax);
  // 0 means the name is unknown, a negative result that the device could not be selected.
  if (result == 0)
    ReportError(132, operands);
  else if (result < 0)
    ReportError(130);
}

void DirRadix(const Text &, const Text &operands) {
  if (state.RadixLocked) {
    ReportWarning(216);
    return;
  }
  // An unknown radix word does not leave the old radix in force: it is set to 1 after the warning.
  if (!RadixWord(operands)) {
    ReportWarning(218);
    state.Radix = 1;
  }
}

// --- END --------------------------------------------------------------------

void DirEnd(const Text &, const Text &operands) {
  state.EndSeen = true;
  if (!operands.empty())
    ReportError(127, operands);
  // Open CBLOCK and WHILE blocks are errors at END, whereas an open IF is just a warning.
  if (state.InCblock)
    ReportError(129, "ENDC");
  if (state.WhileLevel > 0)
    ReportError(129, "ENDW");
  if (state.IfDepth > 0)
    ReportWarning(212, "ENDIF");
  state.SourceTitle = UpperCase(Text(platform::filePart(state.ObjectFileName)).left(kNameMax));
  // The section in progress is closed first, because the ID locations are placed in sections of
  // their own.
  CloseObjectSection();
  PlaceConfiguration();
  PlaceIdLocations();
  state.CurrentSectionFlags = 0;
}

} // namespace

// name, operand class, label allowed, handler, places code
const DirectiveRow kDirectiveTable[kDirectiveCount] = {
    {"#DEFINE", 0, false, DirDefine, false},
    {"#ELSE", 1, false, DirElse, false},
    {"#ENDIF", 1, false, DirEndif, false},
    {"#IF", 0, false, DirIf, false},
    {"#IFDEF", 0, false, DirIfdef, false},
    {"#IFNDEF", 0, false, DirIfndef, false},
    {"#INCLUDE", 0, false, DirInclude, false},
    {"#UNDEFINE", 0, false, DirUndefine, false},
    {".ELSE", 1, false, DirElse, false},
    {".ENDIF", 1, false, DirEndif, false},
    {".ENDW", 1, false, DirEndw, false},
    {".FI", 1, false, DirEndif, false},
    {".IF", 0, false, DirIf, false},
    {".LOCAL", 0, false, DirLocal, false},
    {".SET", 0, true, DirSet, false},
    {".WHILE", 0, false, DirWhile, false},
    {"ACCESS_OVR", 2, true, DirAccessOvr, true},
    {"BANKISEL", 0, false, DirBankisel, true},
    {"BANKSEL", 0, false, DirBanksel, true},
    {"BCDIRECT", 0, false, DirBcdirect, true},
    {"CBLOCK", 2, false, DirCblock, false},
    {"CODE", 2, true, DirCode, true},
    {"CODE_PACK", 2, true, DirCodePack, true},
    {"CONFIG", 0, false, DirConfig, true},
    {"CONSTANT", 0, false, DirConstant, false},
    {"DA", 0, true, DirDa, true},
    {"DATA", 0, true, DirDw, true},
    {"DB", 0, true, DirDb, true},
    {"DE", 0, true, DirDe, true},
    {"DT", 0, true, DirDt, true},
    {"DTM", 0, true, DirDtm, true},
    {"DW", 0, true, DirDw, true},
    {"ELSE", 1, false, DirElse, false},
    {"END", 1, false, DirEnd, false},
    {"ENDC", 1, false, DirEndc, false},
    {"ENDIF", 1, false, DirEndif, false},
    {"ENDM", 1, false, DirEndm, false},
    {"ENDW", 1, false, DirEndw, false},
    {"EQU", 0, true, DirEqu, false},
    {"ERROR", 0, false, DirError, false},
    {"ERRORLEVEL", 0, false, DirErrorlevel, false},
    {"EXITM", 1, false, DirExitm, false},
    {"EXPAND", 1, false, DirExpand, false},
    {"EXTERN", 0, false, DirExtern, false},
    {"FILL", 0, true, DirFill, true},
    {"GLOBAL", 0, false, DirGlobal, false},
    {"IDATA", 2, true, DirIdata, true},
    {"IDATA_ACS", 2, true, DirIdataAcs, true},
    {"IF", 0, false, DirIf, false},
    {"IFDEF", 0, false, DirIfdef, false},
    {"IFNDEF", 0, false, DirIfndef, false},
    {"INCLUDE", 0, false, DirInclude, false},
    {"LIST", 2, false, DirList, false},
    {"LOCAL", 0, false, DirLocal, false},
    {"MACRO", 2, true, DirMacro, false},
    {"MESSG", 0, false, DirMessg, false},
    {"NOEXPAND", 1, false, DirNoexpand, false},
    {"NOLIST", 1, false, DirNolist, false},
    {"ORG", 2, true, DirOrg, true},
    {"PAGE", 1, false, DirPage, false},
    {"PAGESEL", 0, false, DirPagesel, true},
    {"PAGESELW", 0, false, DirPageselw, true},
    {"PROCESSOR", 0, false, DirProcessor, false},
    {"RADIX", 0, false, DirRadix, false},
    {"RES", 0, true, DirRes, true},
    {"SET", 0, true, DirSet, false},
    {"SPAC", 2, false, DirSpace, false},
    {"SPACE", 2, false, DirSpace, false},
    {"STITLE", 0, false, DirSubtitle, false},
    {"SUBTITL", 0, false, DirSubtitle, false},
    {"SUBTITLE", 0, false, DirSubtitle, false},
    {"TITLE", 0, false, DirTitle, false},
    {"UDATA", 2, true, DirUdata, true},
    {"UDATA_ACS", 2, true, DirUdataAcs, true},
    {"UDATA_OVR", 2, true, DirUdataOvr, true},
    {"UDATA_SHR", 2, true, DirUdataShr, true},
    {"VARIABLE", 0, false, DirVariable, false},
    {"WHILE", 0, false, DirWhile, false},
    {"__BADRAM", 0, false, DirBadram, false},
    {"__BADROM", 0, false, DirBadrom, false},
    {"__CONFIG", 0, false, DirConfigWord, true},
    {"__FUSES", 0, false, DirConfigWord, true},
    {"__IDLOCS", 0, false, DirIdlocs, true},
    {"__MAXRAM", 0, false, DirMaxram, false},
    {"__MAXROM", 0, false, DirMaxrom, false},
};

// The row counts from 1 so that 0 can mean "not a directive". The operand class is 0 in that case
// too, so callers must test the row and not the class.
int FindDirective(const Text &word, int &operandClass) {
  int row = DirectiveRowOf(UpperCase(word.left(kNameMax)));
  operandClass = row ? kDirectiveTable[row - 1].operandClass : 0;
  return row;
}

int DirectiveOperandClass(int row) { return row >= 1 && row <= kDirectiveCount ? kDirectiveTable[row - 1].operandClass : 0; }

bool DirectivePlacesCode(int row) { return row >= 1 && row <= kDirectiveCount && kDirectiveTable[row - 1].placesCode; }

void ExecuteDirective(const Text &label, int row, const Text &operands) {
  if (row < 1 || row > kDirectiveCount)
    return;
  const DirectiveRow &d = kDirectiveTable[row - 1];
  Text l = label.left(kNameMax);
  Text o = operands.left(kLineMax);
  // A label that is not allowed is reported, but the directive still runs; a missing operand of
  // class 0 stops it. Surplus operands of class 1 are left to the handlers.
  if (!l.empty() && !d.labelAllowed)
    ReportError(121, l);
  if (d.operandClass == 0 && o.empty()) {
    ReportError(128);
    return;
  }
  d.handler(l, o);
}

void CblockLine(const Text &line) {
  state.ListingValueField.clear();
  int p = 1;
  SkipBlanks(line, p);
  // ENDC must be followed by a blank or the end of the line, so a name such as ENDCOUNT is still
  // taken as a constant. In column 1 it is accepted with warning 205.
  if (UpperCase(line.copy(p, 4)) == "ENDC" && (p + 4 > line.length() || line[p + 4] == ' ')) {
    if (p == 1)
      ReportWarning(205, "ENDC");
    DirEndc("", Trim(line.from(p + 4)));
    return;
  }
  int pos = 1;
  bool first = true;
  while (pos <= line.length()) {
    char ended = 0;
    Text name = Token(line, pos, ",:", ended).left(kNameMax);
    if (name.empty()) {
      ReportError(128);
      // Token has already moved pos on, so skipping an empty item cannot stall the loop.
      continue;
    }
    int32_t increment = 1;
    if (ended == ':')
      increment = EvaluateExpression(NextTokenSkipQuotes(line, pos, ","), false);
    // A name gets the counter before its size is added: with the counter at 0x20, the line A:2,B
    // gives A 0x20 and B 0x22 and leaves 0x23. The listing shows 0x20, the first value.
    DefineSymbol(name, kConstant, state.CblockCounter);
    if (state.AbsoluteMode && !state.FirstPass)
      AddObjectConstant(name, state.CblockCounter);
    if (first)
      state.ListingValueField = Text("  ") + Hex8(static_cast<uint32_t>(state.CblockCounter));
    first = false;
    state.CblockCounter = arith::Add(state.CblockCounter, increment);
  }
  if (line[line.length()] == ',')
    ReportWarning(210);
}

void DefineSymbolList(const Text &operands, uint8_t kind) {
  if (kind == kConstant || kind == kVarlabel)
    OpenAbsoluteDefaultSection();
  bool linking = kind == kGlobal || kind == kExtern;
  // GLOBAL and EXTERN serve linking, so absolute mode refuses the whole list with error 149.
  if (linking && state.AbsoluteMode) {
    ReportError(149);
    return;
  }
  int pos = 1;
  bool first = true;
  while (pos <= operands.length()) {
    char ended = 0;
    Text name = Token(operands, pos, ",=", ended).left(kNameMax);
    // The number of the macro call becomes part of the name, so each call has its own symbol: loop
    // in instance 12 becomes _12loop. The cut to kNameMax comes after the prefix, so a long name
    // loses its end.
    if (kind == kLocal)
      name = (Text("_") + DecimalText(state.MacroInstance[state.MacroLevel]) + name).left(kNameMax);
    Text valueText;
    if (ended == '=') {
      // The value is read before the checks, so after a continue the next round starts at the next
      // name.
      valueText = NextTokenSkipQuotes(operands, pos, ",");
      if (linking) {
        ReportError(127, "external " + Quoted(name.view()));
        continue;
      }
      if (valueText.empty()) {
        ReportError(128);
        continue;
      }
    } else if (kind == kConstant) {
      ReportError(128, "value for " + Quoted(name.view()));
      continue;
    } else {
      // Variables and locals without a value start at 0, and external names also carry 0; a
      // constant must state its value.
      valueText = "0";
    }
    int32_t v = EvaluateExpression(valueText, false);
    DefineSymbol(name, kind, v);
    if (state.AbsoluteMode && !state.FirstPass && !name.empty() && kind != kLocal)
      AddObjectConstant(name, v);
    // Shows the first symbol that was really defined; items skipped with an error do not count.
    if (first)
      state.ListingValueField = Text("  ") + Hex4(static_cast<uint32_t>(v));
    first = false;
  }
  // Unlike in CBLOCK and ERRORLEVEL, a trailing comma is an error here and not a warning.
  if (operands[operands.length()] == ',')
    ReportError(128);
}

void ApplyListOption(const Text &written) {
  Text item = UpperCase(written);
  uint8_t savedRadix = state.Radix;
  // Options are meant to leave the radix as they found it. The exception is R with an unlocked
  // radix, where the change made by DirRadix has to survive the restore at the end.
  bool keepRadix = item[1] == 'R' && !state.RadixLocked;
  int equals = item.find("=");
  Text key = equals ? item.left(equals - 1) : item;
  Text value = equals ? item.from(equals + 1) : Text();
  auto number = [&](const Text &text) {
    if (keepRadix)
      return EvaluateExpression(text, false);
    return DecimalEvaluate(text);
  };
  // Out of range: error 126 with the value masked to the bound's cover.
  auto inRange = [&](int32_t &v, int32_t lo, int32_t hi) {
    if (InRangeOrMask(v, lo, hi))
      return true;
    ReportError(126, DecimalText(v));
    return false;
  };

  if (key == "WRAP" || key == "NOWRAP") {
    if (item.length() > key.length())
      ReportError(127);
    else
      state.WrapLines = key == "WRAP";
    return;
  }
  if (key == "FIXED" || key == "FREE") {
    state.FixedFormat = key == "FIXED";
    return;
  }
  // Accepted without any effect.
  if (key == "XREF")
    return;
  if (key == "MM") {
    state.MemoryMapListed = OnOffValue(value);
    return;
  }
  if (key == "ST") {
    state.SymbolTableListed = OnOffValue(value);
    return;
  }
  // Selects a device like P and also asks for extended mode. A capable device gets mode 1, unless
  // the mode is 2 or ExtendedOverrideSeen is set; then the mode stays and warning 229 is given. A
  // device that is not capable gets error 165 and mode 0.
  if (key == "PE") {
    DirProcessor("", value);
    if (state.ProcessorFamily != 0) {
      if (state.ExtendedModeCapable) {
        if (state.ExtendedMode == 2 || state.ExtendedOverrideSeen) {
          state.ExtendedOverrideSeen = true;
          ReportWarning(229);
        } else {
          state.ExtendedMode = 1;
        }
      } else {
        ReportError(165);
        state.ExtendedMode = 0;
      }
    }
    return;
  }
  // The long spellings are cut to C, L and T, so the switch below has to know single letters
  // alone.
  if (key == "COLUMNS" || key == "LINES" || key == "TRUNC")
    key = key.left(1);
  if (key.length() >= 2 || key.empty()) {
    ReportError(124, written);
    return;
  }
  // The cases below call handlers directly and not through ExecuteDirective, so a missing value
  // has to be caught here.
  if (value.empty()) {
    ReportError(128);
    return;
  }
  int32_t v = 0;
  switch (key[1]) {
  // A, D and E change no setting, though A's value still passes through OnOffValue.
  case 'A': OnOffValue(value); break;
  case 'B':
    v = number(value);
    if (inRange(v, 1, 20))
      state.TabWidth = v;
    break;
  case 'C':
    v = number(value);
    if (inRange(v, 28, 255))
      state.PageWidth = v;
    break;
  case 'D':
  case 'E': break;
  case 'F':
    if (state.HexFormatLocked)
      ReportWarning(217);
    else if (!HexFormatOption(value))
      ReportError(134, value);
    break;
  case 'L':
  case 'N':
    v = number(value);
    if (v == 0 || (v >= 6 && v <= 0x7FFFFFFF)) {
      state.LinesPerPage = static_cast<uint8_t>(v);
    } else {
      // Values from 1 to 5 and negative ones arrive here. InRangeOrMask rewrites v, and a result
      // of 0 is taken like L=0, without an error.
      InRangeOrMask(v, 6, 0x7FFFFFFF);
      if (v == 0)
        state.LinesPerPage = 0;
      else
        ReportError(126, DecimalText(v));
    }
    break;
  case 'M': SetMaxRom(number(value)); break;
  case 'P':
    DirProcessor("", value);
    // Extended mode may have been asked for before this device was chosen, so it is checked again
    // here. ExtendedCheckSeen keeps the check alive for later P options, although the mode has by
    // then been reset to 0.
    if (state.ExtendedMode == 1 || state.ExtendedCheckSeen) {
      if (state.ProcessorFamily != 0 && !state.ExtendedModeCapable) {
        ReportError(165);
        state.ExtendedMode = 0;
        state.ExtendedCheckSeen = true;
      }
    }
    break;
  case 'R': DirRadix("", value); break;
  // T asks for truncation, the opposite of wrapping, hence the negation.
  case 'T': state.WrapLines = !OnOffValue(value); break;
  case 'W': DirErrorlevel("", value); break;
  case 'X': SetExpansion(OnOffValue(value)); break;
  default: ReportError(124, written);
  }
  if (!keepRadix)
    state.Radix = savedRadix;
}

} // namespace tamselo

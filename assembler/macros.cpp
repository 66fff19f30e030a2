#include "assembler/macros.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "assembler/expressions.h"
#include "assembler/listing.h"
#include "assembler/messages.h"
#include "assembler/source.h"
#include "assembler/symbols.h"
#include "assembler/utilities.h"

namespace tamselo {

namespace {

constexpr int kFullLimit = kLineMax + 1;
constexpr int kMaxSubstitutionDepth = 8;
// Blanks enough for a whole text.
constexpr char kBlanks[kTextMax + 1] =
    "                                                                                                    "
    "                                                                                                    "
    "                                                       ";

std::string_view Key(const Text &name) { return name.view().substr(0, kNameMax); }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The state of one Substitute call.
struct Context {
  int depth = 0;
  int limit = kFullLimit;
  bool evaluate = true;
  bool overflow = false;
  // Met a #v(), or the depth limit; or would have kept a column that a
  // shorter replacement left (at a limit of 201, which keeps none).
  bool evaluatedOrTooDeep = false;
  bool keptColumn = false;
  // The first characters of the parameters that have arguments bound: the
  // other words of a line are no parameter.
  std::array<uint64_t, 4> parameterStarts{};
  void noteParameterStarts();
  bool mayBeParameter(std::string_view word) const {
    unsigned char c = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    return (parameterStarts[c >> 6] >> (c & 63)) & 1;
  }
};

enum class Mode { Full, Parameters };

// The argument bound to a parameter of that name, innermost expansion first.
const Text *MacroArgument(std::string_view word) {
  if (word.empty())
    return nullptr;
  for (int level = state.MacroLevel; level >= 1; --level) {
    const MacroRecord *m = state.MacroStack[level].macro;
    if (!m)
      continue;
    // Asked for every word of an expanded line: the length and the first
    // character turn most parameters away.
    for (std::size_t i = 0; i < m->parameters.size(); ++i) {
      std::string_view p = m->parameters[i];
      if (p.size() == word.size() && p[0] == word[0] && p == word && i < m->arguments.size())
        return &m->arguments[i];
    }
  }
  return nullptr;
}

Text MacroParamValue(const Text &word) {
  const Text *argument = MacroArgument(word);
  return argument ? *argument : word;
}

void Context::noteParameterStarts() {
  for (int level = state.MacroLevel; level >= 1; --level) {
    const MacroRecord *m = state.MacroStack[level].macro;
    if (!m)
      continue;
    for (std::size_t i = 0; i < m->parameters.size() && i < m->arguments.size(); ++i) {
      if (m->parameters[i].empty())
        continue;
      unsigned char c = static_cast<unsigned char>(m->parameters[i][0]);
      parameterStarts[c >> 6] |= uint64_t{1} << (c & 63);
    }
  }
}

// Whether the word names a text definition that the mode replaces.
bool HasDefinition(std::string_view word, Mode mode) {
  return mode == Mode::Full && !state.TextDefinitions.empty() &&
         state.TextDefinitions.find(word.substr(0, kNameMax)) != state.TextDefinitions.end();
}

// Whether the word has a replacement at all: most words of a line have none.
bool HasReplacement(std::string_view word, Mode mode, const Context &ctx) {
  return (ctx.mayBeParameter(word) && MacroArgument(word)) || HasDefinition(word, mode);
}

// Appends, cutting at the line length.
inline void Append(Text &result, std::string_view piece, Context &ctx) {
  std::size_t room = static_cast<std::size_t>(std::max(kLineMax - result.length(), 0));
  if (piece.size() > room) {
    result += piece.substr(0, room);
    ctx.overflow = true;
  } else {
    result += piece;
  }
}

Text Expand(const Text &text, Mode mode, Context &ctx, int limit, int *stop = nullptr);

// A word of full mode: a parameter, a text definition (reading its arguments
// from the line at p), or itself.
Text SubstituteWord(const Text &word, const Text &line, int &p) {
  Text value = MacroParamValue(word);
  if (!(value == word))
    return value;
  const TextDefinitionRecord *def = LookupDefine(word);
  if (!def)
    return word;
  RecordReference(word, false);
  if (def->parameters.empty())
    return def->text;
  int q = p;
  SkipBlanks(line, q);
  Text arguments;
  if (line[q] == '(') {
    int close = MatchParen(line, q);
    if (close > line.length()) {
      ReportError(109);
      arguments = line.from(q + 1);
    } else {
      arguments = line.copy(q + 1, close - q - 1);
    }
    p = close + 1;
  } else {
    arguments = line.from(q);
    p = line.length() + 1;
  }
  arguments = Substitute(arguments, kFullLimit, true);
  int count = CountArguments(arguments);
  int wanted = static_cast<int>(def->parameters.size());
  if (count > wanted) {
    ReportError(127);
    return def->text;
  }
  if (count < wanted) {
    ReportError(128);
    return def->text;
  }
  return ReplaceParameters(def->text, arguments, def->parameters);
}

// The end of the word at p: a run of symbol characters, a quoted text, or a
// run of other characters.
inline int WordEnd(const Text &text, int p) {
  // Asked for every piece of every line that an expansion replaces in.
  const char *s = text.view().data();
  int n = text.length();
  unsigned char c = text.byte(p);
  if (IsSymbolChar(c)) {
    while (p <= n && IsSymbolChar(static_cast<unsigned char>(s[p - 1])))
      ++p;
    return p;
  }
  if (IsQuote(static_cast<char>(c)))
    return std::min(SkipString(text, p), n) + 1;
  while (p <= n && s[p - 1] != ' ' && !IsQuote(s[p - 1]) && !IsSymbolChar(static_cast<unsigned char>(s[p - 1])))
    ++p;
  return p;
}

// Whether a replacement text would come out of Expand (full limit) as it went
// in: no piece of it has a replacement or asks for #v(), and Expand would
// neither stop at the depth limit nor at an overflow.
bool ExpandsToItself(const Text &text, Mode mode, const Context &ctx) {
  if (ctx.depth + 1 >= kMaxSubstitutionDepth || ctx.overflow || text.length() > kLineMax)
    return false;
  int p = 1;
  while (p <= text.length()) {
    if (text[p] == ' ') {
      ++p;
      continue;
    }
    int end = WordEnd(text, p);
    std::string_view piece = text.view().substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(end - p));
    p = end;
    std::size_t n = piece.size();
    bool numbered = n >= 2 && piece[n - 2] == '#' && (piece[n - 1] == 'V' || piece[n - 1] == 'v') && text[p] == '(';
    if (numbered || HasReplacement(piece, mode, ctx))
      return false;
  }
  return true;
}

Text Expand(const Text &text, Mode mode, Context &ctx, int limit, int *stop) {
  Text result;
  ctx.depth += 1;
  if (ctx.depth >= kMaxSubstitutionDepth) {
    ctx.evaluatedOrTooDeep = true;
    ReportError(106);
    ctx.depth -= 1;
    if (stop)
      *stop = text.length() + 1;
    return result;
  }
  if (ctx.overflow) {
    ctx.depth -= 1;
    if (stop)
      *stop = text.length() + 1;
    return result;
  }
  int p = 1;
  bool afterWord = false;
  for (;;) {
    if (text[p] == ' ') {
      // A shorter replacement keeps what follows in its column.
      if (afterWord && ctx.depth == 1 && result.length() < std::min(p - 1, kLineMax)) {
        if (limit != kFullLimit)
          result += std::string_view(kBlanks, static_cast<std::size_t>(std::min(p - 1, kLineMax) - result.length()));
        else
          ctx.keptColumn = true;
      }
      int run = p;
      while (text[p] == ' ')
        ++p;
      Append(result, std::string_view(kBlanks, static_cast<std::size_t>(p - run)), ctx);
    }
    if (p > text.length() || p >= limit)
      break;
    int end = WordEnd(text, p);
    std::string_view piece = text.view().substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(end - p));
    p = end;
    afterWord = true;
    std::size_t n = piece.size();
    bool numbered = n >= 2 && piece[n - 2] == '#' && (piece[n - 1] == 'V' || piece[n - 1] == 'v') && text[p] == '(';
    // The argument of a parameter, looked up once for the test and the
    // replacement.
    const Text *argument = !numbered && ctx.mayBeParameter(piece) ? MacroArgument(piece) : nullptr;
    if (!numbered && !argument && !HasDefinition(piece, mode)) {
      Append(result, piece, ctx);
      continue;
    }
    Text word(piece);
    if (numbered) {
      ctx.evaluatedOrTooDeep = true;
      int close = MatchParen(text, p);
      if (close > text.length()) {
        ReportError(109);
      } else {
        Text argument = Expand(text.copy(p + 1, close - p - 1), Mode::Full, ctx, kFullLimit);
        Text prefix = Expand(word.left(word.length() - 2), mode, ctx, kFullLimit);
        if (ctx.evaluate)
          word = prefix + DecimalText(EvaluateExpression(argument, false));
        else
          word = prefix + "#v(" + argument + ")";
        p = close + 1;
      }
    }
    Text replacement;
    if (argument && (mode == Mode::Parameters || !(*argument == word)))
      replacement = *argument;
    else
      replacement = mode == Mode::Parameters ? MacroParamValue(word) : SubstituteWord(word, text, p);
    if (!(replacement == word) && !ExpandsToItself(replacement, mode, ctx))
      replacement = Expand(replacement, mode, ctx, kFullLimit);
    Append(result, replacement, ctx);
  }
  ctx.depth -= 1;
  if (stop)
    *stop = p;
  return result;
}

} // namespace

namespace {

// The pieces of a parameter list, in order, to take.
template <class Take> void ForEachParameter(std::string_view text, Take &&take) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.find(',', at), text.size());
    std::string_view piece = text.substr(at, end - at);
    while (!piece.empty() && IsBlankOrTab(piece.front()))
      piece.remove_prefix(1);
    while (!piece.empty() && IsBlankOrTab(piece.back()))
      piece.remove_suffix(1);
    piece = piece.substr(0, kNameMax);
    if (piece.empty())
      break;
    take(piece);
    at = end + 1;
  }
}

} // namespace

std::vector<Text> ParseParameterList(const Text &text) {
  std::vector<Text> list;
  ForEachParameter(text.view(), [&](std::string_view piece) { list.emplace_back(piece); });
  return list;
}

int CountArguments(const Text &text) {
  if (text.empty())
    return 0;
  int count = 1;
  for (int p = 1; p <= text.length(); ++p) {
    if (IsQuote(text[p]))
      p = SkipString(text, p);
    else if (text[p] == ',')
      ++count;
  }
  return count;
}

void DefineText(const Text &name, const Text &parameters, const Text &text, bool registerSymbol) {
  std::string_view key = Key(name);
  if (state.TextDefinitions.count(key)) {
    ReportError(115, Quoted(name.view()) + " or redefining symbol that cannot be redefined");
    return;
  }
  TextDefinitionRecord &def = state.TextDefinitions[std::string(key)];
  def.name = name.left(kNameMax);
  if (!parameters.empty())
    def.parameters = ParseParameterList(parameters);
  def.text = text.left(kLineMax);
  if (registerSymbol)
    DefineSymbol(def.name, def.parameters.empty() ? kMacroC : kMacroS, 1);
}

void UndefineText(const Text &name) {
  auto it = state.TextDefinitions.find(Key(name));
  if (it == state.TextDefinitions.end()) {
    ReportWarning(201, name);
    return;
  }
  state.TextDefinitions.erase(it);
  RemoveSymbol(name);
}

const TextDefinitionRecord *LookupDefine(const Text &name) {
  auto it = state.TextDefinitions.find(Key(name));
  return it == state.TextDefinitions.end() ? nullptr : &it->second;
}

Text DefinitionText(const Text &name) {
  const TextDefinitionRecord *def = LookupDefine(name);
  return def ? def->text : Text();
}

void DefineMacro(const Text &name, const Text &parameters) {
  std::string_view key = Key(name);
  if (state.Macros.find(key)) {
    ReportError(136, name);
    return;
  }
  MacroRecord &m = state.Macros.insert(key).second;
  m.fileIndex = state.LineFileIndex;
  m.objectSymbol = state.LineObjectSymbol;
  if (!parameters.empty())
    m.parameters.reserve(static_cast<std::size_t>(std::count(parameters.view().begin(), parameters.view().end(), ',')) + 1);
  ForEachParameter(parameters.view(), [&](std::string_view piece) { m.parameters.emplace_back(piece); });
  m.firstLine = state.MacroLines.size();
  state.InMacroDefinition = true;
  state.MacroBeingDefined = &m;
  DefineSymbol(name.left(kNameMax), kMacroA, 1);
}

void StoreMacroLine(const Text &fullLine) {
  // The text before a ";", trimmed: ENDM alone or followed by a blank.
  std::string_view head = fullLine.view();
  head = head.substr(0, head.find(';'));
  while (!head.empty() && IsBlankOrTab(head.front()))
    head.remove_prefix(1);
  while (!head.empty() && IsBlankOrTab(head.back()))
    head.remove_suffix(1);
  if (head.size() >= 4 && Upper(head[0]) == 'E' && Upper(head[1]) == 'N' && Upper(head[2]) == 'D' &&
      Upper(head[3]) == 'M' && (head.size() == 4 || head[4] == ' ')) {
    state.InMacroDefinition = false;
    state.MacroBeingDefined = nullptr;
    state.MacroDefinitionEnded = true;
    return;
  }
  if (MacroRecord *m = state.MacroBeingDefined) {
    state.MacroLines.push_back({state.MacroText.size(), state.LineNumber, static_cast<uint8_t>(fullLine.length())});
    state.MacroText += fullLine.view();
    m->lineCount += 1;
  }
}

bool LookupMacro(const Text &name) { return state.Macros.find(Key(name)) != nullptr; }

void StartMacroCall(const Text &name, const Text &arguments) {
  if (state.MacroLevel >= kMaxMacroLevel) {
    ReportError(137);
    return;
  }
  Text head = UpperCase(arguments.left(6));
  if (head.left(5) == "MACRO" && (head.length() == 5 || head[6] == ' ')) {
    ReportError(136, name);
    return;
  }
  NameTable<MacroRecord>::Entry *entry = state.Macros.find(Key(name));
  if (!entry)
    return;
  MacroRecord &m = entry->second;
  state.ListMacroCallLine = !state.LineFromMacro;
  state.MacroLevel += 1;
  state.MacroInstanceCounter += 1;
  state.MacroInstance[state.MacroLevel] = state.MacroInstanceCounter;
  state.MacroStack[state.MacroLevel] = {&m, 0};
  // The arguments belong to the macro: a call of itself replaces those of the
  // outer expansion as well.
  m.arguments.clear();
  int count = CountArguments(arguments);
  int wanted = static_cast<int>(m.parameters.size());
  if (wanted < count) {
    ReportError(127);
  } else if (wanted > count) {
    ReportError(128);
  } else {
    int p = 1;
    std::vector<Text> bound;
    bound.reserve(static_cast<std::size_t>(wanted));
    for (int i = 0; i < wanted; ++i) {
      Text piece = NextTokenSkipQuotes(arguments, p, ",");
      bound.push_back(SubstituteLocalNames(piece, kLineMax).left(kLineMax));
    }
    m.arguments = std::move(bound);
  }
  state.BlockStack.push_back(kBlockMacro);
  RecordReference(Text(entry->first), false);
}

bool NextMacroLine(Text &line) {
  MacroStackEntry &entry = state.MacroStack[state.MacroLevel];
  bool more = entry.macro && entry.next < entry.macro->lineCount;
  if (!more || !TakeCountedLine(137)) {
    if (!state.BlockStack.empty() && state.BlockStack.back() != kBlockMacro) {
      // Closed first: an error inside a false IF block would not be reported.
      UnwindBlocks(kBlockMacro);
      ReportError(143, "ENDM");
    }
    EndMacroCall();
    return false;
  }
  const MacroBodyLine &stored = state.MacroLines[entry.macro->firstLine + entry.next++];
  line.assign(std::string_view(state.MacroText).substr(stored.start, stored.length));
  state.LineFlags = 0x90;
  state.LineNumber = stored.lineNumber;
  state.LineFileIndex = static_cast<uint8_t>(entry.macro->fileIndex);
  state.LineObjectSymbol = entry.macro->objectSymbol;
  uint32_t lc = state.LocationCounter;
  state.LineAddress = static_cast<int32_t>(state.ProcessorFamily == 8 ? lc : lc / 2);
  return true;
}

void EndMacroCall() {
  if (state.MacroLevel <= 0)
    return;
  MacroStackEntry &entry = state.MacroStack[state.MacroLevel];
  // Freed, not only emptied: a source calls thousands of macros once each.
  if (entry.macro)
    std::vector<Text>().swap(entry.macro->arguments);
  entry = {};
  state.MacroLevel -= 1;
  if (!state.BlockStack.empty())
    state.BlockStack.pop_back();
}

bool AsksForNumber(const Text &text) {
  // Asked of every line, and few hold a "#": found by memchr.
  const char *s = text.view().data(), *end = s + text.length();
  while (end - s >= 3) {
    const char *hash = static_cast<const char *>(std::memchr(s, '#', static_cast<std::size_t>(end - s - 2)));
    if (!hash)
      return false;
    if ((hash[1] == 'v' || hash[1] == 'V') && hash[2] == '(')
      return true;
    s = hash + 1;
  }
  return false;
}

// Parameters take arguments only while an expansion has them bound: the
// calls of macros without parameters replace no word.
bool ArgumentsBound() {
  for (int level = state.MacroLevel; level >= 1; --level)
    if (const MacroRecord *m = state.MacroStack[level].macro; m && !m->arguments.empty())
      return true;
  return false;
}

// Whether no word of the text can change: no macro parameter is bound, no
// text definition applies, and no "#v(" asks for a number. Most lines are
// such, and need no expansion.
bool NothingToReplace(const Text &text, bool full) {
  if ((full && !state.TextDefinitions.empty()) || ArgumentsBound())
    return false;
  return !AsksForNumber(text);
}

namespace {

// The substitution of a text that something may change (NothingToReplace
// said no).
Text Substituted(const Text &source, int limit, bool evaluate, SubstitutionNote *note) {
  Context ctx;
  ctx.limit = limit;
  ctx.evaluate = evaluate;
  ctx.noteParameterStarts();
  Text result;
  if (limit == kFullLimit) {
    result = Expand(source, Mode::Full, ctx, limit);
  } else {
    int stop = 1;
    result = Expand(source, Mode::Parameters, ctx, limit, &stop);
    Append(result, source.from(stop), ctx);
  }
  if (ctx.overflow)
    ReportError(148);
  if (note)
    note->parametersOnly = state.TextDefinitions.empty() && !ctx.overflow && !ctx.evaluatedOrTooDeep && !ctx.keptColumn;
  return result;
}

} // namespace

bool SubstituteInPlace(Text &text, int limit, bool evaluate, SubstitutionNote *note) {
  text.cut(kLineMax);
  if (note)
    note->parametersOnly = false;
  if (NothingToReplace(text, limit == kFullLimit))
    return false;
  text = Substituted(text, limit, evaluate, note);
  return true;
}

Text Substitute(const Text &text, int limit, bool evaluate, SubstitutionNote *note) {
  Text source = text.left(kLineMax);
  if (note)
    note->parametersOnly = false;
  if (NothingToReplace(source, limit == kFullLimit))
    return source;
  return Substituted(source, limit, evaluate, note);
}

bool IsInnermostMacroParameter(const Text &word) {
  if (state.MacroLevel <= 0 || state.BlockStack.empty() || state.BlockStack.back() != kBlockMacro)
    return false;
  const MacroRecord *m = state.MacroStack[state.MacroLevel].macro;
  if (!m)
    return false;
  for (const std::string &p : m->parameters)
    if (p == word.view())
      return true;
  return false;
}

Text ReplaceParameters(const Text &text, const Text &arguments, const std::vector<Text> &parameters) {
  Text out = text;
  int at = 1;
  for (const Text &parameter : parameters) {
    Text argument = NextTokenSkipQuotes(arguments, at, ",");
    int n = parameter.length();
    int pos = 1;
    while (int found = out.find(parameter.view(), pos)) {
      int after = found + n;
      bool startOk = found == 1 || !IsSymbolChar(out.byte(found - 1));
      bool endOk = after > out.length() || !IsSymbolChar(out.byte(after)) ||
                   UpperCase(out.copy(after, 3)) == "#V(";
      int step = 1;
      if (startOk && endOk) {
        out = out.left(found - 1) + argument + out.from(after);
        step = argument.length();
      }
      pos = found + std::max(step, 1);
    }
  }
  return out.left(kLineMax);
}

void FreeMacrosAndDefines() {
  state.TextDefinitions.clear();
  state.Macros.clear();
  // Kept for the next pass, which stores the same lines again.
  state.MacroLines.clear();
  state.MacroText.clear();
  state.MacroStack.fill({});
  state.MacroBeingDefined = nullptr;
}

} // namespace tamselo

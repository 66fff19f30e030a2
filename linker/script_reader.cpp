// The linker-script reader: finding a script, preparing its lines (comments,
// symbol substitution), the conditional keywords and every directive with its
// attributes. Each record goes to the client as soon as its line is read.
#include "linker/globals.h"
#include "linker/numbers.h"
#include "linker/parser.h"
#include "objfile/support.h"

#include "platform/paths.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Nested conditionals are read recursively; deeper nesting than this is
// refused instead of running out of stack.
constexpr int kMaxNesting = 200;

// A search from the back that may start no later than position 0 tests the beginning alone and
// does not scan the line.
bool startsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

std::string lowered(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string place(const std::string &file, int lineNo) {
  return "'" + file + ":" + std::to_string(lineNo) + "'";
}

// The directives that take attributes, as bits of the validity table.
enum Directive : unsigned {
  D_CODEPAGE = 1u << 0,
  D_DATABANK = 1u << 1,
  D_SHAREBANK = 1u << 2,
  D_ACCESSBANK = 1u << 3,
  D_LINEARMEM = 1u << 4,
  D_SECTION = 1u << 5,
  D_STACK = 1u << 6,
  D_HEAP = 1u << 7,
};
// LINEARMEM stays out of this group because it takes neither RESERVED nor SHADOW=.
constexpr unsigned D_MEMORY = D_CODEPAGE | D_DATABANK | D_SHAREBANK | D_ACCESSBANK;

// allowed and required are sets of Directive bits: a key is refused on a directive outside
// allowed, and a directive in required is refused without the key.
struct KeyRule {
  const char *key;
  bool standalone; // a word by itself, no "="
  unsigned allowed;
  unsigned required;
};

// Which attribute goes with which directive, and which must be given.
// SECTION needs one of ROM= and RAM=, checked on its own.
const KeyRule kKeys[] = {
    {"NAME", false, D_MEMORY | D_LINEARMEM | D_SECTION, D_MEMORY | D_LINEARMEM | D_SECTION},
    {"START", false, D_MEMORY | D_LINEARMEM, D_MEMORY | D_LINEARMEM},
    {"END", false, D_MEMORY | D_LINEARMEM, D_MEMORY | D_LINEARMEM},
    {"PROTECTED", true, D_MEMORY | D_LINEARMEM, 0},
    {"RESERVED", true, D_MEMORY, 0},
    {"SHADOW", false, D_MEMORY, 0},
    {"FILL", false, D_CODEPAGE, 0},
    {"ROM", false, D_SECTION, 0},
    {"RAM", false, D_SECTION | D_STACK, 0},
    {"SIZE", false, D_STACK, D_STACK},
    {"MINSIZE", false, D_HEAP, D_HEAP},
};

unsigned directiveBit(const std::string &keyword) {
  static const std::pair<const char *, unsigned> bits[] = {
      {"CODEPAGE", D_CODEPAGE},   {"DATABANK", D_DATABANK},   {"SHAREBANK", D_SHAREBANK},
      {"ACCESSBANK", D_ACCESSBANK}, {"LINEARMEM", D_LINEARMEM}, {"SECTION", D_SECTION},
      {"STACK", D_STACK},         {"HEAP", D_HEAP}};
  for (const auto &[name, bit] : bits)
    if (keyword == name)
      return bit;
  // Zero matches no rule, so readAttributes refuses any attribute of an unknown keyword.
  return 0;
}

// The attributes of one line: key=value pairs and the two standalone words.
struct Attributes {
  std::map<std::string, std::string> values;
  // Set for RESERVED as well, so a reserved region is always a protected one too.
  bool isProtected = false;
  bool reserved = false;
  bool has(const char *key) const { return values.count(key) != 0; }
  std::string get(const char *key) const {
    auto it = values.find(key);
    // A missing key reads as empty text; callers for which absence matters ask has() first.
    return it == values.end() ? std::string() : it->second;
  }
};

// Reads the rest of the line; false for a refused word or a missing
// required attribute.
bool readAttributes(std::istringstream &in, unsigned directive, Attributes &attrs) {
  std::string word;
  while (in >> word) {
    // The word is cut at its first '=', so a value may hold further ones. Blanks around '=' are
    // not accepted: "START = 0x10" yields the word START without a value and is refused.
    std::size_t eq = word.find('=');
    std::string key = eq == std::string::npos ? word : word.substr(0, eq);
    const KeyRule *rule = nullptr;
    for (const KeyRule &r : kKeys)
      if (key == r.key)
        rule = &r;
    if (!rule || !(rule->allowed & directive))
      return false;
    if (rule->standalone) {
      // At most one of the two, and neither after SHADOW= on the same line.
      if (eq != std::string::npos || attrs.isProtected || attrs.has("SHADOW"))
        return false;
      // Setting this for both words is also what refuses the second of them in "PROTECTED
      // RESERVED".
      attrs.isProtected = true;
      attrs.reserved = key == "RESERVED";
      continue;
    }
    // Refuses a key without a value, as in "START=", and a key given twice.
    if (eq == std::string::npos || eq + 1 == word.size() || attrs.has(rule->key))
      return false;
    attrs.values[key] = word.substr(eq + 1);
  }
  // Required keys are checked after the whole line is read, so attributes may come in any order.
  for (const KeyRule &r : kKeys)
    if ((r.required & directive) && !attrs.has(r.key))
      return false;
  return true;
}

// A fill pattern written in hexadecimal is widened to whole 16-bit words.
std::string widenFill(std::string fill) {
  // Zeros go in after the prefix until the digits are a multiple of four: "0x3F" becomes "0x03F",
  // then "0x003F". Text without an x in second place passes unchanged.
  if (fill.size() > 2 && (fill[1] == 'x' || fill[1] == 'X'))
    while ((fill.size() - 2) % 4 != 0)
      fill = "0x0" + fill.substr(2);
  return fill;
}

} // namespace

// The parse functions read the attributes right after this call, so they count on usage not
// returning.
void Parser::invalidAttributes(const std::string &keyword, const std::string &file, int lineNo) {
  usage("Invalid attributes for " + keyword + " in " + place(file, lineNo));
}

void Parser::parseCmdFile(const std::string &name, ParserClient &client, bool madeName) {
  auto exists = [](const std::string &path) { return FileInfo(path).fileExists(); };
  std::string found;
  if (FileInfo(name).hasPath()) {
    if (exists(name))
      found = name;
  } else {
    // A copy, so the current folder is searched last without becoming a lasting entry of
    // cScriptDirs.
    std::vector<std::string> dirs = cScriptDirs;
    dirs.push_back(".");
    for (const std::string &dir : dirs) {
      std::string candidate = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
      if (exists(candidate)) {
        found = candidate;
        break;
      }
      // A name the linker made up is also looked for in lower case.
      std::string lower = dir.empty() || dir.back() == '/' ? dir + lowered(name)
                                                           : dir + "/" + lowered(name);
      // Both spellings are tried in one folder before the next, so a lower-case match in an early
      // folder wins over an exact match in a later one.
      if (madeName && exists(lower)) {
        found = lower;
        break;
      }
    }
  }
  if (found.empty()) {
    if (cGenericScript)
      usage("Could not find Generic linker commands for this device.");
    usage("Could not find linker command file '" + name + "'.");
  }
  // With an error code is_directory returns false instead of throwing, and the open below decides.
  std::error_code ec;
  std::ifstream script;
  // A folder is no script, nor is a device that never ends; a device is not
  // opened at all, since opening one may act.
  if (!std::filesystem::is_directory(found, ec) && !platform::isRefusedDevice(found))
    script.open(found);
  if (!script.is_open() || !script)
    usage("Could not open '" + found + "'");
  for (const std::string &read : cScriptsRead)
    if (read == found)
      usage("Multliple inclusion of linker command file '" + found + "' ");
  // Recorded before the first line is read, so a script that includes itself is caught at the
  // second opening instead of recursing without end. Entries stay, so including a script twice in
  // a row is refused as well.
  cScriptsRead.push_back(found);

  // Passed on by reference, because a conditional block reads further lines itself and the count
  // must go on from where it stopped.
  int lineNo = 0;
  std::string line;
  while (nextPreparedLine(script, line, found, lineNo))
    parseOneScriptLine(line, lineNo, script, found, client);
}

// One raw line; a line longer than the limit is refused with its place
// rather than ending the script unnoticed, as soon as it has run past the
// limit (and a CR that may end it): a line that never ends, from a FIFO, is
// not waited for nor held. A read that fails is no end of the script.
bool Parser::readLine(std::istream &script, std::string &line, const std::string &file,
                      int lineNo) {
  line.clear();
  // The caller counts a line after it has been read, hence the 1 added to lineNo.
  auto tooLong = [&] {
    usage("Line longer than " + std::to_string(kMaxLine) + " characters in " +
          place(file, lineNo + 1));
  };
  char c = 0;
  bool any = false;
  while (script.get(c)) {
    any = true;
    if (c == '\n')
      break;
    line += c;
    // One character beyond the limit is let through as it may be the CR of a CR LF ending; the
    // exact test follows once that CR is gone.
    if (line.size() > kMaxLine + 1)
      tooLong();
  }
  if (script.bad())
    usage("Could not read '" + file + "'");
  // Tells the end of the script from an empty line, which has read at least its newline. A last
  // line without a newline is still returned.
  if (!any)
    return false;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  if (line.size() > kMaxLine)
    tooLong();
  return true;
}

bool Parser::nextPreparedLine(std::istream &script, std::string &line, const std::string &file,
                              int &lineNo) {
  if (!readLine(script, line, file, lineNo))
    return false;
  bool fits = preprocessLine(line);
  // Counted before the fit is judged, so the message names the line just read.
  ++lineNo;
  if (!fits)
    usage("Line longer than " + std::to_string(kMaxLine) +
          " characters after symbol substitution in " + place(file, lineNo));
  return true;
}

bool Parser::preprocessLine(std::string &line) const {
  std::size_t first = line.find_first_not_of(" \t");
  // Later tests for #IFDEF, #ELSE and #FI look at the start of the line, so indented keywords
  // depend on this step. A line of blanks alone becomes empty.
  line.erase(0, first == std::string::npos ? line.size() : first);
  // Comments go before symbols are put in, so a "//" inside a symbol's value does not cut the
  // line.
  std::size_t comment = line.find("//");
  if (comment != std::string::npos)
    line.erase(comment);
  // The name after #IFDEF must stay as written: with a symbol DBG of value 1 the line would
  // otherwise ask whether "1" is defined.
  if (startsWith(line, "#IFDEF"))
    return true;
  for (const auto &[name, value] : cScriptSymbols) {
    // An empty name would match at every position; a symbol with an empty value is left standing
    // in the line.
    if (value.empty() || name.empty())
      continue;
    std::size_t pos = 0;
    while ((pos = line.find(name, pos)) != std::string::npos) {
      // Only whole words are replaced: the name must have a separator or an end of the line on
      // both sides.
      std::size_t after = pos + name.size();
      bool before = pos == 0 || isSeparator(line[pos - 1]);
      bool behind = after >= line.size() || isSeparator(line[after]);
      if (before && behind) {
        line.replace(pos, name.size(), value);
        // Going on behind the inserted value keeps a value that contains its own name from being
        // expanded forever.
        pos += value.size();
      } else {
        ++pos;
      }
    }
    // Tested after each symbol, so the line cannot keep growing through the rest of the symbols.
    if (line.size() > kMaxLine)
      return false;
  }
  return true;
}

void Parser::parseOneScriptLine(const std::string &line, int &lineNo, std::istream &script,
                                std::string file, ParserClient &client) {
  std::istringstream in(line + " ");
  std::string word, message;
  auto refused = [&](bool ok) {
    if (!ok)
      usage(message);
  };
  // LIBPATH and LKRPATH leave the loop running, so another directive may follow them on the line;
  // the other directives end the line or the link.
  while (in >> word) {
    // Asked first, since a conditional keyword may consume many lines of the script, up to its
    // #FI.
    if (isConditionalKeyword(script, file, word, in, lineNo, client))
      return;
    if (word == "LIBPATH" || word == "LKRPATH") {
      const bool lib = word == "LIBPATH";
      std::string token;
      const std::string error = lib ? "Illegal <libpath> for LIBPATH in " + place(file, lineNo)
                                    : "Illegal <lkrpath> for LKRPATH in " + place(file, lineNo);
      if (!extractToken(in, token))
        usage(error);
      auto dirs = split(token, ';');
      if (dirs.empty())
        usage(error);
      // Folders are added in the order written. One that does not exist stops the link, even if
      // others before it were already taken.
      for (const std::string &dir : dirs) {
        if (!isDir(dir))
          usage(error);
        if (lib)
          refused(client.AddLibPath(dir, message));
        else
          cScriptDirs.push_back(dir);
      }
    } else if (word == "FILES") {
      std::string token;
      int count = 0;
      while (extractToken(in, token)) {
        ++count;
        if (isObjectFile(token))
          refused(client.AddObjectFile(token, message));
        else if (isLibraryFile(token))
          refused(client.AddLibraryFile(token, message));
        else
          usage("Illegal <filename> for FILES in " + place(file, lineNo));
      }
      if (count == 0)
        usage("Illegal <filename> for FILES in " + place(file, lineNo));
      return;
    } else if (word == "INCLUDE") {
      std::string token;
      int count = 0;
      while (extractToken(in, token)) {
        ++count;
        if (!isCmdFile(token))
          usage("Illegal <filename> for INCLUDE in " + place(file, lineNo));
        // The included script is read to its end before the next token here, so folders it adds
        // with LKRPATH are already searched for that token.
        parseCmdFile(token, client);
      }
      if (count == 0)
        usage("Illegal <filename> for INCLUDE in " + place(file, lineNo));
      return;
    } else if (word == "CODEPAGE") {
      // Code pages do not go straight to the client, because in absolute mode neighbours may have
      // to be merged first.
      handCodePage(parseMemory(in, word, file, lineNo, rom), client);
      return;
    } else if (word == "DATABANK") {
      refused(client.AddDataBank(parseMemory(in, word, file, lineNo, ram), message));
      return;
    } else if (word == "SHAREBANK") {
      refused(client.AddShareBank(parseMemory(in, word, file, lineNo, ram), message));
      return;
    } else if (word == "ACCESSBANK") {
      refused(client.AddAccessBank(parseMemory(in, word, file, lineNo, ram), message));
      return;
    } else if (word == "LINEARMEM") {
      refused(client.AddLinearBank(parseLinearMemory(in, word, file, lineNo, ram), message));
      return;
    } else if (word == "SECTION") {
      // The page name is that of the run closed last, so in absolute mode a SECTION line gets the
      // merged page's name only when it follows the page that closed the run.
      refused(client.AddSectionDesc(parseSection(in, file, lineNo, pageNameInAbsoluteMode),
                                    message));
      return;
    } else if (word == "STACK") {
      refused(client.AddStackDesc(parseStack(in, file, lineNo), message));
      return;
    } else if (word == "HEAP") {
      refused(client.AddMinHeapSize(parseHeap(in, file, lineNo), message));
      return;
    } else if (word == "ERROR") {
      usage(line + " ");
    } else {
      usage("Unrecognized input in " + place(file, lineNo) + ": " + word);
    }
  }
}

// Returns true when the word and everything belonging to it has been consumed, false when the word
// is left for parseOneScriptLine. Nested blocks come back here through that function, each call
// reading the shared stream up to its own #FI.
bool Parser::isConditionalKeyword(std::istream &script, const std::string &file,
                                  const std::string &word, std::istringstream &lineStream,
                                  int &lineNo, ParserClient &client) {
  // Static, so it counts across the recursion and across included scripts. With 200 blocks open
  // the next #IFDEF is refused.
  static int nesting = 0;
  if (word == "#IFDEF") {
    std::string symbol;
    lineStream >> symbol;
    if (nesting >= kMaxNesting)
      usage("#IFDEF nested too deeply in " + place(file, lineNo));
    // The destructor lowers the count on each of the many returns below, and also if an exception
    // passes through.
    struct Depth {
      Depth() { ++nesting; }
      ~Depth() { --nesting; }
    } depth;
    std::string line;
    if (!symbol.empty() && isDefined(symbol)) {
      // Symbol defined: lines are carried out up to #ELSE or #FI. A nested #IFDEF consumes its own
      // #ELSE and #FI inside the call, so one seen here belongs to this block.
      for (;;) {
        if (!nextPreparedLine(script, line, file, lineNo))
          return true;
        if (startsWith(line, "#ELSE") || startsWith(line, "#FI"))
          break;
        parseOneScriptLine(line, lineNo, script, file, client);
      }
      if (startsWith(line, "#FI"))
        return true;
      // Skips the #ELSE part by counting: a nested #IFDEF raises level to 2, its #FI brings it
      // back to 1, and the next #FI reaches 0 and ends the block.
      for (int level = 1;;) {
        if (!nextPreparedLine(script, line, file, lineNo))
          usage("#FI missing");
        if (startsWith(line, "#IFDEF"))
          ++level;
        else if (startsWith(line, "#FI") && --level == 0)
          return true;
      }
    }
    // Symbol not defined: skips to the #ELSE of this block, ignoring those at deeper levels, or to
    // its #FI. Skipped lines are still prepared, so they count in lineNo and must keep to the
    // length limit.
    for (int level = 1;;) {
      if (!nextPreparedLine(script, line, file, lineNo))
        return true;
      if (startsWith(line, "#IFDEF"))
        ++level;
      else if (startsWith(line, "#FI")) {
        if (--level == 0)
          return true;
      } else if (startsWith(line, "#ELSE") && level == 1)
        break;
    }
    // Carries out the #ELSE part; a second #ELSE at this level is an error.
    for (;;) {
      if (!nextPreparedLine(script, line, file, lineNo))
        return true;
      if (startsWith(line, "#FI"))
        return true;
      if (startsWith(line, "#ELSE"))
        usage("#ELSE without #IFDEF in linker script");
      parseOneScriptLine(line, lineNo, script, file, client);
    }
  }
  // The loops above take the #ELSE and #FI of an open block, so one that arrives here stands
  // alone.
  if (word == "#ELSE")
    usage("#ELSE without #IFDEF in linker script");
  if (word == "#FI")
    usage("#FI without #IFDEF in linker script");
  if (word == "#DEFINE") {
    std::string name, a, op, b;
    lineStream >> name >> a >> op >> b;
    // Arithmetic is unsigned in 32 bits and wraps: 0 - 1 gives 0XFFFFFFFF.
    uint32_t x = readAutoBase(a), y = readAutoBase(b), result = 0;
    if (op == "+")
      result = x + y;
    else if (op == "-")
      result = x - y;
    else if (op == "*")
      result = x * y;
    else if (op == "/") {
      if (y == 0)
        usage("Division by zero");
      result = x / y;
    } else {
      usage("Unrecognized #DEFINE statement");
    }
    char text[16];
    // The result is stored as text for preprocessLine to insert: operands 256 and 32 with "+" give
    // "0X120". The longest result, with its final NUL, takes 11 of the 16 characters.
    std::snprintf(text, sizeof text, "0X%X", result);
    cScriptSymbols[name] = text;
    return true;
  }
  return false;
}

Memory Parser::parseMemory(std::istringstream &in, const std::string &keyword,
                           const std::string &file, int lineNo, MemType type) {
  Attributes attrs;
  if (!readAttributes(in, directiveBit(keyword), attrs))
    invalidAttributes(keyword, file, lineNo);
  const std::string name = attrs.get("NAME");
  const uint32_t start = static_cast<uint32_t>(str2ul(attrs.get("START")));
  const uint32_t end = static_cast<uint32_t>(str2ul(attrs.get("END")));
  // END is inclusive, so equal values are a region of one location.
  if (start > end)
    usage("region '" + name + "' starting location > ending location");
  std::string shadowName;
  uint32_t shadowAddr = 0;
  if (attrs.has("SHADOW")) {
    std::string shadow = attrs.get("SHADOW");
    std::size_t colon = shadow.find(':');
    // The value is split at its first colon into name and address. Without a colon, or with
    // nothing after it, the region keeps an empty shadow name and address 0.
    if (colon != std::string::npos && colon + 1 < shadow.size()) {
      shadowName = shadow.substr(0, colon);
      shadowAddr = static_cast<uint32_t>(str2ul(shadow.substr(colon + 1)));
    }
  }
  const bool hasFill = attrs.has("FILL");
  return Memory(name, start, end, type, attrs.isProtected, attrs.reserved, hasFill,
                hasFill ? widenFill(attrs.get("FILL")) : std::string(), shadowName, shadowAddr);
}

LinearMemory Parser::parseLinearMemory(std::istringstream &in, const std::string &keyword,
                                       const std::string &file, int lineNo, MemType) {
  Attributes attrs;
  // linear0 is the one name accepted; another is reported as invalid attributes.
  if (!readAttributes(in, D_LINEARMEM, attrs) || attrs.get("NAME") != "linear0")
    invalidAttributes(keyword, file, lineNo);
  const uint32_t start = static_cast<uint32_t>(str2ul(attrs.get("START")));
  const uint32_t end = static_cast<uint32_t>(str2ul(attrs.get("END")));
  if (start > end)
    usage("region '" + attrs.get("NAME") + "' starting location > ending location");
  return LinearMemory(attrs.get("NAME"), start, end, attrs.isProtected, false);
}

SectionDesc Parser::parseSection(std::istringstream &in, const std::string &file, int lineNo,
                                 const std::string &pageName) {
  Attributes attrs;
  // ROM= and RAM= may both be given, but not neither.
  if (!readAttributes(in, D_SECTION, attrs) || (!attrs.has("ROM") && !attrs.has("RAM")))
    invalidAttributes("SECTION", file, lineNo);
  std::string romName = attrs.get("ROM");
  // In absolute mode the page named in the script has been merged away, so ROM= is redirected to
  // the merged page. RAM= is kept as written.
  if (attrs.has("ROM") && !pageName.empty())
    romName = pageName;
  return SectionDesc(attrs.get("NAME"), romName, attrs.get("RAM"));
}

StackDesc Parser::parseStack(std::istringstream &in, const std::string &file, int lineNo) {
  Attributes attrs;
  if (!readAttributes(in, D_STACK, attrs))
    invalidAttributes("STACK", file, lineNo);
  // RAM= is optional here; without it the stack gets an empty region name.
  return StackDesc(static_cast<uint32_t>(str2ul(attrs.get("SIZE"))), attrs.get("RAM"));
}

uint32_t Parser::parseHeap(std::istringstream &in, const std::string &file, int lineNo) {
  Attributes attrs;
  if (!readAttributes(in, D_HEAP, attrs))
    invalidAttributes("HEAP", file, lineNo);
  return static_cast<uint32_t>(str2ul(attrs.get("MINSIZE")));
}

// In absolute mode a run of unprotected code pages becomes one region, handed
// over when the next protected or reserved page closes the run.
void Parser::handCodePage(const Memory &page, ParserClient &client) {
  std::string message;
  if (!IsAbsoluteObject) {
    if (!client.AddCodePage(page, message))
      usage(message);
    return;
  }
  if (!page.isProtected() && !page.isReserved()) {
    // An sEnd of 0 means that no run is open, so the first page sets the start and each further
    // one moves just the end: 0x0 to 0x7FF and then 0x800 to 0xFFF become 0x0 to 0xFFF.
    if (sEnd == 0)
      sStart = page.getPhysicalStart();
    sEnd = page.getPhysicalEnd();
    return;
  }
  // The run goes out before the page that closes it, which keeps the client's pages in script
  // order.
  if (sEnd != 0)
    closeAbsoluteRun(client);
  if (!client.AddCodePage(page, message))
    usage(message);
}

void Parser::closeAbsoluteRun(ParserClient &client) {
  if (!IsAbsoluteObject || sEnd == 0)
    return;
  // The first merged region is called "page", the second "page#2", the third "page#3". The name is
  // kept for the SECTION lines that follow.
  pageNameInAbsoluteMode = count1 == 0 ? "page" : "page#" + std::to_string(count1 + 1);
  Memory merged(pageNameInAbsoluteMode, sStart, sEnd, rom, false, false, false, "", "", 0);
  ++count1;
  std::string message;
  if (!client.AddCodePage(merged, message))
    usage(message);
  // Clearing sEnd marks the run as closed, so another call does nothing until a new page opens
  // one.
  sStart = 0;
  sEnd = 0;
}

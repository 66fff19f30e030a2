/*
 * Runs one assembly from the option text to the finished output files. RunAssembly wraps
 * AssembleFile and turns run-time errors into a message and a negative result. AssembleFile parses
 * the options, which also opens the outputs, then reads the source twice, first to build the
 * symbol table and then to produce code, and finally builds the outputs. The steps talk to each
 * other through the global state: a problem sets RunAborted, after which both passes return at
 * once, while BuildOutputs still runs to close and delete files. Outputs are checked against the
 * inputs before they are opened and again before they are kept.
 */
#include "assembler/driver.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>
#include <sys/stat.h>

#include "assembler/code_file.h"
#include "assembler/config.h"
#include "assembler/devices.h"
#include "assembler/hex_writer.h"
#include "assembler/listing.h"
#include "assembler/macros.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/run_errors.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/symbols.h"
#include "assembler/ui.h"
#include "assembler/utilities.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/slash_args.h"

namespace tamselo {

// Gives the first blank-delimited word of kVersionString, so " 1.20 Final" would give "1.20". The
// string must hold at least one character that is not a blank, since substr throws when start is
// npos.
std::string VersionText() {
  std::string v = kVersionString;
  std::size_t start = v.find_first_not_of(' ');
  std::size_t end = v.find(' ', start);
  return v.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Splits at blanks and tabs outside quotes; positions in Text count from 1. The quotes stay in the
// token, so /e"a b" x.asm gives the two tokens /e"a b" and x.asm. A closing quote ends its token
// even without a blank after it, and an unclosed quote runs to the end of the text. No token is
// empty, because each starts at a character that is not blank.
std::vector<Text> OptionTokens(const Text &text) {
  std::vector<Text> tokens;
  int p = 1, n = text.length();
  for (;;) {
    while (p <= n && (text[p] == ' ' || text[p] == '\t'))
      ++p;
    if (p > n)
      break;
    int start = p;
    bool quoted = false;
    while (p <= n) {
      char c = text[p];
      if (quoted) {
        ++p;
        if (c == '"')
          break; // the closing quote ends the token and belongs to it
        continue;
      }
      if (c == ' ' || c == '\t')
        break;
      quoted = c == '"';
      ++p;
    }
    Text token = text.copy(start, p - start);
    token.cut(kLineMax);
    tokens.push_back(token);
  }
  return tokens;
}

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

Text WithoutLeadingEquals(const Text &arg) { return arg[1] == '=' ? arg.from(2) : arg; }

// Switch options take nothing or "+" (on), or "-" (off).
bool SwitchValue(const Text &arg, bool &on) {
  // The argument alone decides: /c and /c+ switch on, /c- switches off, and /cx returns false with
  // the caller's variable left as it was.
  if (arg.empty() || arg == "+")
    on = true;
  else if (arg == "-")
    on = false;
  else
    return false;
  return true;
}

// File options take a switch value, or a name of at least two characters
// after one optional "=", with one enclosing pair of quotes removed.
bool FileValue(const Text &arg, bool &on, std::string &name) {
  // The switch forms are tried first, so + and - never become names and leave name empty, which
  // SetOutputName takes as "keep the old one". With ="out.lst" the equals sign and both quotes go
  // and name becomes out.lst. A name always means on, and a single character such as x is refused.
  name.clear();
  if (SwitchValue(arg, on))
    return true;
  Text n = WithoutLeadingEquals(arg);
  if (n[1] == '"')
    n = n.from(2);
  if (n[n.length()] == '"')
    n.cut(n.length() - 1);
  if (n.length() < 2)
    return false;
  on = true;
  name = n.str();
  return true;
}

// A decimal number of at most 32 bits after one optional "=".
bool DecimalOption(const Text &arg, int32_t &value) {
  Text digits = WithoutLeadingEquals(arg);
  if (digits.empty())
    return false;
  // The limit is tested after every digit, so v is at most INT32_MAX before the next
  // multiplication and cannot overflow 64 bits, however long the text. 2147483647 is accepted and
  // 2147483648 is refused. A sign is no digit, so the result is never negative and callers need to
  // check only the upper bound or zero.
  int64_t v = 0;
  for (int i = 1; i <= digits.length(); ++i) {
    char c = digits[i];
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
    if (v > INT32_MAX)
      return false;
  }
  value = static_cast<int32_t>(v);
  return true;
}

Text FormatArgument(const Text &arg) { return UpperCase(Trim(WithoutLeadingEquals(arg))); }

// A /d definition: the name up to the first "=", a symbol name that is no
// operator word; after "=" at least one character of value.
bool DefineParts(const Text &token, Text &name, Text &value) {
  // Position 3 is the first character after the two of "/d". /dSIZE=4 gives SIZE and 4, /dSIZE
  // gives SIZE with an empty value, and /dSIZE= is refused. Only the first equals sign splits, so
  // /dA=B=C gives A the value B=C.
  Text body = token.from(3);
  int equals = body.find("=");
  name = Trim(equals ? body.left(equals - 1) : body);
  value.clear();
  if (!IsSymbolName(name, false))
    return false;
  if (equals) {
    if (equals == body.length())
      return false;
    value = body.from(equals + 1);
  }
  return true;
}

// Whether the text after "/" up to the next "/" reads as an option of ours: it
// begins with one of our letters, so that a mistyped option is still reported
// as one. Help is the bare letter only: a missing file under /home must not
// end a build with the usage and exit code 0.
bool IsOptionWord(const std::string &component) {
  // For /usr/x.asm the component is "usr", which begins with none of the letters, so it is no
  // option word. "tmp" is one because of its t, and "home" is not, because h counts only when it
  // stands alone.
  if (component.empty())
    return false;
  char letter = Lower(component[0]);
  if (letter == '?' || letter == 'h')
    return component.size() == 1;
  return std::string_view("abcdeilmopqrstwxy").find(letter) != std::string_view::npos;
}

// An absolute path looks like an option; by the tools' common rule it is a
// file name when it has several parts and names something that exists (also
// with ".ASM" added) or its first part is no option word. The command line
// quotes a blank-holding argument after its option letter, which is undone
// here.
bool IsPathToken(const Text &token, std::string &path) {
  // The path is filled in before the verdict is known, so callers may use it only when the result
  // is true.
  if (token[1] != '/' || token.length() == 1) // a lone "/" is a bad option, not the root folder
    return false;
  Text unquoted = token;
  // The opening quote is at position 3, or at 4 after an equals sign. /h"ome/a b.asm" becomes
  // /home/a b.asm: left(2) keeps "/h", and the copy runs from position 4 up to the character
  // before the closing quote. Requiring a length above q keeps one quote from serving as both the
  // opening and the closing one.
  int q = token[3] == '=' ? 4 : 3;
  if (token[q] == '"' && token[token.length()] == '"' && token.length() > q) {
    unquoted = token.left(q - 1) + token.copy(q + 1, token.length() - q - 1);
  }
  path = unquoted.str();
  // Mode 0 asks only whether the name exists, not whether it can be read. The two added extensions
  // match those that OpenOutputs tries for a source name without one.
  return platform::isPathArgument(path, IsOptionWord, [](const std::string &p) {
    return platform::access(p, 0) == 0 || platform::access(p + ".ASM", 0) == 0 ||
           platform::access(p + ".asm", 0) == 0;
  });
}

bool IsEnvToken(const Text &token) { return UpperCase(token.left(4)) == "ENV:"; }

bool LooksLikeOption(const Text &token) { return token[1] == '/' || token[1] == '-'; }

// A name given with a file option replaces the one before; "+" and "-" keep it.
void SetOutputName(std::string &field, const std::string &name) {
  if (!name.empty())
    field = name;
}

// Marks the run as aborted but does not stop the parsing, so later bad tokens are reported too.
void ErrorInParameter(const Text &token) {
  ShowErrorBox("Error in parameter " + Quoted(token.view()) + ".");
  state.RunAborted = true;
}

// Folding follows the case setting in force when the token is reached, so /c- affects only the
// definitions after it. The count and the two lists must grow together, because ResetPassState
// walks them by index to make the same definitions again for the second pass.
void DefineFromOption(const Text &token) {
  auto &defines = state.CommandLineDefines;
  if (defines.count == kMaxDefines) {
    state.RunAborted = true;
    return;
  }
  Text name, value;
  if (!DefineParts(state.CaseSensitivity ? token : UpcaseOutsideQuotes(token), name, value)) {
    ErrorInParameter(token);
    return;
  }
  defines.count += 1;
  name.cut(kNameMax);
  value.cut(kLineMax);
  defines.names.push_back(name);
  defines.values.push_back(value);
  DefineText(name, "", value, true);
}

// The file of that name that the run read: the main source, or an include.
const SourceFileRecord *InputNamed(const std::string &output) {
  // The record stays owned by state.SourceFiles, so the pointer is good only until FreeSourceFiles
  // runs.
  for (const auto &r : state.SourceFiles)
    if (platform::sameFile(output, r->FoundName))
      return r.get();
  return nullptr;
}

// Whether an output of that name would overwrite one of the run's inputs:
// the source, the file of /i, or a file that the run has included.
bool NamesAnInput(const std::string &output) {
  if (output.empty())
    return false;
  if (platform::sameFile(output, state.SourceFileName))
    return true;
  // The file of /i is not read before pass one, so when the outputs are opened it has no source
  // record and must be compared by name. It is tried both as given and relative to the source
  // folder.
  const std::string &pre = state.PreIncludeFile;
  if (!pre.empty() && (platform::sameFile(output, pre) || platform::sameFile(output, state.SourceDir + pre)))
    return true;
  return InputNamed(output) != nullptr;
}

// Refuses an output that names an input, with that output's box.
bool OutputAllowed(const std::string &name, const std::string &kind) {
  if (!NamesAnInput(name))
    return true;
  ReportCannotOpen(name, kind);
  return false;
}

struct RunOutput {
  const char *what;
  std::string path;
};

// The files the run writes, by the names they will have (the console is
// none of them).
std::vector<RunOutput> RunOutputs() {
  // The order matters to RefuseCollidingOutputs: of two outputs with one name, the one further
  // down this list is refused. An output counts only if it is wanted and named; hex files count
  // only in absolute mode.
  std::vector<RunOutput> outputs;
  if (state.ErrorFileWanted && !state.ErrorFileName.empty() && !IsConsoleName(state.ErrorFileName))
    outputs.push_back({"error file", state.ErrorFileName});
  if (state.ListFileWanted && !state.ListFileName.empty() && !IsConsoleName(state.ListFileName))
    outputs.push_back({"list file", state.ListFileName});
  if (state.XrefFileWanted && !state.XrefFileName.empty() && !IsConsoleName(state.XrefFileName))
    outputs.push_back({"cross reference file", state.XrefFileName});
  if (!state.ObjectFileName.empty())
    outputs.push_back({"object file", state.ObjectFileName});
  if (state.AbsoluteMode)
    for (const std::string &name : HexFileNames())
      outputs.push_back({"hex file", name});
  return outputs;
}

// Outputs of one file would overwrite each other: each later one is refused
// and the run opens none, so that no file is touched. (One that names an
// input is refused on its own when it is opened.) Outputs that share a
// stream, a device node or a FIFO follow each other there instead.
bool RefuseCollidingOutputs() {
  std::vector<RunOutput> outputs = RunOutputs();
  std::erase_if(outputs,
                [](const RunOutput &out) { return NamesAnInput(out.path) || platform::writtenInPlace(out.path); });
  bool refused = false;
  // Each output is compared with those before it, and the break gives it one box at most. If /e
  // and /l both name out.txt, the list file is reported as overwriting the error file.
  for (std::size_t i = 1; i < outputs.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (platform::sameFileOrPath(outputs[i].path, outputs[j].path)) {
        ShowErrorBox("The " + std::string(outputs[i].what) + " " + Quoted(outputs[i].path) +
                     " would overwrite the " + outputs[j].what + " " + Quoted(outputs[j].path) + ".");
        refused = true;
        break;
      }
    }
  }
  if (refused)
    state.RunAborted = true;
  return refused;
}

// Before any output replaces its file: an open output that names a file the
// run read (an include is known only once it is read) is dropped unwritten,
// and that file stays as it is. Aborts the run when there was one.
void RefuseOutputsOverInputs() {
  // Returns whether the path names a file that was read, and reports and aborts if so; the callers
  // below then drop that output in its own way. FileIndex 0 is the main source, everything else an
  // include.
  auto refused = [](const char *what, const std::string &path) {
    const SourceFileRecord *input = InputNamed(path);
    if (input) {
      ShowErrorBox("The " + std::string(what) + " " + Quoted(path) + " would overwrite the " +
                   (input->FileIndex == 0 ? "source file " : "include file ") + Quoted(input->FoundName) + ".");
      state.RunAborted = true;
    }
    return input != nullptr;
  };
  // The output is discarded before it is reset, because a plain reset also removes an older file
  // of that name, which here is one of the inputs. The stream pointer is cleared with it so that
  // it is not left set without its output.
  if (state.ErrorOutput && refused("error file", state.ErrorOutput->path())) {
    state.ErrorOutput->discard();
    state.ErrorOutput.reset();
    state.ErrorFileOpen = false;
    state.ErrorStream = nullptr;
  }
  if (state.ListingOutput && refused("list file", state.ListingOutput->path())) {
    state.ListingOutput->discard();
    state.ListingOutput.reset();
    state.ListingStream = nullptr;
  }
  if (!state.SymbolXrefFileName.empty() && refused("cross reference file", state.SymbolXrefFileName))
    state.SymbolXrefFileName.clear();
  if (ObjectFileOpen() && refused("object file", state.ObjectFileName))
    DiscardObjectFile();
  // One hex name that hits an input switches the whole format off, so BuildOutputs writes none of
  // the hex files.
  if (state.AbsoluteMode)
    for (const std::string &name : HexFileNames())
      if (refused("hex file", name))
        state.HexDumpFormat = 0;
}

// Runs after all options are read and fills only names that are still empty, so a name from an
// option wins. For src/blink.asm the stem is src/blink and the error file becomes src/blink.err.
void DeriveOutputNames() {
  FileNameParts parts = SplitFileName(state.SourceFileName);
  state.SourceDir = parts.folder;
  state.SourceBase = parts.base;
  if (!parts.extension.empty())
    state.DefaultSourceExt = parts.extension;
  state.SourceExt = UpperCase(Text(parts.extension)).str();
  // These are extensions the run's own files use, so a source such as blink.hex is refused. The
  // comparison uses the upper-case form, which makes it independent of how the name was typed.
  for (const char *refused : {".ERR", ".XRF", ".LST", ".HEX", ".O", ".HXH", ".HXL", ".COD"}) {
    if (state.SourceExt == refused) {
      ShowErrorBox("Illegal source file name " + Quoted(state.SourceFileName) + ".");
      state.RunAborted = true;
      break;
    }
  }
  std::string stem = state.SourceDir + state.SourceBase;
  if (state.ErrorFileWanted && state.ErrorFileName.empty())
    state.ErrorFileName = stem + ".err";
  if (state.XrefFileWanted && state.XrefFileName.empty())
    state.XrefFileName = stem + ".xrf";
  if (state.ListFileWanted && state.ListFileName.empty())
    state.ListFileName = stem + ".lst";
  if (state.ObjectFileName.empty())
    state.ObjectFileName = stem + ".o";
  if (state.HexDumpFormat != 0)
    state.HexFileBase = stem;
}

// The source name is completed and stored first, because the checks below compare outputs with
// state.SourceFileName. Collisions are looked for before the first output is opened; after that
// each output is judged on its own, and a refused one does not stop the others from being opened.
void OpenOutputs() {
  FileNameParts parts = SplitFileName(state.SourceFileName);
  state.DefaultSourceExt = parts.extension.empty() ? ".ASM" : parts.extension;
  if (parts.folder.empty() && parts.base.empty()) {
    state.RunAborted = true;
    return;
  }
  std::string dir = parts.folder.empty() ? CurrentFolder() : parts.folder;
  std::string source;
  if (!parts.extension.empty()) {
    // A name with several points is opened as given.
    source = dir + platform::filePart(state.SourceFileName);
  } else {
    // For a name without an extension .ASM comes first and .asm is taken only if the former is
    // missing and the latter exists. With neither, the .ASM name stays and is the one opened.
    source = dir + parts.base + state.DefaultSourceExt;
    std::string lower = dir + parts.base + ".asm";
    if (!FileExists(source) && FileExists(lower))
      source = lower;
  }
  state.SourceFileName = source;
  SetHexFileName(state.HexFileBase);

  AddMainSource(source);
  state.IncludeStack[0].TextFile.open(source, state.KeptSources);
  if (RefuseCollidingOutputs())
    return;

  // A unique name beside the source: a user's own <base>.cod is never touched.
  if (!OpenCodeFile(state.SourceDir, state.SourceBase)) {
    std::string codeFile = state.SourceDir + state.SourceBase + ".cod";
    ReportError(105, "code file " + Quoted(codeFile));
    ReportCannotOpen(codeFile, "code file");
  }
  // An output switched off after its name was given stays off.
  if (state.ErrorFileWanted && !state.ErrorFileName.empty() && OutputAllowed(state.ErrorFileName, "error file"))
    OpenErrorFile(state.ErrorFileName);
  if (state.XrefFileWanted && !state.XrefFileName.empty() &&
      OutputAllowed(state.XrefFileName, "cross reference file"))
    SetXrefFileName(state.XrefFileName);
  if (state.ListFileWanted && !state.ListFileName.empty()) {
    if (OutputAllowed(state.ListFileName, "list file"))
      OpenListing(state.ListFileName);
  } else {
    state.ListFileWanted = false;
  }
  if (OutputAllowed(state.ObjectFileName, "object file") && OpenObjectFile(state.ObjectFileName))
    AddFileSymbol(state.SourceFileName);
}

// After a run-time error: no half-written output survives, nor an older one of its name.
void AbandonOutputs() {
  // This must come before the resets and deletions below: they remove files by name, and an output
  // that names an include would take that source file with it.
  RefuseOutputsOverInputs();
  for (std::unique_ptr<platform::OutputFile> *out : {&state.ErrorOutput, &state.ListingOutput}) {
    if (!*out)
      continue;
    // Dropped uncommitted: the temporary and an older file of the name go, a
    // stream or a FIFO written in place stays.
    out->reset();
  }
  state.ErrorFileOpen = false;
  state.ErrorStream = nullptr;
  state.ListingStream = nullptr;
  DeleteCodeFile();
  DeleteObjectFile();
}

// The result of -1 makes RunAssembly show the run as an assembler error, and ExitStatus becomes
// the program's exit code. It is called from the catch branches, when AssembleFile has not
// returned a value.
void EndRun(int32_t &result, const std::string &text) {
  ShowErrorBox(text);
  result = -1;
  state.ExitStatus = 1;
  AbandonOutputs();
}

} // namespace

// Never returns: it ends by throwing ProgramExit. That is why the help case in ApplyOption has no
// break and does not run on into the next case.
void ShowUsage() {
  const char *notice = "Part of the Vela toolchain for the Korvan product family.";
  std::string title = std::string("Tamsel") + " " + kVersionString + " ";
  // Pads the title so that the notice ends at column 80. The subtraction is unsigned, so title and
  // notice together must not exceed 80 characters.
  std::size_t room = 80 - title.size() - std::strlen(notice);
  title += std::string(room, ' ') + notice;
  static const char *const kLines[] = {
      "Tamselo sourcename [options]",
      "",
      "Syntax:   Tamselo [[[/|-]options[+|-|argument]] source_file[.asm]]",
      "   (+      Enables option          -      Disables option)",
      "",
      "Options:                                                                Default",
      "",
      "/? or /h   Display help menu                                            none",
      "/a<format> Generate absolute hex file of type format,                   INHX32",
      "           where format is: INHX8S, INHX8M, or INHX32",
      "/c         Enable or disable case sensitivity to symbols                on",
      "/d<define> Defines assembly run time variable (/dvar[=value])",
      "/e<path>   Enable or disable error file                                 on",
      "/l<path>   Enable or disable listing file                               on",
      "/m         Enable or disable macro expansion                            on",
      "/o<path>   Specify path for object files (/oc:\\temp)                    off",
      "/p<procsr> Specify processor type, where procsr like KV309              none",
      "/q         Enable or disable quiet mode (suppresses screen output)      off",
      "/r<radix>  Specify default radix where radix is: hex, dec or oct        hex",
      "/s         Show progress window while assembling                        on",
      "/t<size>   Specify tab size",
      "/w<level>  Specify level of warnings to appear in listing, where        0",
      "           level is: 0 (all), 1 (warnings & errors), or 2 (errors only)",
      "/x<path>   Enable or disable cross reference file                       off",
  };
  std::fflush(stderr);
  std::printf("%s\n", title.c_str());
  for (const char *line : kLines)
    std::printf("%s\n", line);
  std::fflush(stdout);
  throw ProgramExit{0};
}

// The token is a slash or dash, one letter in either case, then the argument from position 3. Each
// case stores its setting only when the argument is good and otherwise leaves ok false, so the box
// is shown in one place at the end. Options apply in the order given, and a later one replaces an
// earlier one.
void ApplyOption(const Text &token) {
  if (token.length() < 2) {
    ErrorInParameter(token);
    return;
  }
  Text arg = token.from(3);
  bool on = false;
  std::string name;
  int32_t number = 0;
  bool ok = true;
  switch (Lower(token[2])) {
  case '?':
  case 'h': ShowUsage();
  case 'a':
    // A code of 0 means the format is unknown. Clearing the base name lets DeriveOutputNames set
    // it from the source name, once that is known.
    if (uint8_t code = HexFormatCode(FormatArgument(arg))) {
      state.HexDumpFormat = code;
      state.HexFormatLocked = true;
      state.HexFileBase.clear();
    } else {
      ok = false;
    }
    break;
  case 'b': ok = arg.empty(); break; // taken in the pre-scan
  case 'c':
    if ((ok = SwitchValue(arg, on)))
      state.CaseSensitivity = on;
    break;
  case 'd': DefineFromOption(token); break;
  case 'e':
    if ((ok = FileValue(arg, on, name))) {
      state.ErrorFileWanted = on;
      SetOutputName(state.ErrorFileName, name);
    }
    break;
  case 'i':
    if ((ok = FileValue(arg, on, name))) {
      state.XrefFileWanted = on;
      SetOutputName(state.PreIncludeFile, name);
    }
    break;
  case 'l':
    if ((ok = FileValue(arg, on, name))) {
      state.ListFileWanted = on;
      SetOutputName(state.ListFileName, name);
    }
    break;
  case 'm':
    if ((ok = SwitchValue(arg, on))) {
      state.ExpandMacros = on;
      state.MacroExpansionLocked = true;
    }
    break;
  case 'o':
    if ((ok = FileValue(arg, on, name))) {
      // The switch is inverted: /o- selects absolute mode, while /o, /o+ or a name turns it off.
      // Hex files and the memory map listing are made only in absolute mode.
      state.AbsoluteMode = !on;
      if (!name.empty())
        state.ObjectFileName = name;
    }
    break;
  case 'p': {
    Text device = WithoutLeadingEquals(arg);
    if ((ok = !device.empty() && SelectDevice(device, kNameMax) == 1)) {
      state.ProcessorLocked = true;
      // The name is kept because the second pass clears the processor family and selects the
      // device again from this text.
      state.CommandLineDefines.processor = device.left(kNameMax);
    }
    break;
  }
  case 'q':
    if ((ok = SwitchValue(arg, on))) {
      state.QuietMode = on;
      state.ShowProgress = !on;
    }
    break;
  case 'r': {
    int radix = RadixCode(arg);
    if ((ok = radix >= 0)) {
      // StartRadix is the value that ResetPassState puts back, so both passes begin with the radix
      // of the option. The report level of /w is kept in the same way.
      state.Radix = state.StartRadix = static_cast<uint8_t>(radix);
      state.RadixLocked = true;
    }
    break;
  }
  case 's':
    if ((ok = SwitchValue(arg, on))) {
      state.ShowProgress = on;
      state.QuietMode = true;
    }
    break;
  case 't':
    if ((ok = DecimalOption(arg, number) && number > 0))
      state.TabWidth = number;
    break;
  case 'w':
    if ((ok = DecimalOption(arg, number) && number <= 2)) {
      state.ReportLevel = state.StartReportLevel = static_cast<uint8_t>(number);
      state.ReportLevelLocked = true;
    }
    break;
  case 'x':
    if ((ok = FileValue(arg, on, name))) {
      state.XrefFileWanted = on;
      SetOutputName(state.XrefFileName, name);
    }
    break;
  case 'y':
    if ((ok = SwitchValue(arg, on))) {
      // ExtendedMode has three values: 0 not given, 1 on, 2 off. Only a change between 1 and 2 is
      // a conflict: /y+ /y- ends with 2 and the warning, /y+ /y+ gives none.
      uint8_t mode = on ? 1 : 2;
      if (state.ExtendedMode != 0 && state.ExtendedMode != mode)
        state.ExtendedModeConflict = true;
      state.ExtendedMode = mode;
    }
    break;
  default: ok = false;
  }
  if (!ok)
    ErrorInParameter(token);
}

// Reads the tokens twice, then completes the names and opens the files. A source name passed in by
// the caller takes the place of one in the text, so a file name among the tokens is then an error,
// as is a second file name otherwise.
void ParseOptions(const Text &optionText, const std::string &sourceName) {
  state.SourceFileName.clear();
  state.PreIncludeFile.clear();
  std::vector<Text> tokens = OptionTokens(optionText);
  // The first token is dropped unread, so the text must begin with a word that is no option: from
  // "/l x.asm" the /l would be lost.
  if (!tokens.empty())
    tokens.erase(tokens.begin());
  std::string path;
  // This first walk handles what must not depend on position: /? is answered before any option is
  // applied, and /b is in force for every option even if it stands last.
  for (const Text &token : tokens) {
    if (IsEnvToken(token) || !LooksLikeOption(token) || IsPathToken(token, path))
      continue;
    if (token.length() == 1)
      ErrorInParameter(token);
    else if (token[2] == '?')
      ShowUsage();
    else if (Lower(token[2]) == 'b')
      state.UseDeviceLibrary = true;
  }
  state.SourceFileName = sourceName;
  for (const Text &token : tokens) {
    if (IsEnvToken(token))
      continue;
    bool isPath = IsPathToken(token, path);
    if (LooksLikeOption(token) && !isPath) {
      ApplyOption(token);
    } else if (state.SourceFileName.empty()) {
      state.SourceFileName = isPath ? path : token.str();
    } else {
      ErrorInParameter(token);
    }
  }
  // Waits until all tokens are read, since any /o among them can still change the mode, and must
  // come before OpenOutputs opens the object file.
  if (state.AbsoluteMode)
    MarkObjectAbsolute();
  // OptionTokens leaves the quotes in the token, so a quoted source name loses them here, before
  // it is split into folder, base and extension.
  std::string &source = state.SourceFileName;
  if (!source.empty() && source.front() == '"')
    source.erase(0, 1);
  if (!source.empty() && source.back() == '"')
    source.pop_back();
  if (!state.QuietMode || state.ShowProgress)
    ui().progressClear();
  if (state.ExtendedModeConflict)
    ShowWarningBox(state.ExtendedMode == 1
                       ? "Warning: extended mode is in effect -- previous setting overriden"
                       : "Warning: extended mode is not in effect -- previous setting overriden");
  if (state.ExtendedMode == 1 && state.ProcessorLocked && !state.ExtendedModeCapable) {
    ShowErrorBox("Error: extended mode not available for this device");
    state.RunAborted = true;
    state.ExtendedMode = 0;
  }
  // Without a source there are no names to derive. OpenOutputs then finds neither folder nor base
  // and aborts the run, so the passes do nothing.
  if (!source.empty())
    DeriveOutputNames();
  else
    ShowErrorBox("Parameter Error.  No source file specified.");
  OpenOutputs();
  // Comes after OpenOutputs, which may have added the folder and the extension to the name.
  SetSourceName(state.SourceFileName);
}

// Puts both passes at the same starting point, so that the second meets the source under the same
// conditions as the first. FirstPass must be set before the call, because it decides what is kept
// below. State that changes while lines are read and must not carry over into the second pass
// belongs here.
void ResetPassState() {
  state.LocationCounter = 0;
  state.MaxRam = state.MaxRom = -1;
  state.CurrentSection = 0;
  state.CurrentSectionName.clear();
  state.CurrentSectionFlags = 0;
  state.SavedSection = 0;
  state.DataBytePending = false;
  state.IdLocationsGiven = false;
  ConfigPassStart();
  state.InMacroDefinition = false;
  state.WhileCollecting = false;
  state.SourceEnded = false;
  state.EndSeen = false;
  state.ErrorCount = 0;
  state.IfDepth = 0;
  state.MacroLevel = 0;
  state.WhileLevel = 0;
  state.SourceLinesRead = 0;
  state.SourceLinesStopped = false;
  state.BlockStack.clear();
  state.InCblock = false;
  state.CblockFresh = true;
  state.MacroDefinitionEnded = false;
  state.MacroBeingDefined = nullptr;
  state.IncludeLevel = 0;
  state.FileCounter = 0;
  state.LineNumber = 0;
  state.LineAddress = 0;
  state.ListingOn = state.ListFileWanted;
  state.LinesPerPage = 59;
  state.PageWidth = 132;
  state.WrapLines = true;
  state.MacroInstanceCounter = 0;
  state.MacroInstance.fill(0);
  state.MessagesReported = state.MessagesSuppressed = 0;
  state.WarningsReported = state.WarningsSuppressed = 0;
  state.Radix = state.StartRadix;
  state.ReportLevel = state.StartReportLevel;
  state.TitleText.clear();
  state.SubtitleText.clear();
  state.FixedFormat = true;
  state.ConfigRunOpen = state.ConfigRunBroken = false;
  state.IdlocsRunOpen = state.IdlocsRunBroken = false;

  // Include files left open by an END are closed; the main file is read again.
  for (int slot = 1; slot < kIncludeSlots; ++slot)
    state.IncludeStack[static_cast<std::size_t>(slot)].TextFile.close();
  OpenSource &main = PlaceInclusion(0, 0);
  main.TextFile.open(state.SourceFiles.front()->FoundName, state.KeptSources);
  state.FilesReadInPass.clear();
  state.FilesReadInPass.insert(main.TextFile.identity());

  // Pass one keeps the device and the definitions that the options have just set up. Pass two
  // throws away what pass one added and then rebuilds both from CommandLineDefines; the
  // definitions must follow FreeMacrosAndDefines, or they would be freed again.
  if (state.FirstPass) {
    if (!state.ProcessorLocked)
      state.ProcessorFamily = 0;
  } else {
    FreeMacrosAndDefines();
    RemovePassSymbols();
    state.ProcessorFamily = 0;
    if (!state.CommandLineDefines.processor.empty())
      SelectDevice(state.CommandLineDefines.processor, kNameMax);
    for (int i = 0; i < state.CommandLineDefines.count; ++i)
      DefineText(state.CommandLineDefines.names[i], "", state.CommandLineDefines.values[i], true);
    OpenLineFile();
  }
  if (!state.MacroExpansionLocked)
    state.ExpandMacros = true;
  EnableAllMessages();
}

void AssembleLines() {
  Text fullLine, codePart;
  if (!state.PreIncludeFile.empty()) {
    // The file of /i is brought in as if the source began with an include line. The leading blank
    // keeps the word out of the label column. The first real source line is read only after this
    // one has been processed.
    fullLine = Text(" include \"") + state.PreIncludeFile + "\"";
    fullLine.cut(kLineMax);
    codePart = fullLine;
  } else {
    ReadSourceLine(fullLine, codePart);
  }
  // The conditions are tested between reading and processing, so the line read after the one that
  // set EndSeen is not assembled.
  while (!state.RunAborted && !state.SourceEnded && !state.EndSeen) {
    ProcessLine(fullLine, codePart);
    ui().pumpEvents();
    ReadSourceLine(fullLine, codePart);
  }
}

void PassOne() {
  if (state.RunAborted)
    return;
  ui().progressOperation("Building symbol table...");
  state.FirstPass = true;
  ResetPassState();
  AssembleLines();
  // The line counter of the main file is saved now, since the second pass starts that file afresh.
  state.Inclusions.front().TotalLines = state.IncludeStack[0].LineCounter;
}

void PassTwo() {
  if (state.RunAborted)
    return;
  ui().progressOperation("Assembling...");
  state.FirstPass = false;
  ResetPassState();
  NewPage(0);
  AssembleLines();
  // A missing END is reported in this pass only, so it appears once. If a macro definition is
  // still open at that point, the missing ENDM is named first.
  if (!state.EndSeen) {
    if (state.InMacroDefinition)
      ReportError(129, "ENDM");
    ReportError(129, "END");
  }
}

void BuildOutputs() {
  // Must run before RunAborted is read, because it can set it: an output that names an include
  // then sends the run down the aborted branch.
  RefuseOutputsOverInputs();
  bool aborted = state.RunAborted;
  int64_t lines = 0;
  if (aborted) {
    state.ExitStatus = 1;
    CloseCodeFile();
    // Outputs opened before the abort stay as they are: empty.
    CloseErrorFile();
    CloseListing();
  } else {
    if (state.ProcessorFamily == 0)
      ReportError(131);
    ui().progressOperation("Building files...");
    FlushCodeCache();
    // The order below counts: the cross reference is written before the local symbols are removed,
    // the listing uses the symbol table before it is freed, and the line total is taken before the
    // source records go, since the progress counters need it at the end.
    WriteXrefFile();
    RemoveLocalSymbols();
    lines = TotalSourceLines();
    WriteMemoryMap();
    WriteDirectory();
    LinkDirectories();
    if (state.ListFileWanted) {
      state.ListingOn = true;
      state.PageWidth = 132;
      ListSymbolTable();
      if (state.AbsoluteMode)
        ListMemoryMap();
      ListSummary();
    }
    // The first directory is loaded again so that the symbol, message, name and line tables can be
    // entered, and the WriteDirectory after them stores the result.
    ReadDirectory(0);
    SetExtendedFlag();
    WriteCodShortSymbols();
    WriteCodLongSymbols();
    WriteDebugMessages();
    WriteSourceNames();
    WriteLineTable();
    WriteDirectory();
    CloseErrorFile();
    CloseListing();
    // The code file is closed before the object file is built and deleted only at the end of the
    // method, on the aborted path as well, so it does not outlive the run.
    CloseCodeFile();
    BuildObjectFile();
    FreeMacrosAndDefines();
    FreeSymbolTable();
    FreeSourceFiles();
    if (state.ErrorCount > 0) {
      state.ExitStatus = 1;
    } else {
      state.FirstPass = true;
      // Hex files are written only after a run with no errors, in absolute mode and with a format
      // still set. A failure here sets the exit status, so the object file is deleted below as
      // well.
      if (state.HexDumpFormat != 0 && state.AbsoluteMode && !WriteHexFiles())
        state.ExitStatus = 1;
    }
  }
  DeleteCodeFile();
  if (!aborted)
    ui().progressCounters({state.ErrorCount, state.WarningsReported, state.WarningsSuppressed,
                           state.MessagesReported, state.MessagesSuppressed, static_cast<int>(lines)});
  if (state.ExitStatus == 1)
    DeleteObjectFile();
}

int32_t AssembleFile(const Text &optionText, const std::string &sourceName) {
  ParseOptions(optionText, sourceName);
  state.ConfigDefaultsPending1 = true;
  PassOne();
  state.ConfigDefaultsPending2 = true;
  PassTwo();
  BuildOutputs();
  if (state.UseDeviceLibrary)
    FreeDeviceLibrary();
  // An aborted run is told apart by its sign, and adding one keeps it negative even without
  // errors: 0 becomes -1 and 3 becomes -4.
  if (state.RunAborted)
    state.ErrorCount = -(state.ErrorCount + 1);
  return state.ErrorCount;
}

void RunAssembly(const Text &optionText, const std::string &sourceName) {
  state.UserCancelled = false;
  int32_t result = 0;
  // The handlers go from special to general: bad_alloc derives from std::exception and would
  // otherwise end as "Unknown Error". An error's own text is preferred to the one for its code.
  try {
    result = AssembleFile(optionText, sourceName);
  } catch (const RunError &e) {
    EndRun(result, e.text.empty() ? RunErrorText(e.code) : e.text);
  } catch (const std::bad_alloc &) {
    EndRun(result, RunErrorText(203));
  } catch (const std::exception &) {
    EndRun(result, "Unknown Error");
  }
  // A run that stopped on a run-time error releases the device library too.
  FreeDeviceLibrary();
  if (state.ShowProgress)
    ui().progressGauge(100);
  if (state.ShowProgress && !state.QuietMode)
    ui().progressFinished();
  if (state.ShowProgress) {
    // Cancelling is tested first, since a cancelled run would otherwise be shown by its result.
    // After that a negative result means an aborted run, a positive one is the error count, and 0
    // is success.
    if (state.UserCancelled)
      ui().progressOutcome("User Abort.", GaugeColour::Red);
    else if (result < 0)
      ui().progressOutcome("Assembler Error.", GaugeColour::Red);
    else if (result > 0)
      ui().progressOutcome("Errors Found.", GaugeColour::Red);
    else
      ui().progressOutcome("Assembly Successful.", GaugeColour::Lime);
  }
  if (state.QuietMode)
    ui().quietWait();
}

// Only hands back the status and ends nothing itself. In this code it is set to 1 by an abort, by
// counted errors, by a failed hex file or by a run-time error.
int ExitProgram() { return state.ExitStatus; }

} // namespace tamselo

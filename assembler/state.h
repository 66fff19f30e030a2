// The assembler state: every process-wide variable of the assembler with its
// start value. Every part reads and writes it directly; ResetAssemblerState
// puts it back to its start values, so tests and the fuzz target can run
// several assemblies in one process.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assembler/name_table.h"
#include "assembler/source_reader.h"
#include "assembler/text.h"

namespace platform {
class OutputFile;
}

namespace tamselo {

// Symbol kinds, numbered as the COD symbol types.
enum SymbolKind : uint8_t {
  kAddress = 46,
  kConstant = 47,
  kMacroS = 62, // #define with parameters
  kMacroA = 63, // MACRO
  kMacroC = 64, // #define without parameters
  kLocal = 137,
  kUnknown = 138,
  kVarlabel = 139,
  kExtern = 140,
  kGlobal = 141,
  kSegment = 142,
};

// Kinds of BlockStack entries.
enum BlockKind : uint8_t { kBlockInclude = 0, kBlockMacro = 1, kBlockWhile = 2, kBlockIf = 3 };

struct ReferenceRecord {
  uint8_t file;
  char mark; // '*' definition, '.' use
  int32_t line;
};

// One section of the object file, kept from its creation in pass 1 to the
// output step. Addresses are in the assembler's address units.
struct ObjectSection {
  int32_t id = 0; // creation order over the run, from 1
  std::string name;
  bool pack = false;
  int32_t start = 0; // s_paddr and s_vaddr
  uint32_t size = 0;
  uint32_t flags = 0;
  uint32_t contentPos = 0, relocationPos = 0, linePos = 0; // positions in the work files
  uint16_t relocationCount = 0, lineCount = 0;
  int32_t symbolIndex = 0;
};

// The Ostra byte collector of __IDLOCS (and of __CONFIG): bytes pair into
// words, first byte low.
struct ByteCollector {
  std::array<uint8_t, 16> bytes{};
  std::array<bool, 16> pending{};
  std::array<bool, 16> emitted{};
  int pendingCount = 0;
  bool sectionOpen = false; // object mode: the group's ".idlocs" section
  int lastIndex = -1;       // object mode: index of the byte whose word was emitted last
  struct Slot {
    uint32_t address = 0;
    uint16_t word = 0;
    bool present = false;
  };
  std::array<Slot, 8> words{};
  int wordCount = 0;
};

struct SymbolRecord {
  uint8_t kind = kUnknown;
  int32_t value = 0;
  int32_t section = 0;
  int32_t objectIndex = 0;
  uint32_t id = 0; // identifies the record for reference de-duplication
  std::size_t place = 0; // index in the store
  std::vector<ReferenceRecord> references;
};

using SymbolEntry = NameTable<SymbolRecord>::Entry;

using SymbolTable = NameTable<SymbolRecord>;

// One source file of the run: the main file (index 0) and each distinct file
// included, numbered in the order first included. Every reader of line
// records takes the index and the name from here.
struct SourceFileRecord {
  int16_t FileIndex = 0;
  std::string Name;      // the full name, upper-cased
  std::string FoundName; // the name as found on disk: distinct files differ in it
  int32_t FirstInclusion = -1; // index in Inclusions
};

// One inclusion of a file (the main file's reading is the first). Pass 1
// makes them, pass 2 takes them again in the same order: the inclusion's
// entry in the object's symbol table, and its lines when its end was last
// reached (the progress gauge divides by them).
struct SourceInclusion {
  SourceFileRecord *file = nullptr;
  int32_t ObjectSymbolIndex = 0;
  int32_t TotalLines = 0;
};

// A file being read: one slot of the include stack. Line counters are 32-bit
// so that every file numbers its lines right; only 16-bit fields of the
// formats take the low bits.
struct OpenSource {
  SourceFileRecord *file = nullptr;
  int32_t inclusion = 0; // index in Inclusions
  SourceReader TextFile;
  int32_t LineCounter = 0;
  bool readAgain = false; // the pass read the file before: its lines count toward the limit
};

// A captured WHILE block, replayed by the line reader.
struct WhileRecord {
  Text condition;
  std::vector<Text> body;
  Text endwLine;
  int32_t whileLine = 0;  // line number of the WHILE line
  int32_t iterations = 0;
  int replay = -1;        // index of the next stored line, -1 at the start of an iteration
  int32_t lineIndex = 0;
  uint8_t fileIndex = 0;
  bool endwDelivered = false; // the ENDW line has been handed out
  bool bodyBroken = false;    // an iteration left a block open, reported
};

// A text definition (#define or /d).
struct TextDefinitionRecord {
  Text name;
  std::vector<Text> parameters; // empty without parameters
  Text text;
};

// A stored line of a macro body: the full source line, comment included, is
// a piece of MacroText.
struct MacroBodyLine {
  std::size_t start = 0;
  int32_t lineNumber = 0;
  uint8_t length = 0;
};

// A macro; its name is its key in Macros. A definition's lines are stored
// while no other is open, so its body is one run of MacroLines.
struct MacroRecord {
  int32_t fileIndex = 0;
  int32_t objectSymbol = 0;
  std::vector<std::string> parameters;
  std::vector<Text> arguments; // bound by the current call; empty outside one
  std::size_t firstLine = 0, lineCount = 0;
};

struct MacroStackEntry {
  MacroRecord *macro = nullptr;
  std::size_t next = 0; // the next body line
};

constexpr int kErrorEntries = 81;   // 101-181
constexpr int kWarningEntries = 33; // 201-233
constexpr int kMessageEntries = 19; // 301-319
constexpr int kMaxDefines = 200;
constexpr int kIncludeSlots = 6;
// Source files a run can number: line records hold the index in one byte.
constexpr int kMaxSourceFiles = 256;
constexpr int kMaxIfDepth = 16;
constexpr int kMaxWhileLevel = 8;
constexpr int kMaxMacroLevel = 16;
// Lines that one pass may read again: from macro bodies, WHILE replays and
// files it has read before. Each kind has its own caps, but calls in macro
// bodies, nested loops and files that include themselves multiply them: a
// small source could read without end. The lines of files read once are the
// program itself and never count. As many lines as a program that fills the
// largest program memory (a million words), one instruction a line.
constexpr int64_t kSourceLineLimit = 1048576;

struct AsmState {
  AsmState();
  ~AsmState();
  AsmState(AsmState &&) noexcept;
  AsmState &operator=(AsmState &&) noexcept;

  // Run control.
  bool FirstPass = true;
  bool RunAborted = false;
  bool UserCancelled = false;
  bool EndSeen = false;
  bool SourceEnded = false;
  int32_t ErrorCount = 0;
  int32_t WarningsReported = 0, WarningsSuppressed = 0;
  int32_t MessagesReported = 0, MessagesSuppressed = 0;
  int32_t ExitStatus = 0;
  bool CommandLineMode = false;
  bool ConfigDefaultsPending1 = false, ConfigDefaultsPending2 = false;

  // Options.
  bool AbsoluteMode = true;
  bool CaseSensitivity = true;
  bool ExpandMacros = true;
  bool MacroExpansionLocked = false;
  uint8_t Radix = 1; // 0 decimal, 1 hexadecimal, 2 octal
  uint8_t StartRadix = 1;
  bool RadixLocked = false;
  uint8_t ReportLevel = 0;
  uint8_t StartReportLevel = 0;
  bool ReportLevelLocked = false;
  int32_t TabWidth = 8;
  bool ErrorFileWanted = true;
  bool ListFileWanted = true;
  bool XrefFileWanted = false;
  bool HexFormatLocked = false;
  bool UseDeviceLibrary = false;
  bool ProcessorLocked = false;
  bool QuietMode = false;
  bool ShowProgress = true;
  uint8_t ExtendedMode = 0; // 0 not requested, 1 on, 2 off
  bool ExtendedModeConflict = false;
  uint8_t HexDumpFormat = 1; // INHX32

  // File names. Paths are kept whole: a cut path would name another file.
  std::string SourceFileName, SourceDir, SourceBase, SourceExt;
  std::string DefaultSourceExt = ".ASM";
  std::string ErrorFileName, ListFileName, XrefFileName, ObjectFileName, HexFileBase;
  std::string PreIncludeFile;

  struct {
    int32_t count = 0;
    Text processor;
    std::vector<Text> names, values;
  } CommandLineDefines;

  // Program position and the device facts the spine reads.
  uint8_t ProcessorFamily = 0;
  uint8_t AddressUnit = 1;
  uint32_t LocationCounter = 0;
  int32_t AccessBankLimit = 0x7F;
  int32_t AccessBankHighStart = 0xF80;
  bool ExtendedModeCapable = false;
  uint8_t TableFamily = 0; // the family whose instruction tables are current

  // Memory maps: program bytes stored in the current 64K page, valid data
  // addresses (meaningful while MaxRam is set), and bad program ranges.
  std::bitset<65536> UsedMap;
  // The run of overwritten addresses that the current line continues: a run
  // reports the bytes of its first word only (RES 65536 would report every
  // byte of the program memory).
  bool OverlapRunOpen = false;
  uint32_t OverlapRunNext = 0;
  uint32_t OverlapRunBytes = 0;
  uint32_t UsedMapPage = 0;
  std::bitset<4096> RamMap;
  int32_t MaxRam = -1, MaxRom = -1;
  std::vector<std::pair<int32_t, int32_t>> BadRomRanges; // newest first

  // The selected device.
  Text ProcessorName;
  uint32_t MaxProgramAddress = 0, DeviceMaxProgramAddress = 0;
  int32_t BankLimit = 0;
  int32_t BankCount = 0;
  uint32_t EepromStart = 0, EepromSize = 0;
  uint8_t ProgramWordWidth = 0;
  bool ConfigAddressForm = false;
  bool ConfigByDirectiveOnly = false;
  bool GenericOstraDevice = false;
  bool LfsrErratumDevice = false;
  void *DeviceLibraryHandle = nullptr;
  bool DataFileMissingReported = false; // the line is printed once a run

  // Directives.
  int32_t CblockCounter = 0;
  bool CblockFresh = true;
  Text SourceTitle;
  bool ExtendedOverrideSeen = false; // LIST PE= met extended mode switched off
  bool ExtendedCheckSeen = false;    // LIST P= found extended mode on

  // Macros and text definitions, by name as written. Every word of a line
  // is looked up, so by hash, with lookups by a view of the name; a source
  // may hold thousands of macros, which a compact index keeps in the caches.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, TextDefinitionRecord, NameHash, std::equal_to<>> TextDefinitions;
  NameTable<MacroRecord> Macros;
  // The stored lines of every macro body of the pass, and their characters.
  std::vector<MacroBodyLine> MacroLines;
  std::string MacroText;
  std::array<MacroStackEntry, kMaxMacroLevel + 1> MacroStack{};
  MacroRecord *MacroBeingDefined = nullptr;
  bool MacroDefinitionEnded = false;

  // Expressions and the operand state of the encoders.
  bool OperandRelocatable = false;
  int RelocationType = 0;
  bool SectionNameMode = false;
  bool FillActive = false;             // a FILL directive is being performed
  bool PackingDataDirective = false;   // a data directive packs two bytes into a word
  bool PackedByteRelocatable = false;  // the byte packed before the current one was relocatable

  // Sections: the records in creation order (id = index + 1), the current
  // one (id, name and the flags of the section opened last) and the saved one.
  std::vector<ObjectSection> SectionList;
  int32_t CurrentSection = 0; // id, 0 when none
  std::string CurrentSectionName;
  uint32_t CurrentSectionFlags = 0;
  int32_t SavedSection = 0;
  uint16_t OverlaySize = 0;
  bool ForceSectionCreation = false;
  bool ConfigPlacement = false; // END places the configuration words: no wrap check
  int32_t OrgSectionCounter = 0;
  int32_t ObjectSymbolCount = 0;

  // Data directives: the byte waiting for its partner in a word, and the
  // address of the data byte being packed in a code section.
  bool DataBytePending = false;
  uint8_t PendingDataByte = 0;
  bool DataListActive = false;
  int32_t DataByteAddress = 0;
  // ID locations: four nibbles on the word-addressed families, the byte
  // collector on Ostra.
  std::array<uint8_t, 4> IdNibbles{};
  bool IdLocationsGiven = false;
  ByteCollector IdCollector;

  // Messages.
  std::array<bool, kErrorEntries + 1> ErrorEnabled;
  std::array<bool, kWarningEntries + 1> WarningEnabled;
  std::array<bool, kMessageEntries + 1> MessageEnabled;
  bool ErrorFileOpen = false;
  std::FILE *ErrorStream = nullptr;
  std::unique_ptr<platform::OutputFile> ErrorOutput;

  // Listing.
  std::FILE *ListingStream = nullptr; // null: no listing file (none wanted, or CON)
  bool ListingToConsole = false;      // named CON: no file, and no progress per line
  std::unique_ptr<platform::OutputFile> ListingOutput;
  bool ListingOn = true;
  int LinesPerPage = 59; // 0 means no paging
  int32_t PageWidth = 132; // 0 means no limit
  bool WrapLines = true;
  int32_t PageLineCount = 0;
  int32_t PageNumber = 0;
  Text ColumnHeading1 = "LOC  OBJECT CODE     LINE SOURCE TEXT";
  Text ColumnHeading2 = "  VALUE";
  Text TitleText, SubtitleText;
  Text ListingValueField;
  bool MemoryMapListed = true;
  bool SymbolTableListed = true;
  bool ListMacroCallLine = false; // this line, outside any macro, starts an expansion
  bool ListExitmLine = false;     // this line is an EXITM
  std::tm RunTime{}; // the run's date and time, taken at program start
  std::string ListingHeaderHead; // a page header up to its page number, once the listing has one

  // Source reading.
  std::vector<std::unique_ptr<SourceFileRecord>> SourceFiles; // by FileIndex
  std::unordered_map<std::string, SourceFileRecord *> SourceFilesByName; // by FoundName
  std::vector<SourceInclusion> Inclusions; // pass 1's order
  std::array<OpenSource, kIncludeSlots> IncludeStack{};
  KeptInputs KeptSources;               // sources that are no regular files, read once
  std::set<FileIdentity> FilesReadInPass; // files the pass has opened, the main file first
  int IncludeLevel = 0;
  int FileCounter = 0;
  std::vector<uint8_t> BlockStack;
  int MacroLevel = 0;
  int WhileLevel = 0;
  int IfDepth = 0;
  std::array<bool, kMaxIfDepth + 1> IfConditions{};
  std::array<bool, kMaxIfDepth + 1> IfInThenPart{};
  std::array<WhileRecord, kMaxWhileLevel + 1> WhileBlocks;
  // Lines of the pass read again (macro bodies, WHILE replays, files read
  // before); past the limit every expansion, loop and file read again ends
  // at its next line, for the rest of the pass.
  int64_t SourceLinesRead = 0;
  int64_t SourceLineLimit = kSourceLineLimit;
  bool SourceLinesStopped = false;
  int32_t MacroInstanceCounter = 0;
  std::array<int32_t, kMaxMacroLevel + 1> MacroInstance{};
  int32_t LineNumber = 0;
  int32_t LineAddress = 0;
  uint8_t LineFileIndex = 0;
  uint8_t LineFlags = 0x10;
  int32_t LineObjectSymbol = 0;
  bool LineFromMacro = false; // the current line was replayed from a macro body
  bool FixedFormat = true;
  bool InMacroDefinition = false;
  bool InCblock = false;
  bool WhileCollecting = false;
  bool ConfigRunOpen = false, ConfigRunBroken = false;
  bool IdlocsRunOpen = false, IdlocsRunBroken = false;

  // Symbol table: the records, unordered (a program defines a symbol every
  // few lines), with their index by name for the lookups of each line. The
  // tables the run writes take the records in byte order of the names,
  // sorted once they are asked for.
  SymbolTable Symbols;
  std::vector<const SymbolEntry *> SymbolOrder;
  bool SymbolOrderValid = false;
  // Names in the table of the form of a macro-local name ("_" and a digit):
  // without any, the scoped lookups need not try the local forms.
  int32_t LocalFormSymbols = 0;
  std::string SymbolXrefFileName;             // empty: no references are recorded
  uint32_t NextSymbolId = 1;
  struct RefKey {
    uint32_t id;
    uint8_t file;
    int32_t line;
    bool operator==(const RefKey &o) const { return id == o.id && file == o.file && line == o.line; }
  };
  struct RefKeyHash {
    std::size_t operator()(const RefKey &k) const {
      return (static_cast<std::size_t>(k.id) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::size_t>(k.line) << 8) ^ k.file;
    }
  };
  std::unordered_set<RefKey, RefKeyHash> RecordedReferences;
};

extern AsmState state;

// Back to the start values of program start (the run's date and time taken anew).
void ResetAssemblerState();

} // namespace tamselo

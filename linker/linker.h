// The whole state of one link. The command-line and script readers hand over
// what they read through the ParserClient operations; Linker::run then calls
// the phases in their fixed order, each filling and reading these members.
#pragma once

#include "linker/linear_memory.h"
#include "linker/list_index.h"
#include "linker/memory.h"
#include "linker/name_table.h"
#include "linker/object_bytes.h"
#include "linker/pair_less.h"
#include "linker/parser_client.h"
#include "linker/pieces.h"
#include "linker/section_desc.h"
#include "linker/stack_desc.h"

#include "objfile/archive.h"
#include "objfile/coff.h"
#include "objfile/support.h"

#include "platform/cleanup.h"
#include "platform/output_file.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Linker : public ParserClient {
public:
  Linker();
  ~Linker();
  Linker(const Linker &) = delete;
  Linker &operator=(const Linker &) = delete;

  // ParserClient.
  bool AddMinHeapSize(uint32_t size, std::string &message) override;
  bool AddMapFile(const std::string &file, std::string &message) override;
  bool AddOutputFile(const std::string &file, std::string &message) override;
  bool AddObjectFile(const std::string &file, std::string &message) override;
  bool AddLibraryFile(const std::string &file, std::string &message) override;
  bool AddCodePage(const Memory &region, std::string &message) override;
  bool AddLinearBank(const LinearMemory &region, std::string &message) override;
  bool AddDataBank(const Memory &region, std::string &message) override;
  bool AddShareBank(const Memory &region, std::string &message) override;
  bool AddAccessBank(const Memory &region, std::string &message) override;
  bool AddSectionDesc(const SectionDesc &desc, std::string &message) override;
  bool AddStackDesc(const StackDesc &desc, std::string &message) override;
  bool AddLibPath(const std::string &dir, std::string &message) override;
  bool AddStrip(bool flag, std::string &message) override;
  void SymbolToBeAddedToSymbolTable(const std::string &name, int32_t value) override;
  void AddModInitVariable(const std::string &name, int32_t value) override;
  void AddStripSection(const std::string &name) override;

  // The first element of the list named `name`; `pos` is left on it, or at the end.
  bool hasName(std::list<Memory> &list, std::list<Memory>::iterator &pos, const std::string &name);
  bool hasName(std::list<LinearMemory> &list, std::list<LinearMemory>::iterator &pos,
               const std::string &name);
  bool hasName(std::list<SectionDesc> &list, std::list<SectionDesc>::iterator &pos,
               const std::string &name);
  bool verifyUnique(const Memory &region, bool shared, std::string &message);
  bool overlapsAny(const Memory &region, const std::list<Memory> &list, std::string &message);
  bool verifyCodeNonoverlap(const Memory &region, std::string &message);
  bool verifyDataNonoverlap(const Memory &region, std::string &message);
  bool sectionTobeStripped(const std::string &section) const;

  // The link: the phase table (run.cpp).
  bool run(std::string &message);
  unsigned long calcProgMemSize() const;
  unsigned bytesPerLocation(MemType type) const;

  // Phases of the allocation and the back end, in the order run calls them.
  bool buildCoffs(std::string &message);
  bool buildLibs(std::string &message);
  bool importLibraryMembers(std::string &message);
  bool verifyProcessor(std::string &message);
  bool verifyConfigurationSettings(std::string &message);
  bool buildSectionAttribs(std::string &message);
  bool verifySectionDesc(std::string &message);
  void eraseZeroLengthSections();
  void ModifyInitializedVariables();
  void mergeStringTbls();
  bool buildExtSymDef(std::string &message);
  bool buildExtRefDef(std::string &message);
  bool actRecScnExists();
  void buildCallGraph();
  void buildInterferenceGraph();
  void buildScnActivationRecordMap();
  bool mapSections(std::string &message);
  // Extended-mode code reaches access locations below 0x60 as stack-frame
  // slots: a link of such code refuses access data placed there.
  bool verifyExtendedAccess(std::string &message);
  // The partial map. After a successful placement (`linkGoesOn`) a map
  // written in place (a stream) holds it back, since the full map cannot
  // replace it there: it is written only when the link then fails.
  void writeErrorMapFile(bool linkGoesOn = false);
  void writeHeldErrorMap();
  bool loadSections(std::string &message);
  // The k-th object's pieces as loadSections recorded them, or, when it did
  // not, each found anew into `found` (one per section, in number order).
  const Piece *piecesOf(std::size_t k, const Coff &coff, std::vector<Piece> &found) const;
  bool buildInitTable(std::string &message);
  bool relocateSymbols(std::string &message);
  // Code reaches a multi-byte variable in one bank: once the symbols have
  // their addresses, the link refuses one that lies across a bank boundary.
  bool verifyBankCrossings(std::string &message);
  bool relocateLineInfo(std::string &message);
  bool resolveExternals(std::string &message);
  bool verifyRelocations(std::string &message);
  bool patchSections(std::string &message);
  bool InsertSymbolsForStkAnalysis(std::string &message);
  bool sortStkAnalysisList(std::string &message);
  bool printStkReportFile(std::string &message);
  bool buildOutputScnNum(std::string &message);
  bool buildOutputSymbolTbl(std::string &message);
  bool buildOutputRawData(std::string &message);
  bool buildOutputLineInfo(std::string &message);
  bool addInitScnNames(std::string &message);
  bool buildOutputScnHdrs(std::string &message);
  bool buildOutputHdrs(std::string &message);
  void buildOutputHoles();
  void layOutOutput();
  bool verifyOutput();
  bool writeOutput();
  bool writeMapFile(std::string &message);

  // The outputs of the link (output_object.cpp): an output that may not be
  // written is refused before any work, and once the inputs are found none
  // of them may be an output. From then on a failed link removes an older
  // output object and map file, unless this run wrote the map.
  bool checkOutputsWritable(std::string &message) const;
  bool refuseOutputOverInput(std::string &message);
  std::vector<std::string> cScriptFiles; // every script read, from the parser
  // What the parser read of each object file, in cObjectFile's order.
  ObjectsRead cObjectsRead;
  platform::RemoveGuard cStaleOutput, cStaleMap;
  platform::OutputFile cMap; // a map written in place stays open for the next
  bool cMapFailed = false; // a map write failed: reported once, the link fails
  std::string cHeldErrorMap; // the partial map a stream gets if the link fails

  // Allocation helpers (call_graph.cpp, placement.cpp, init_table.cpp).
  struct Func {
    syment *fcnSymbol = nullptr;
    std::string fcnName;
    bool hasActRec = false;
    uint32_t interruptClass = 0;
  };
  using ScnSizeSet = std::multiset<std::pair<std::string, uint32_t>, pair_less>;
  void propagateInterruptCalls(std::set<syment *> &visited,
                               std::map<syment *, std::set<syment *>> &snapshot, syment *from,
                               syment *handler);
  bool allocateActUnassigned(ScnSizeSet &records, std::list<Memory> &memories,
                             std::string &message);
  bool allocateAbsAssigned(std::list<Memory> &list, const std::string &memory,
                           const std::string &section, unsigned long start, unsigned long length,
                           bool overlay, std::string &message);
  bool allocateAbsUnassigned(std::list<Memory> &list, const std::string &section,
                             unsigned long start, unsigned long length, bool overlay,
                             std::string &message);
  bool allocateRelAssigned(std::list<Memory> &list, const std::string &memory,
                           const std::string &section, unsigned long length, bool overlay,
                           std::string &message);
  bool allocateRelLinearAssigned(std::list<LinearMemory> &list, const std::string &memory,
                                 const std::string &section, unsigned long length, bool overlay,
                                 std::string &message);
  // While mapSections runs: the merged type of a section, by its view of the maps.
  std::function<Coff::ScnType(const std::string &)> cPlacementTypes;
  bool allocateRelUnassigned(std::list<Memory> &list, const std::string &section,
                             unsigned long length, bool overlay, std::string &message);
  bool allocateInitSection(const std::string &image, std::string &message);
  unsigned long getInitImageSize(unsigned long size) const;
  std::string getInitImageName(const std::string &section) const;
  std::string getInitRamName(const std::string &image) const;
  bool isStackAssigned() const;
  bool allocateStack(std::string &message);
  bool isInitTableAssigned() const;
  unsigned long getInitTableSize();
  bool allocateInitTable(std::string &message);

  // Back end: string tables, patching, output object (one block, kept together).
  static int nextStringOffset(const Coff::StrTab &table);
  // The lowest offset of a text in the output's string table, or -1.
  int outputNameOffset(const std::string &text);
  // Adds `name` at the next free offset, without a search.
  void appendOutputName(const std::string &name);
  // Adds a name longer than 8 characters that the table lacks.
  void enterOutputName(const std::string &name);
  // The names of the initialised-data images, as addInitScnNames enters them.
  void enterImageNames();
  bool cImageNamesEntered = false;
  // Names an output entry as Coff::setName does, entering the name first.
  template <class Entry> void setOutputName(Entry &entry, const std::string &name);
  // Where the texts of one input's string table go in the merged table: the
  // merged offset of each of its strings, by its rank in the input's table.
  struct StringMove {
    const int *to = nullptr;
    std::size_t size = 0;
    // The merged offset of the string at `offset` of the input's table `old`, or -1.
    int operator()(const Coff::StrTab &old, uint32_t offset) const;
  };
  static void replaceStringTbl(Coff &coff, const Coff::StrTab &merged, const StringMove &move);
  bool doPatch(Coff &coff, uint32_t start, Data &data, const reloc &r, Coff::SymTab &symTab,
               const Coff::StrTab &strTab, std::string &message);
  bool doPatchOstra(Coff &coff, uint32_t start, Data &data, const reloc &r,
                    Coff::SymTab &symTab, const Coff::StrTab &strTab, std::string &message);
  bool doPatchEbbit(Coff &coff, uint32_t start, Data &data, const reloc &r,
                    Coff::SymTab &symTab, const Coff::StrTab &strTab, std::string &message);
  bool doPatchDoru(Data &data, const reloc &r, Coff::SymTab &symTab, std::string &message);
  bool doPatchBrix(Data &data, const reloc &r, Coff::SymTab &symTab, std::string &message);
  bool doPatchCemb(Data &data, const reloc &r, Coff::SymTab &symTab, std::string &message);
  static void patch(Data &data, uint32_t offset, uint32_t value, uint16_t sourceBegin,
                    uint16_t destBegin, uint16_t width);
  static void bitToggle(Data &data, uint32_t bit, bool value);
  static void fillCB(void *user, const std::string &region, uint32_t first, uint32_t last,
                     const std::string &fill);
  void buildOutputHole(const std::string &region, uint32_t first, uint32_t last,
                       const std::string &fill);

  // Filled while the command line and the scripts are read.
  bool cHasMinHeapSize = false;
  bool cHasStackDesc = false;
  uint32_t cMinHeapSize = 32;
  StackDesc cStackDesc;
  std::string cStackScnName = ".stack";
  std::string cMapFile;
  std::string cOutputFile;
  std::list<std::string> cObjectFile;
  std::list<std::string> cLibraryFile;
  // The names added through AddObjectFile and AddLibraryFile, for their
  // duplicate tests.
  std::unordered_set<std::string> cObjectFileNames;
  std::unordered_set<std::string> cLibraryFileNames;
  // Lists, so that pointers to a stored region stay valid as others are added.
  std::list<Memory> cCodePage;
  std::list<Memory> cDataBanks;
  std::list<Memory> cShareBanks;
  std::list<Memory> cAccessBanks;
  std::list<LinearMemory> cLinearBanks;
  std::list<SectionDesc> cSectionDesc;
  std::list<std::string> cLibPath;
  bool cStrip = false;
  // Lookups over the lists above by name and by address (list_index.h).
  NameIndexes<std::list<Memory>> cRegionNames;
  NameIndexes<std::list<LinearMemory>> cLinearNames;
  NameIndexes<std::list<SectionDesc>> cSectionNames;
  std::map<const std::list<Memory> *, OverlapIndex<std::list<Memory>>> cRegionSpans;

  // Filled by the phases. The Linker owns every Coff and library here; the
  // symbol pointers point into the symbol tables of the objects of cCoff.
  std::list<LibraryMembers *> cArchive;
  std::list<Coff *> cCoff;
  Coff cOutput;
  uint16_t cRomWidthBits = 0;
  uint16_t cRamWidthBits = 0;
  uint32_t cProcessor = 0;
  uint32_t cInstructionSet = 0;
  bool cExtendedMode = false;
  std::map<std::string, int32_t> cScnSize;
  std::map<std::string, Coff::ScnType> cScnType;
  std::map<std::string, bool> cScnAbs;
  std::map<std::string, bool> cScnShare;
  std::map<std::string, bool> cScnOverlay;
  std::map<std::string, bool> cScnAccess;
  std::map<std::string, int32_t> cScnAbsStart;
  std::map<std::string, int32_t> cScnAbsSize;
  // The line and the symbol name at each address, for the stack-analysis
  // records: gathered only when the report is written.
  std::map<uint32_t, uint16_t> cLineAtAddr;
  std::map<int32_t, std::string> cSymbolAtAddr;
  std::map<std::string, const syment *> cScnActRec;
  // In the inputs' order (objects, then functions in their object), so that
  // what is reported of them does not hang on where the nodes lie in memory.
  std::vector<Func *> cFuncs;
  std::map<std::string, Memory *> cScnMem;
  PieceTable cPieces; // filled by loadSections
  // The external definitions by name. The names are views of the symbol
  // entries and of the merged string table, which stay as they are from the
  // pairing on; a reference finds its definition here by its own name.
  NameTable<syment *> cExtSymDef;
  // The definition of an external reference; null for a section reference
  // (a name that begins with a dot) and for a name that nothing defines.
  syment *definitionOf(const syment &reference, const Coff &coff) const;
  // Every external reference but the section references with its
  // definition, in the order of the inputs and their tables, as the pairing
  // found them: resolution walks them beside the tables instead of looking
  // each name up again.
  std::vector<std::pair<syment *, syment *>> cExtRefDef;
  std::map<syment *, std::set<syment *>> cCallGraph;
  std::map<syment *, std::set<syment *>> cInterferenceGraph;
  std::map<std::string, int32_t> cOutSymIndex;
  std::string cInitTableName = ".cinit";
  Data cInitData;
  syment cCinitSymbol, cStackSymbol, cStackSizeSymbol;
  int32_t cFillCount = 0;
  std::map<std::string, int32_t> cAddedSymbols;
  std::map<std::string, int32_t> cModInit;
  std::list<std::string> cStripSections;
};


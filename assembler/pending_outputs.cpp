// Stand-ins for the object writer, the code file and the HEX writer until the
// outputs are built. They keep the current section's name and flags, so the
// absolute default section opens and labels find it; they store nothing, and
// no object, code or HEX file is written.
#include "assembler/code_file.h"
#include "assembler/hex_writer.h"
#include "assembler/listing.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"

namespace tamselo {

// Object writer.
bool OpenObjectFile(const std::string &) { return true; }
void MarkObjectAbsolute() {}
void SetObjectProcessor(uint32_t, int, int, bool) {}

void OpenObjectSection(const std::string &name, int32_t, uint32_t flags, bool) {
  state.CurrentSectionFlags = flags;
  if (state.FirstPass) {
    state.SectionNames.push_back(name);
    state.CurrentSection = static_cast<int32_t>(state.SectionNames.size());
  } else {
    // Pass 2 meets the sections in the order pass 1 made them.
    int32_t next = state.CurrentSection + 1;
    state.CurrentSection = next <= static_cast<int32_t>(state.SectionNames.size()) ? next : 0;
  }
  state.CurrentSectionName = state.CurrentSection ? state.SectionNames[state.CurrentSection - 1] : "";
}

void CloseObjectSection() {}
int32_t AddObjectSymbol(const Text &, uint8_t, int32_t) { return state.ObjectSymbolCount++; }
void AddObjectConstant(const Text &, int32_t) {}
bool ObjectSymbolExists(const Text &) { return false; }
void SetObjectSymbolValue(const Text &, int32_t) {}
void MakeSymbolGlobal(int32_t) {}
void AddFileSymbol(const std::string &) {}
void AddEofSymbol() {}
void AddListSymbol() {}
void AddNolistSymbol() {}
void AddContentByte(uint8_t) {}
void AddLineNumber() {}
bool AddRelocation(int32_t, int32_t) { return !state.FirstPass && state.CurrentSection != 0; }
void BuildObjectFile() {}
void DeleteObjectFile() {}

// Code file: only the counter steps of the stores.
bool OpenCodeFile(const std::string &) { return true; }
void SetSourceName(const std::string &) {}
void SetProcessorName(const std::string &) {}

void StoreProgramByte(uint8_t) {
  if (!state.FirstPass)
    state.LocationCounter += 1;
}

void StoreProgramWord(uint16_t) { state.LocationCounter += state.ProcessorFamily == 6 ? 1 : 2; }

void FlushCodeCache() {}
void WriteMemoryMap() {}
void WriteDirectory() {}
void LinkDirectories() {}
void ReadDirectory(uint16_t) {}
void SetExtendedFlag() {}
void WriteDebugMessages() {}
void WriteSourceNames() {}
void WriteLineTable() {}
void CloseCodeFile() {}
void DeleteCodeFile() {}
void OpenLineFile() {}
void AddLineRecord() {}
void StartCodeTable(CodeTable) {}
uint16_t AppendCodeBlock(const uint8_t *, CodeTable) { return 0; }

// The listing's memory usage map reads the code file.
void ListMemoryMap() {}

// HEX writer.
void SetHexFileName(const std::string &) {}
bool WriteHexFiles() { return true; }

} // namespace tamselo

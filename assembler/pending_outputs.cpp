// Stand-ins for the object writer's files, the code file and the HEX writer
// until the outputs are built. The section records live in
// object_sections.cpp; these store nothing, and no object, code or HEX file is
// written.
#include "assembler/code_file.h"
#include "assembler/hex_writer.h"
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/listing.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"

namespace tamselo {

// Object writer.
bool OpenObjectFile(const std::string &) { return true; }
void MarkObjectAbsolute() {}
void SetObjectProcessor(uint32_t, int, int, bool) {}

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

// Code file: the address checks, counter steps and used-address marks of
// the stores; no image is kept yet.
bool OpenCodeFile(const std::string &) { return true; }
void SetSourceName(const std::string &) {}
void SetProcessorName(const std::string &) {}

namespace {

// One byte at the counter: the used-address map of its 64K page.
void StoreCodeByte() {
  uint32_t page = state.LocationCounter >> 16;
  if (page != state.UsedMapPage) {
    ClearUsedMap();
    state.UsedMapPage = page;
  }
  MarkUsedAddress(state.LocationCounter);
}

} // namespace

void StoreProgramByte(uint8_t) {
  if (state.AbsoluteMode && state.LocationCounter <= state.MaxProgramAddress)
    CheckRomAddress(static_cast<int32_t>(state.LocationCounter));
  if (state.FirstPass)
    return;
  if (state.AbsoluteMode)
    StoreCodeByte();
  state.LocationCounter += 1;
}

void StoreProgramWord(uint16_t) {
  uint32_t a = state.LocationCounter;
  if (state.AbsoluteMode) {
    if (state.AddressUnit == 1) {
      if (a / 2 <= state.MaxProgramAddress)
        CheckRomAddress(static_cast<int32_t>(a / 2));
    } else if (a <= state.MaxProgramAddress) {
      CheckRomAddress(static_cast<int32_t>(a));
      CheckRomAddress(static_cast<int32_t>(a + 1));
    }
  }
  uint8_t format = state.HexDumpFormat;
  bool beyond16 = a >= 0x10000 && format != 1 && format != 3 && format != 4 && format != 5 && format != 9;
  bool beyond17 = a >= 0x20000 && format != 1 && format != 9;
  if ((beyond16 || beyond17) && state.AbsoluteMode) {
    ReportError(133);
    return;
  }
  if (a >= 0x20000 && state.ProcessorFamily != 8) {
    ReportError(117);
    state.LocationCounter = 0;
  }
  int bytes = state.ProcessorFamily == 6 ? 1 : 2;
  for (int i = 0; i < bytes; ++i) {
    if (!state.FirstPass && state.AbsoluteMode)
      StoreCodeByte();
    state.LocationCounter += 1;
  }
}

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
void AddDebugMessage(char, const Text &) {}
void AddLineRecord() {}
void StartCodeTable(CodeTable) {}
uint16_t AppendCodeBlock(const uint8_t *, CodeTable) { return 0; }

// The listing's memory usage map reads the code file.
void ListMemoryMap() {}

// HEX writer.
void SetHexFileName(const std::string &) {}
bool WriteHexFiles() { return true; }

} // namespace tamselo

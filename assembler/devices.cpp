/*
 * Turns a device name into the per-device settings held in state, from the compiled-in table or
 * from a shared library beside the program. SelectDevice normalises the name and picks the source.
 * Either source fills a DeviceFacts, which SetDeviceState then spreads over state, the symbol
 * table and the object writer. The library handle also lives in state: it is loaded when first
 * needed, used by the devlib wrappers, and dropped by FreeDeviceLibrary. On the library path
 * ReadResource has to succeed before the getters are asked, because they take no part name.
 */
#include "assembler/devices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assembler/code_file.h"
#include "assembler/device_table.h"
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"
#include "assembler/symbols.h"
#include "assembler/utilities.h"
#include "platform/dynlib.h"
#include "platform/paths.h"

namespace tamselo {

namespace {

// The common form of both sources, so that SetDeviceState need not know where a device came from.
// Family 0 stands for an unrecognised family.
struct DeviceFacts {
  uint32_t code = 0;
  uint8_t family = 0;
  uint32_t maxProgramAddress = 0;
  int32_t bankLimit = 0;
  int32_t banks = 0;
  uint32_t eepromSize = 0;
  int32_t accessBankLimit = 0;
  bool extendedCapable = false;
  bool configByDirectiveOnly = false;
  bool configAddressForm = false;
};

// The result ends in a separator, so callers can append a file name directly.
std::string ProgramFolder() {
  std::string folder = platform::ownFolder();
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
    folder += '/';
  return folder;
}

template <typename Fn> Fn *Entry(const char *name) {
  // The cast below is unchecked: the function type a caller names must match the library's real
  // signature, or the call itself goes wrong.
  if (!state.DeviceLibraryHandle)
    return nullptr;
  return reinterpret_cast<Fn *>(platform::getProcAddress(state.DeviceLibraryHandle, name));
}

template <typename Fn, typename... Args> int32_t Number(const char *name, Args... args) {
  Fn *fn = Entry<Fn>(name);
  // The library's unsigned results are turned into signed ones, so a returned 0xFFFFFFFF reads the
  // same as the -1 for a missing entry.
  return fn ? static_cast<int32_t>(fn(args...)) : -1;
}

template <typename Fn, typename... Args> std::string Words(const char *name, Args... args) {
  Fn *fn = Entry<Fn>(name);
  if (!fn)
    return {};
  // The text stays the library's property: it is copied and not freed, unlike in OwnedWords.
  const char *s = fn(args...);
  return s ? std::string(s) : std::string();
}

// A text the library made on its heap: copied, then given back to it.
template <typename Fn, typename... Args> std::string OwnedWords(const char *name, Args... args) {
  Fn *fn = Entry<Fn>(name);
  if (!fn)
    return {};
  char *s = fn(args...);
  std::string text = s ? std::string(s) : std::string();
  // Calling free on a null pointer does nothing, so the case without a text needs no branch.
  std::free(s);
  return text;
}

template <typename Fn, typename... Args> int32_t Validation(const char *name, Args... args) {
  Fn *fn = Entry<Fn>(name);
  return fn ? static_cast<int32_t>(fn(args...)) : 1;
}

using NumberFn = uint32_t();

// The numbers must agree with those in the device table, since WordWidth, SelectFamilyTables and
// the family comparisons use them for both sources. An unknown text gives 0, which elsewhere means
// that no device is selected.
uint8_t FamilyOfText(const std::string &family) {
  if (family == "brix")
    return 1;
  if (family == "cembfam")
    return 2;
  if (family == "ebbitfam")
    return 3;
  if (family == "dorufam")
    return 5;
  if (family == "ostrafam")
    return 8;
  return 0;
}

// The program word width of a family.
uint8_t WordWidth(uint8_t family) {
  switch (family) {
  case 1: return 12;
  case 2:
  case 3: return 14;
  case 4:
  case 5:
  case 7: return 16;
  // Covers family 8 and also 0, the unrecognised one.
  default: return 8;
  }
}

// Defining the symbol lets a source test for its device: after selecting ABC, IFDEF __ABC holds.
// Setting ProcessorFamily to a non-zero value is what marks a device as selected for later calls.
void SetDeviceState(const Text &name, const DeviceFacts &f) {
  DefineSymbol(Text("__") + name, kVarlabel, 1);
  state.ProcessorFamily = f.family;
  state.ConfigByDirectiveOnly = f.configByDirectiveOnly;
  state.MaxProgramAddress = state.DeviceMaxProgramAddress = f.maxProgramAddress;
  state.BankLimit = f.bankLimit;
  state.BankCount = f.banks;
  state.EepromStart = f.family == 8 ? 0xF00000u : 0x2100u;
  state.EepromSize = f.eepromSize;
  state.AccessBankLimit = f.accessBankLimit;
  SelectFamilyTables(f.family);
  state.ProgramWordWidth = WordWidth(f.family);
  // Text counts from 1, so this looks at the last character: ABCX is generic, ABC1 is not.
  bool generic = name[name.length()] == 'X';
  state.GenericOstraDevice = name == "OSTRA";
  state.ExtendedModeCapable = f.extendedCapable;
  state.LfsrErratumDevice = f.code == 0x8242 || f.code == 0x8252 || f.code == 0x8442 || f.code == 0x8452;
  // Needs ProgramWordWidth, so it has to follow the WordWidth assignment above.
  SetObjectProcessor(f.code & 0xFFFF, state.ProgramWordWidth, 8, generic);
  state.ConfigAddressForm = f.configAddressForm;
  SetProcessorName(name.str());
}

int SelectFromTable(const Text &name) {
  const AsmDeviceRow *row = nullptr;
  for (std::size_t i = 0; i < kAsmDeviceRowCount && !row; ++i)
    if (name == kAsmDeviceRows[i].name)
      row = &kAsmDeviceRows[i];
  if (!row)
    return 0;
  // A second device is accepted if it belongs to the same family. Going from family 5 to family 8
  // returns -1 before any device setting is touched.
  if (state.ProcessorFamily != 0 && state.ProcessorFamily != row->family)
    return -1;
  DeviceFacts f;
  f.code = row->code;
  f.family = row->family;
  f.maxProgramAddress = row->maxProgramAddress;
  f.bankLimit = static_cast<int32_t>(row->bankLimit);
  f.banks = row->banks;
  f.eepromSize = row->eepromSize;
  f.accessBankLimit = row->accessBankLimit;
  f.extendedCapable = row->extendedCapable;
  f.configByDirectiveOnly = row->configByDirectiveOnly;
  f.configAddressForm = row->configAddressForm;
  SetDeviceState(name, f);
  return 1;
}

int SelectFromLibrary(const Text &name) {
  std::string folder = ProgramFolder();
  std::string libraryPath = folder + "Zandor.so";
  std::string dataPath = folder + "Zandor.info";
  if (!state.DeviceLibraryHandle)
    state.DeviceLibraryHandle = platform::loadLibrary(libraryPath);
  if (!state.DeviceLibraryHandle) {
    // Held back in the first pass, so a selection made in both passes prints the message once. The
    // handle stays null, so the next selection tries to load again.
    if (!state.FirstPass) {
      std::printf("Error: DLL %s not found.\n", libraryPath.c_str());
      std::fflush(stdout);
    }
    return -1;
  }
  // The library ends the whole process when it cannot open its data file;
  // a run must end through its own clean-up instead.
  if (platform::access(dataPath, 4) != 0 && platform::access(folder + "zandor.info", 4) != 0) {
    // Remembered in state, so repeated selections print this message once.
    if (!state.DataFileMissingReported) {
      state.DataFileMissingReported = true;
      std::printf("\nError: Zandor.info not found.\n");
      std::fflush(stdout);
    }
    return 0;
  }
  // Loads the part whose data the getters below report. A missing entry answers -1 and so also
  // counts as no such device.
  if (devlib::ReadResource(name.str(), dataPath) != 0)
    return 0;
  DeviceFacts f;
  f.family = FamilyOfText(devlib::GetFamilyName());
  int32_t flags = devlib::GetFlag();
  // Each bit becomes a bool of its own: flags 5 (binary 101) sets configByDirectiveOnly and
  // extendedCapable and leaves configAddressForm false.
  f.configByDirectiveOnly = flags & 1;
  f.configAddressForm = flags & 2;
  f.extendedCapable = flags & 4;
  f.maxProgramAddress = static_cast<uint32_t>(devlib::GetMaxRom());
  f.bankLimit = devlib::GetMaxRam();
  f.banks = devlib::GetNoOfBanks();
  f.eepromSize = static_cast<uint32_t>(devlib::GetEEMax());
  f.accessBankLimit = devlib::GetAcs();
  f.code = static_cast<uint32_t>(devlib::GetProcessorid());
  SetDeviceState(name, f);
  return 1;
}

} // namespace

int SelectDevice(const Text &requested, int maxLength) {
  if (state.ProcessorFamily != 0)
    ReportWarning(223);
  Text name = UpperCase(requested).left(maxLength);
  // The brand word is dropped because the table's names lack it: VELA12X becomes 12X. A bare VELA
  // has nothing behind it and is kept whole.
  if (name.length() > 4 && name.startsWith("VELA"))
    name = name.from(5);
  // Recorded before the lookup, so it holds the requested name even when no device is found. The
  // lookup itself uses the uncut name.
  state.ProcessorName = name.left(16);
  return state.UseDeviceLibrary ? SelectFromLibrary(name) : SelectFromTable(name);
}

void FreeDeviceLibrary() {
  if (!state.DeviceLibraryHandle)
    return;
  // Clearing the handle afterwards makes a second call harmless and lets a later selection load
  // the library anew.
  platform::freeLibrary(state.DeviceLibraryHandle);
  state.DeviceLibraryHandle = nullptr;
}

namespace devlib {

int32_t ReadResource(const std::string &partName, const std::string &dataFile) {
  return Number<int(const char *, const char *)>("ReadResource", partName.c_str(), dataFile.c_str());
}
std::string GetFamilyName() { return Words<const char *()>("GetFamilyName"); }
int32_t GetFlag() { return Number<NumberFn>("GetFlag"); }
int32_t GetMaxRom() { return Number<NumberFn>("GetMaxRom"); }
int32_t GetMaxRam() { return Number<NumberFn>("GetMaxRam"); }
int32_t GetNoOfBanks() { return Number<NumberFn>("GetNoOfBanks"); }
int32_t GetEEMax() { return Number<NumberFn>("GetEEMax"); }
int32_t GetAcs() { return Number<NumberFn>("GetAcs"); }
int32_t GetProcessorid() { return Number<NumberFn>("GetProcessorid"); }
int32_t GetNoOfConfigs() { return Number<NumberFn>("GetNoOfConfigs"); }
int32_t FindConfigAddrN(int32_t n) { return Number<uint32_t(uint32_t)>("FindConfigAddrN", static_cast<uint32_t>(n)); }
int32_t FindDefaultConfigValue(int32_t address) {
  return Number<uint32_t(uint32_t)>("FindDefaultConfigValue", static_cast<uint32_t>(address));
}
int32_t FindNoOfDirs(int32_t address) {
  return Number<uint32_t(uint32_t)>("FindNoOfDirs", static_cast<uint32_t>(address));
}
std::string FindDirNameN(int32_t n, int32_t address) {
  return OwnedWords<char *(uint32_t, uint32_t)>("FindDirNameN", static_cast<uint32_t>(n), static_cast<uint32_t>(address));
}
int32_t FindDirMaskVal(const std::string &setting) {
  return Number<uint32_t(const char *)>("FindDirMaskVal", setting.c_str());
}
int32_t ValidateDirective(const std::string &setting) {
  return Validation<int(const char *)>("ValidateDirective", setting.c_str());
}
int32_t ValidateDirectiveValue(const std::string &setting, const std::string &value) {
  return Validation<int(const char *, const char *)>("ValidateDirectiveValue", setting.c_str(), value.c_str());
}
int32_t FindConfAddr(const std::string &setting) {
  return Number<uint32_t(const char *)>("FindConfAddr", setting.c_str());
}
int32_t FindDirOptVal(const std::string &setting, const std::string &value) {
  return Number<uint32_t(const char *, const char *)>("FindDirOptVal", setting.c_str(), value.c_str());
}

// Returns an empty list when an entry is missing or the part cannot be read. The registers are
// fetched after the read, since they belong to the part it loaded.
std::vector<ConfigDefault> ConfigRegisterDefaults(const std::string &partName) {
  std::vector<ConfigDefault> out;
  auto *read = Entry<int(const char *, const char *)>("ReadResource");
  auto *registers = Entry<const void *()>("getconfigfortamsel");
  auto *count = Entry<int()>("getnoofconfigs");
  if (!read || !registers || !count)
    return out;
  if (read(partName.c_str(), (ProgramFolder() + "Zandor.info").c_str()) != 0)
    return out;
  // Records of 12 bytes: address, default (low byte used), one more word.
  const unsigned char *r = static_cast<const unsigned char *>(registers());
  int n = count();
  // A null array ends the loop at once. Record 2 starts at byte 24 and its default at byte 28;
  // memcpy is used so the records need no particular alignment. A default of 0x1FF is kept as
  // 0xFF.
  for (int i = 0; r && i < n; ++i) {
    uint32_t address, value;
    std::memcpy(&address, r + 12 * i, 4);
    std::memcpy(&value, r + 12 * i + 4, 4);
    out.push_back({address, static_cast<uint8_t>(value)});
  }
  return out;
}

} // namespace devlib

} // namespace tamselo

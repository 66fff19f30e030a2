// Device facts of the Vela tools: the built-in device table with its twenty
// getters, the device data file reader (Zandor.info) and the resource-mode
// twins that answer for the one part read from that file.
//
// Editions. The built-in table comes in two editions, generated at build time
// from devicedb/devices.txt:
//   devicedb_full      561 rows: the linker and the two converters;
//   devicedb_compiler  553 rows: the two compiler builds and the compiler shell
//                      (the same rows less eight Ebbit rows, numbered in their
//                      own order).
// A program picks its edition by linking exactly one of these two static
// libraries (each brings the getters with its own table and links `devicedb`).
// A program that links neither and calls a getter fails to link; one that links
// both gets duplicate symbols. The reader, the resource-mode twins, `optionR`
// and `Part_Name` live in `devicedb` itself and are the same in both editions.
//
// Device numbers are internal to one program and differ between the editions;
// only device codes and names travel between programs.
//
// Errors. A getter that meets a key no row holds stops the program through
// devicedb::internalError (expression "0", module "mgproc"; the twins name
// "mgproc_res"). The compiler builds install their own handler for it.
#pragma once

#include <cstdint>

#include "devicedb/instset.h"

namespace devicedb {

// ---------------------------------------------------------------------------
// Device keys

// Device number: 1 .. numberOfDevices(), consecutive in table order.
using DvsProc = int;
// Device code: the key written into every object file. Lookups by code compare
// only its low 16 bits.
using DvsProcType = std::uint32_t;

// The part the compiler uses when no device is named.
inline constexpr const char *kDefaultPart = "TQ2210";

// Rows of this program's edition (561 or 553).
int numberOfDevices();

// ---------------------------------------------------------------------------
// The twenty getters of the built-in table

InstSet getInstSet(DvsProc proc);
// The row's name as the table spells it; owned by the table, lives for the run.
const char *getDvsProcName(DvsProc proc);
// The row's device code, 0 .. 0xFFFF.
DvsProcType getDvsProcType(DvsProc proc);
// Device number of the row with the code (low 16 bits); stops for a code in no row.
DvsProc convertDvsProcType(DvsProcType type);
// 1 when a row has the code (low 16 bits), else 0.
int isDvsProcTypeSupported(DvsProcType type);
// Compares `name` unchanged, without regard to case, with each row's name in row
// order: 1 and the number stored through `proc`, or 0 and nothing stored.
int convertDvsProcName(const char *name, DvsProc *proc);

// (address >> bank shift) & 0xFFFF.
std::uint32_t getDataBankNumber(DvsProc proc, std::uint32_t address);
// address & bank offset mask.
std::uint32_t getDataBankOffset(DvsProc proc, std::uint32_t address);
// 1 when the offset of `address` in its bank lies above the row's last
// special-function offset (always 1 for rows without one), else 0.
int isGpr(DvsProc proc, std::uint32_t address);

int getRomWidth(DvsProc proc);
int getRamWidth(DvsProc proc);
int getNumberOfPages(DvsProc proc);
std::uint32_t getProgramLocations(DvsProc proc);
std::uint32_t getLocationsPerPage(DvsProc proc);
int getNumberOfBanks(DvsProc proc);
std::uint32_t getDataLocations(DvsProc proc);
std::uint32_t getLocationsPerBank(DvsProc proc);
std::uint32_t getMaxROMAddr(DvsProc proc);
std::uint32_t getMaxRAMAddr(DvsProc proc);
int supports_extended_mode(DvsProc proc);

// ---------------------------------------------------------------------------
// The device data file (Zandor.info)
//
// These functions have C linkage: the device library that the assembler loads
// (bin/Zandor.so) exports them under the same names. Every getter and query
// reads the part loaded by the last ReadResource that returned 0. The strings
// the name getters return belong to the loaded part and live until the next
// ReadResource or delete_obj; the strings the Find functions return are heap
// copies that the caller releases with free().

struct SettingValue {
  char *name;
  char *desc;
  std::uint32_t value;
  SettingValue *next;
};

struct SwitchInfo {
  char *name;
  char *desc;
  std::uint32_t mask;
  std::uint32_t noOfVals;
  SettingValue *vals;
  SwitchInfo *next;
};

struct ConfigRegInfo {
  std::uint32_t address;
  std::uint32_t setBits;
  std::uint32_t defaultValue;
  std::uint32_t noOfDirs;
  SwitchInfo *dirs;
  ConfigRegInfo *next;
};

struct PartInfo {
  std::uint32_t id;
  char *name;     // the requested name in capitals
  char *realName; // the name as the file writes it
  char *family;   // "cembfam", "dorufam", "brix", "ostrafam" or "ebbitfam"
  std::uint32_t flag; // bit 0 configuration by directive only, bit 1 __CONFIG
                      // takes address and value, bit 2 extended mode
  std::uint32_t noOfPages;
  std::uint32_t maxRom;
  std::uint32_t noOfBanks;
  std::uint32_t maxRam;
  std::uint32_t eeMax;
  std::uint32_t acs;
  std::uint32_t spare;
  std::uint32_t noOfConfigs;
  ConfigRegInfo *configs;
};

extern "C" {

// The loaded part, null until a ReadResource call got as far as the part record.
extern PartInfo *PartInfoPtr;

// Loads `partName` (compared in capitals with the index) from Zandor.info in
// the folder of `toolPath` (the text up to its last "/" or "\"; the current
// folder when it has none or is null). 0 when loaded, else an error code 10-25
// (see DisplayError). A data file that cannot be opened prints
// "\nError: Zandor.info not found." on standard output and exits with 1.
int ReadResource(const char *partName, const char *toolPath);
// Heap array of heap copies of the index's part names, ended by null; null when
// the file does not begin with a version and an index record. Missing file:
// as ReadResource.
char **GetPartsList(const char *toolPath);
// Releases the loaded part.
void delete_obj(void);
// Prints the message line of a ReadResource result on standard output
// (nothing for 0).
void DisplayError(int code);

std::uint32_t GetProcessorid(void);
const char *GetProcessorName(void);
const char *GetProcessorRealName(void);
const char *GetFamilyName(void);
std::uint32_t GetFlag(void);
std::uint32_t GetNoOfPages(void);
std::uint32_t GetMaxRom(void);
std::uint32_t GetNoOfBanks(void);
std::uint32_t GetMaxRam(void);
std::uint32_t GetEEMax(void);
std::uint32_t GetAcs(void);
std::uint32_t GetNoOfConfigs(void);
// 0 when the part stands for a whole family (OSTRA, DORU, BRIX, CEMB, FINTRA).
int FindIsGeneric(void);

int ValidateConfAddr(std::uint32_t address);
int ValidateDirective(const char *switchName);
int ValidateDirectiveValue(const char *switchName, const char *valueName);
std::uint32_t FindConfAddr(const char *switchName);
std::uint32_t FindSetBits(std::uint32_t address);
std::uint32_t FindDefaultConfigValue(std::uint32_t address);
std::uint32_t FindNoOfDirs(std::uint32_t address);
char *FindDirDesc(const char *switchName);
std::uint32_t FindDirMaskVal(const char *switchName);
std::uint32_t FindNoOfDirVals(const char *switchName);
char *FindDirOptDesc(const char *switchName, const char *valueName);
std::uint32_t FindDirOptVal(const char *switchName, const char *valueName);
std::uint32_t FindConfigAddrN(std::uint32_t n);
char *FindDirNameN(std::uint32_t n, std::uint32_t address);
char *FindValNameN(std::uint32_t n, const char *switchName);

} // extern "C"

// ---------------------------------------------------------------------------
// Resource mode: facts of the loaded part instead of the table

// Non-zero selects resource mode; set while the command line is read.
extern int optionR;
// The part name the program stored (r_getDvsProcName gives it back).
extern const char *Part_Name;

InstSet r_getInstSet();
const char *r_getDvsProcName();
DvsProcType r_getDvsProcType();
int r_isDvsProcTypeSupported(DvsProcType type);
std::uint32_t r_getDataBankNumber(std::uint32_t address);
int r_isGpr(std::uint32_t offset);
int r_getRomWidth();
int r_getRamWidth();
int r_getNumberOfPages();
std::uint32_t r_getLocationsPerPage();
int r_getNumberOfBanks();
std::uint32_t r_getMaxROMAddr();
std::uint32_t r_getMaxRAMAddr();
int r_supports_extended_mode();

} // namespace devicedb

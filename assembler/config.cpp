/*
 * Turns CONFIG and __CONFIG lines into the device's configuration bytes or words. CONFIG changes
 * named settings in one list per register, built once a run from the device library or the
 * built-in table, and a register's byte is the OR of its list. The lists outlive pass 1, so pass 2
 * starts with the values that pass 1 collected. In relocatable mode CONFIG places its bytes at
 * once; its absolute values and the words of __CONFIG wait for PlaceConfiguration. ConfigPassStart
 * must run before each pass and ResetConfigState before each run, and the two directives exclude
 * each other.
 */
#include "assembler/config.h"

#include <array>
#include <string>
#include <vector>

#include "assembler/config_db.h"
#include "assembler/data_directives.h"
#include "assembler/devices.h"
#include "assembler/expressions.h"
#include "assembler/listing.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/sections.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "platform/paths.h"

namespace tamselo {

// Compares the full name exactly. An unknown name gives an empty reference, which LoadConfigData
// recognises by its null `registers`.
ConfigTableRef ConfigLookup(std::string_view name) {
  for (std::size_t i = 0; i < kConfigDeviceCount; ++i)
    if (name == kConfigDatabase[i].name)
      return {kConfigDatabase[i].registers, kConfigDatabase[i].count};
  return {};
}

namespace {

// The setting lists are indexed by the distance from the first register, the absolute slots by the
// low four address bits.
constexpr int kRegisterSlots = 16;

// The value holds the setting's bits at their place in the register byte, so entries can be
// combined with OR and no shift.
struct SettingEntry {
  std::string name; // empty: the bits no setting controls
  uint8_t value = 0;
  bool defined = false;
};

struct ConfigState {
  // Loaded once a run at the first CONFIG.
  bool loaded = false;
  // Remembers a failed lookup, so later CONFIG lines are refused without searching again.
  bool noConfigData = false;
  ConfigTableRef table;
  int32_t count = 0;
  // Address of the first register, from which ListAt and the section flags count.
  uint32_t base = 0;
  std::array<std::vector<SettingEntry>, kRegisterSlots> lists;
  // Clearing happens once, at the first setting of pass 2. Only the flags go; the values stay.
  bool definedFlagsCleared = false; // pass 2 has cleared the defined flags

  // Registers that already have their section in this pass, by distance from the base.
  std::array<bool, kRegisterSlots> sectionDone{};

  // CONFIG in absolute mode: one slot per address AND 0xF.
  struct AbsoluteSlot {
    uint32_t address = 0, location = 0;
    // -1 means that nothing is placed for this slot.
    int32_t value = -1;
  };
  std::array<AbsoluteSlot, kRegisterSlots> absolute{};
  int absoluteCount = 0;

  // __CONFIG: the byte collector on Ostra, two word slots elsewhere.
  ByteCollector collector;
  struct WordSlot {
    uint32_t address = 0;
    uint16_t value = 0;
    bool present = false;
  };
  std::array<WordSlot, 2> words{};
  int wordCount = 0;

  // For the run.
  bool configDirectiveUsed = false, oldConfigUsed = false;
  // Stays set for the rest of the run and holds back the general message about incomplete pairs.
  bool failedItem = false;
  bool pass2ConfigSeen = false; // the first CONFIG of pass 2 has run

  // For the pass.
  bool configInPass = false, oldConfigInPass = false;
};

ConfigState cfg;

bool Ostra() { return state.ProcessorFamily == 8; }

std::string InQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Upper(std::string s) {
  for (char &c : s)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return s;
}

Text TitleFromObjectName() { return UpperCase(Text(platform::filePart(state.ObjectFileName)).left(kNameMax)); }

// ".config_" + the address's last digits + "_" + the source title.
std::string SectionName(uint32_t address, int digits) {
  return ".config_" + Hex8(address).from(9 - digits).str() + "_" + state.SourceTitle.str();
}

void InvalidProcessor() {
  ReportError(176, "processor " + InQuotes(state.ProcessorName.view()) + " is invalid for CONFIG directive");
}

void NotFound(const std::string &name) {
  ReportError(176, "setting " + InQuotes(name) + " not found for the processor " + state.ProcessorName.str());
}

void NotValid(const std::string &name, const std::string &value) {
  ReportError(176, "value " + InQuotes(value) + " not valid for setting " + InQuotes(name));
}

// The register's list, or null when its address lies outside the 16
// registers from the base (library data may describe more).
std::vector<SettingEntry> *ListAt(uint32_t address) {
  // The subtraction wraps for an address below the base, which the first test below catches. With
  // base 0x300000 the last address that has a list is 0x30000F.
  uint32_t index = address - cfg.base;
  if (address < cfg.base || index >= kRegisterSlots)
    return nullptr;
  return &cfg.lists[index];
}

// The register addresses in table order.
std::vector<uint32_t> RegisterAddresses() {
  std::vector<uint32_t> out;
  // The library numbers its registers from 1, the built-in table from 0.
  if (state.UseDeviceLibrary) {
    for (int32_t i = 1; i <= cfg.count; ++i)
      out.push_back(static_cast<uint32_t>(devlib::FindConfigAddrN(i)));
  } else {
    for (std::size_t i = 0; i < cfg.table.count; ++i)
      out.push_back(cfg.table.registers[i].address);
  }
  return out;
}

// Does its work once a run. On failure it leaves `loaded` false and noConfigData true, which
// DirConfig checks right after the call.
void LoadConfigData() {
  if (cfg.loaded || cfg.noConfigData)
    return;
  if (state.UseDeviceLibrary) {
    cfg.count = devlib::GetNoOfConfigs();
  } else {
    cfg.table = ConfigLookup("Vela" + state.ProcessorName.str());
    cfg.count = static_cast<int32_t>(cfg.table.count);
    if (!cfg.table.registers) {
      cfg.noConfigData = true;
      return;
    }
  }
  cfg.loaded = true;
  // The base must be known before BuildSettingLists runs, since ListAt measures from it.
  cfg.base = state.UseDeviceLibrary ? static_cast<uint32_t>(devlib::FindConfigAddrN(1)) : cfg.table.registers[0].address;
  BuildSettingLists();
  state.SourceTitle = TitleFromObjectName();
}

// A byte in a ".config_" section of its own at the register's address.
void PlaceRegisterByte(uint32_t address, uint8_t value, bool force) {
  // The flag is raised for this one StartSectionAt call only, so sections opened later are not
  // affected.
  state.ForceSectionCreation = force;
  StartSectionAt(SectionName(address, 6), address, 0x1100, false);
  state.ForceSectionCreation = false;
  EmitDataByte(value);
  CloseObjectSection();
  state.CurrentSectionFlags = 0;
}

void PlaceWord(const std::string &name, uint32_t address, uint16_t word, bool force) {
  state.ForceSectionCreation = force;
  StartSectionAt(name, address, 0x1020, false);
  state.ForceSectionCreation = false;
  // The word is a plain number, so relocation state that an earlier operand may have left is
  // cleared before it is emitted.
  state.OperandRelocatable = false;
  state.RelocationType = 0;
  EmitWord(word);
  CloseObjectSection();
  state.CurrentSectionFlags = 0;
}

// The location of a word-family __CONFIG (byte address), or false.
bool WordLocation(const Text &addressText, uint32_t &location) {
  int family = state.ProcessorFamily;
  // Accepts the given word address or the one after it and doubles it to a byte address: 0x2007
  // gives 0x400E, 0x2008 gives 0x4010.
  auto twoWords = [&](uint32_t first) {
    int32_t a = EvaluateExpression(addressText, false);
    if (a != static_cast<int32_t>(first) && a != static_cast<int32_t>(first + 1))
      return false;
    location = static_cast<uint32_t>(a) * 2;
    return true;
  };
  switch (family) {
  case 1: location = 0x1FFE; return true;
  case 2:
    if (state.ConfigAddressForm)
      return twoWords(0x2007);
    location = 0x400E;
    return true;
  case 3:
    if (state.ConfigAddressForm)
      return twoWords(0x8007);
    location = 0x1000E;
    return true;
  case 4:
  case 5: location = 0x1FC00; return true;
  case 6:
  case 7: location = 0x2007; return true;
  default: return false;
  }
}

// Fills the collector with the device's default bytes, so registers that no __CONFIG names keep
// their defaults. The low four address bits are the index: 0x300005 goes to byte 5.
void PresetOstraDefaults() {
  ByteCollector &c = cfg.collector;
  if (state.UseDeviceLibrary) {
    for (const devlib::ConfigDefault &d : devlib::ConfigRegisterDefaults(state.ProcessorName.str()))
      c.bytes[d.address & 0xF] = d.value;
    return;
  }
  ConfigTableRef t = ConfigLookup("Vela" + state.ProcessorName.str());
  for (std::size_t i = 0; i < t.count; ++i)
    c.bytes[t.registers[i].address & 0xF] = static_cast<uint8_t>(t.registers[i].defaultValue);
}

} // namespace

// Splits each register's default value among its settings. It resets all values and flags, so
// running it again would lose the settings made so far.
void BuildSettingLists() {
  for (std::vector<SettingEntry> &l : cfg.lists)
    l.clear();
  for (int32_t i = 1; i <= cfg.count; ++i) {
    uint32_t address;
    uint8_t defaultValue;
    std::vector<std::pair<std::string, uint32_t>> settings; // name, mask
    if (state.UseDeviceLibrary) {
      address = static_cast<uint32_t>(devlib::FindConfigAddrN(i));
      defaultValue = static_cast<uint8_t>(devlib::FindDefaultConfigValue(static_cast<int32_t>(address)));
      int32_t n = devlib::FindNoOfDirs(static_cast<int32_t>(address));
      for (int32_t j = 1; j <= n; ++j) {
        std::string name = devlib::FindDirNameN(j, static_cast<int32_t>(address));
        settings.emplace_back(name, static_cast<uint32_t>(devlib::FindDirMaskVal(name)));
      }
    } else {
      const ConfigRegisterRecord &r = cfg.table.registers[i - 1];
      address = r.address;
      defaultValue = static_cast<uint8_t>(r.defaultValue);
      // The settings end at an entry with an empty name; a register without settings may have a
      // null pointer.
      for (const ConfigSettingRecord *s = r.settings; s && s->name[0]; ++s)
        settings.emplace_back(s->name, s->mask);
    }
    std::vector<SettingEntry> *list = ListAt(address);
    if (!list)
      continue; // outside the 16 registers: its settings are not found
    list->clear();
    uint32_t bits = 0;
    // Entries go in front, so the list reads last setting first.
    for (auto it = settings.rbegin(); it != settings.rend(); ++it)
      list->push_back({it->first, static_cast<uint8_t>(defaultValue & it->second), false});
    for (const auto &s : settings)
      bits |= s.second;
    // The unnamed entry keeps the default bits that no mask covers, so the OR of the list gives
    // the full default. Default 0xA7 with masks 0x0F and 0x80 splits into 0x07, 0x80 and the
    // remainder 0x20.
    list->insert(list->begin(), SettingEntry{"", static_cast<uint8_t>(defaultValue & ~bits), false});
  }
}

// Combines the list of one register into its byte. Returns -1 for an index outside 0 to 15 or a
// register without a list, which differs from a real value of 0.
int32_t RegisterValue(int index) {
  if (index < 0 || index >= kRegisterSlots || cfg.lists[static_cast<std::size_t>(index)].empty())
    return -1;
  int32_t v = 0;
  for (const SettingEntry &e : cfg.lists[static_cast<std::size_t>(index)])
    v |= e.value;
  return v;
}

// Expects one item without blanks. It sets the register's address and replaces the setting's bits
// in its list. The address counts only when the result is true.
bool ApplyConfigSetting(const Text &itemText, uint32_t &address) {
  // Pass 2 meets the same lines again. Without clearing the flags, each setting already made in
  // pass 1 would be reported as defined twice.
  if (!state.FirstPass && !cfg.definedFlagsCleared) {
    cfg.definedFlagsCleared = true;
    for (std::vector<SettingEntry> &l : cfg.lists)
      for (SettingEntry &e : l)
        e.defined = false;
  }
  std::string item = Upper(itemText.str());
  std::size_t eq = item.find('=');
  std::string name = item.substr(0, eq);
  if (name.empty()) {
    ReportError(128, "configuration byte setting is missing");
    return false;
  }
  std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
  value = value.substr(0, value.find(','));
  if (value.empty())
    ReportError(128, "value for configuration byte setting " + InQuotes(name));

  uint8_t bits = 0;
  if (state.UseDeviceLibrary) {
    // Both validation calls of the library return 0 when the name or value is known.
    if (devlib::ValidateDirective(name) != 0) {
      NotFound(name);
      return false;
    }
    if (devlib::ValidateDirectiveValue(name, value) != 0) {
      NotValid(name, value);
      return false;
    }
    address = static_cast<uint32_t>(devlib::FindConfAddr(name));
    bits = static_cast<uint8_t>(devlib::FindDirOptVal(name, value));
  } else {
    const ConfigSettingRecord *found = nullptr;
    // Stops at the first register with the name. The break leaves only the inner loop; `found`
    // ends the outer one.
    for (std::size_t i = 0; i < cfg.table.count && !found; ++i)
      for (const ConfigSettingRecord *s = cfg.table.registers[i].settings; s && s->name[0]; ++s)
        if (name == s->name) {
          found = s;
          address = cfg.table.registers[i].address;
          break;
        }
    if (!found) {
      NotFound(name);
      return false;
    }
    const ConfigValueRecord *v = found->values;
    // The values, too, end at an entry with an empty name, so running into it means the value is
    // unknown.
    while (v && v->name[0] && value != v->name)
      ++v;
    if (!v || !v->name[0]) {
      NotValid(name, value);
      return false;
    }
    bits = static_cast<uint8_t>(v->value);
  }
  // A register outside the 16 has no list, and its setting is reported as not found although the
  // device data knows it.
  std::vector<SettingEntry> *list = ListAt(address);
  SettingEntry *entry = nullptr;
  if (list)
    for (SettingEntry &e : *list)
      if (!e.name.empty() && e.name == name) {
        entry = &e;
        break;
      }
  if (!entry) {
    NotFound(name);
    return false;
  }
  // The first definition stands; a repeated one is refused even when it has the same value.
  if (entry->defined) {
    ReportError(176, "multiple definitions found for setting " + InQuotes(name));
    return false;
  }
  entry->value = bits;
  entry->defined = true;
  return true;
}

void DirConfig(const Text &, const Text &operands) {
  if (state.UseDeviceLibrary && !Ostra()) {
    InvalidProcessor();
    return;
  }
  if (state.GenericOstraDevice) {
    ReportError(176, "directives must be used for a specific device");
    return;
  }
  // Must be worked out before pass2ConfigSeen is set just below.
  bool firstOfPass2 = !state.FirstPass && !cfg.pass2ConfigSeen;
  if (!state.FirstPass) {
    // Both directives record their use in pass 2 only, so a mix of them is reported there, at the
    // line of whichever comes second.
    cfg.configDirectiveUsed = true;
    cfg.pass2ConfigSeen = true;
  }
  cfg.configInPass = true;
  if (cfg.oldConfigUsed) {
    ReportError(177);
    return;
  }
  if (state.ProcessorFamily == 0)
    return;
  LoadConfigData();
  if (cfg.noConfigData) {
    InvalidProcessor();
    return;
  }

  // LocationCounter points at the register while an item is handled, and goes back to the program
  // address at the end.
  uint32_t saved = state.LocationCounter;
  std::string text = operands.str();
  std::size_t pos = 0;
  bool stoppedEarly = false;
  while (pos < text.size()) {
    std::size_t comma = text.find(',', pos);
    std::size_t end = comma == std::string::npos ? text.size() : comma;
    std::string item = text.substr(pos, end - pos);
    pos = comma == std::string::npos ? text.size() : comma + 1;
    if (item.find('=') == std::string::npos) {
      ReportError(176, "missing " + InQuotes("=") + " in parameter " + InQuotes(Trim(Text(item)).view()));
      cfg.failedItem = true;
      stoppedEarly = true;
      break;
    }
    // Blanks around the name, the equals sign and the value are dropped, as ApplyConfigSetting
    // compares the names exactly.
    std::string packed;
    for (char c : item)
      if (c != ' ' && c != '\t')
        packed += c;
    uint32_t address = 0;
    if (!ApplyConfigSetting(Text(packed), address)) {
      cfg.failedItem = true;
      stoppedEarly = true;
      break;
    }
    state.LocationCounter = address;
    if (!state.AbsoluteMode) {
      uint32_t index = address - cfg.base;
      // One section per register and pass, opened at the register's first setting. The byte is
      // already complete then, because settings on later lines have their values from pass 1.
      if (index < kRegisterSlots && !cfg.sectionDone[index]) {
        cfg.sectionDone[index] = true;
        StartSectionAt(SectionName(address, 6), address, 0x1100, false);
        if (!state.FirstPass)
          EmitDataByte(static_cast<uint8_t>(RegisterValue(static_cast<int>(index))));
        CloseObjectSection();
        state.CurrentSectionFlags = 0;
      }
    }
  }
  // The loop ends at a final comma without looking at an empty item, so that case is tested on the
  // text itself.
  if ((stoppedEarly && pos < text.size()) || (!text.empty() && text.back() == ',')) {
    if (!cfg.failedItem)
      ReportError(176, "missing setting=value pair in parameter list");
  }

  if (state.AbsoluteMode) {
    if ((state.ConfigDefaultsPending1 || state.ConfigDefaultsPending2) && !cfg.oldConfigInPass) {
      state.ConfigDefaultsPending1 = state.ConfigDefaultsPending2 = false;
      cfg.absolute = {};
      for (uint32_t address : RegisterAddresses()) {
        if (!ListAt(address))
          continue; // a register beyond the 16 has no value to place
        ConfigState::AbsoluteSlot &slot = cfg.absolute[address & 0xF];
        slot.address = slot.location = address;
        // Any value but -1 marks the slot as in use. The first CONFIG of pass 2 puts the
        // register's real byte here.
        slot.value = 1;
      }
      cfg.absoluteCount = cfg.count;
    }
    // The lists hold all settings of pass 1 by now, so the first CONFIG of pass 2 fills each slot
    // and shows all bytes in the listing.
    if (firstOfPass2) {
      for (int i = 0; i < kRegisterSlots; ++i) {
        int32_t v = RegisterValue(i);
        if (v == -1)
          continue;
        cfg.absolute[(cfg.base + static_cast<uint32_t>(i)) & 0xF].value = v;
        state.ListingValueField += Hex2(static_cast<uint32_t>(v)) + " ";
      }
    }
  }
  state.LocationCounter = saved;
}

void DirConfigWord(const Text &, const Text &operands) {
  if (!state.FirstPass)
    cfg.oldConfigUsed = true;
  cfg.oldConfigInPass = true;
  if (state.ProcessorFamily == 0) {
    ReportError(131);
    return;
  }
  if (cfg.configDirectiveUsed) {
    ReportError(177);
    return;
  }
  if (state.ConfigByDirectiveOnly) {
    ReportError(178, "__CONFIG is not supported for the " + InQuotes(state.ProcessorName.view()) + ".  Use CONFIG directive.");
    return;
  }
  int family = state.ProcessorFamily;
  // These families have their word at 0x1FC00, above 0xFFFF, so the HEX formats limited to 16-bit
  // addresses are refused before anything is collected.
  if ((family == 4 || family == 5) && state.AbsoluteMode) {
    uint8_t f = state.HexDumpFormat;
    if (f != 1 && f != 3 && f != 4 && f != 5 && f != 9) {
      ReportError(133);
      return;
    }
  }
  Text addressText, valueText = operands;
  // In this form the operands are an address and a value; otherwise the whole operand is the
  // value.
  if (state.ConfigAddressForm) {
    SplitFirstOperand(operands, addressText, valueText);
    addressText = Trim(addressText);
    valueText = Trim(valueText);
    if (addressText.empty() || valueText.empty()) {
      ReportError(128);
      return;
    }
  }
  if (family == 8)
    ReportWarning(230);
  uint32_t saved = state.LocationCounter;
  uint32_t location = 0;
  bool valid;
  if (family == 8) {
    // Without an address the result is -1, which fails the range test below.
    int32_t a = state.ConfigAddressForm ? EvaluateExpression(addressText, false) : -1;
    valid = a >= 0x300000 && a <= 0x3FFFFF;
    location = static_cast<uint32_t>(a);
  } else {
    valid = WordLocation(addressText, location);
  }
  if (!valid) {
    ReportError(126, "not a valid config register address");
    return;
  }
  // Evaluated before LocationCounter moves to the register, so the expression is worked out at the
  // line's own location.
  int32_t v = EvaluateExpression(valueText, false);
  state.LocationCounter = location;

  if (family == 8) {
    // Done once, before the first byte is collected, so that collected bytes go over the defaults
    // and not the other way round.
    if (state.FirstPass && state.ConfigDefaultsPending1) {
      state.ConfigDefaultsPending1 = state.ConfigDefaultsPending2 = false;
      PresetOstraDefaults();
    }
    // After a CONFIG in the same pass the value is not collected.
    if (!cfg.configInPass) {
      // A value that does not fit a byte is reported and cut: 0x1FF becomes 0xFF.
      if (v < 0 || v > 0xFF) {
        ReportMessage(303, Hex8(static_cast<uint32_t>(v)));
        v &= 0xFF;
      }
      CollectByte(cfg.collector, static_cast<uint8_t>(v), true);
    }
    state.LocationCounter = saved;
    return;
  }

  if (state.ConfigDefaultsPending1 || state.ConfigDefaultsPending2) {
    state.ConfigDefaultsPending1 = state.ConfigDefaultsPending2 = false;
    cfg.words = {};
    cfg.wordCount = 0;
  }
  // Families 6 and 7 count in bytes; the others keep word addresses.
  uint32_t key = family == 6 || family == 7 ? location : location / 2;
  // A second word for the same address is refused and the first one kept.
  for (const ConfigState::WordSlot &slot : cfg.words)
    if (slot.present && slot.address == key) {
      ReportError(118, Hex4(key));
      state.LocationCounter = saved;
      return;
    }
  // WordLocation accepts at most two addresses for a family and repeats are refused above, so two
  // slots are enough.
  if (cfg.wordCount < static_cast<int>(cfg.words.size())) {
    CheckWordRange(v);
    ConfigState::WordSlot &slot = cfg.words[static_cast<std::size_t>(cfg.wordCount++)];
    slot.address = key;
    slot.value = static_cast<uint16_t>(v);
    slot.present = true;
    state.ListingValueField += Hex4(slot.value) + " ";
  }
  state.LocationCounter = saved;
}

// Places what the directives have collected. LocationCounter is put back after each item, so the
// program's own location is unchanged at the end.
void PlaceConfiguration() {
  uint32_t saved = state.LocationCounter;
  // While this is set, StoreProgramWord accepts addresses from 0x20000 up for the other families
  // too.
  state.ConfigPlacement = true;
  if (Ostra()) {
    for (const ByteCollector::Slot &slot : cfg.collector.words) {
      if (!slot.present)
        continue;
      PlaceWord(SectionName(slot.address, 6), slot.address, slot.word, false);
      state.LocationCounter = saved;
    }
    if (state.AbsoluteMode)
      for (const ConfigState::AbsoluteSlot &slot : cfg.absolute) {
        if (slot.value == -1)
          continue;
        PlaceRegisterByte(slot.address, static_cast<uint8_t>(slot.value), false);
        state.LocationCounter = saved;
      }
  } else if (!state.FirstPass) {
    for (const ConfigState::WordSlot &slot : cfg.words) {
      if (!slot.present)
        continue;
      PlaceWord(SectionName(slot.address, 4), slot.address, slot.value, true);
      state.LocationCounter = saved;
    }
  }
  state.ConfigPlacement = false;
}

// Clears what belongs to one pass. The setting lists, the collector and the flags that tell the
// two directives apart stay for the whole run.
void ConfigPassStart() {
  cfg.sectionDone = {};
  // A word that pass 1 kept must not be placed by a pass 2 that refused its line.
  cfg.words = {};
  cfg.wordCount = 0;
  cfg.configInPass = cfg.oldConfigInPass = false;
  cfg.absolute = {};
}

// Also forgets the loaded device data, so the next run can use another processor.
void ResetConfigState() { cfg = ConfigState(); }

} // namespace tamselo

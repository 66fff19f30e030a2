#include "assembler/window/window_settings.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/paths.h"
#include "platform/profile.h"

namespace tamselo {

const std::vector<const char *> kRadixItems = {"Default", "Hexadecimal", "Decimal", "Octal"};
const std::vector<const char *> kWarningLevelItems = {"Default", "All Messages", "Warnings and Errors",
                                                      "Errors Only"};
const std::vector<const char *> kHexOutputItems = {"Default", "INHX8M", "INHX8S", "INHX32"};
const std::vector<const char *> kMacroExpansionItems = {"Default", "On", "Off"};

namespace {

const char *const kSection = "Tamselo";
// Values are read into a buffer of 250 characters, its terminator included.
constexpr std::size_t kValueMax = 249;

// One key of the section, in the order the keys are read and written, with the
// field it fills: a text, a number (kept in lo..hi, as the control keeps its
// range) or a flag.
struct Key {
  const char *name;
  std::string WindowSettings::*text = nullptr;
  int WindowSettings::*number = nullptr;
  bool WindowSettings::*flag = nullptr;
  int lo = INT_MIN, hi = INT_MAX;
};

int LastItem(const std::vector<const char *> &items) { return static_cast<int>(items.size()) - 1; }

const std::vector<Key> &Keys() {
  static const std::vector<Key> keys = {
      {"SourceFile", &WindowSettings::sourceFile},
      {"Radix", nullptr, &WindowSettings::radix, nullptr, 0, LastItem(kRadixItems)},
      {"WarningLevel", nullptr, &WindowSettings::warningLevel, nullptr, 0, LastItem(kWarningLevelItems)},
      {"HexOutput", nullptr, &WindowSettings::hexOutput, nullptr, 0, LastItem(kHexOutputItems)},
      {"ErrorFile", nullptr, nullptr, &WindowSettings::errorFile},
      {"ListFile", nullptr, nullptr, &WindowSettings::listFile},
      {"XrefFile", nullptr, nullptr, &WindowSettings::xrefFile},
      {"ObjectFile", nullptr, nullptr, &WindowSettings::objectFile},
      {"CaseSensitive", nullptr, nullptr, &WindowSettings::caseSensitive},
      {"EnhancedMode", nullptr, nullptr, &WindowSettings::enhancedMode},
      {"MacroExpansion", nullptr, &WindowSettings::macroExpansion, nullptr, 0, LastItem(kMacroExpansionItems)},
      {"Processor", &WindowSettings::processor},
      {"TabSize", nullptr, &WindowSettings::tabSize, nullptr, kTabSizeMin, kTabSizeMax},
      {"ExtraOptions", &WindowSettings::extraOptions},
      {"Top", nullptr, &WindowSettings::top},
      {"Left", nullptr, &WindowSettings::left},
  };
  return keys;
}

const char *FlagText(bool on) { return on ? "ON" : "OFF"; }

// A decimal integer with an optional sign; anything else keeps the default.
int NumberOr(const std::string &text, int fallback) {
  const char *begin = text.data(), *end = text.data() + text.size();
  if (begin != end && *begin == '+')
    ++begin;
  int value = 0;
  auto [at, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && at == end && begin != end ? value : fallback;
}

// A line break in a value would start another line of the file.
std::string OneLine(std::string value) {
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return value;
}

} // namespace

std::string SettingsFilePath() { return platform::joinPath(platform::ownFolder(), "Korvan.INI"); }

WindowSettings ReadWindowSettings(const std::string &file) {
  WindowSettings settings;
  const WindowSettings defaults;
  for (const Key &key : Keys()) {
    std::string fallback = key.text     ? defaults.*key.text
                           : key.flag   ? FlagText(defaults.*key.flag)
                                        : std::to_string(defaults.*key.number);
    std::string value = platform::getProfileString(kSection, key.name, fallback, file).substr(0, kValueMax);
    if (key.text)
      settings.*key.text = value;
    else if (key.flag)
      settings.*key.flag = value == "ON";
    else
      settings.*key.number = std::clamp(NumberOr(value, defaults.*key.number), key.lo, key.hi);
  }
  return settings;
}

bool WriteWindowSettings(const WindowSettings &settings, const std::string &file) {
  bool written = true;
  for (const Key &key : Keys()) {
    std::string value = key.text   ? OneLine(settings.*key.text)
                        : key.flag ? FlagText(settings.*key.flag)
                                   : std::to_string(settings.*key.number);
    written = platform::writeProfileString(kSection, key.name, value, file) && written;
  }
  return written;
}

} // namespace tamselo

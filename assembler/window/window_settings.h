// The settings of the main window and its settings file.
#pragma once

#include <string>
#include <vector>

namespace tamselo {

// The settings of the main window, one field per control. A radio group holds
// its item index, a check box its state.
struct WindowSettings {
  std::string sourceFile;
  int radix = 0;        // Default, Hexadecimal, Decimal, Octal
  int warningLevel = 0; // Default, All Messages, Warnings and Errors, Errors Only
  int hexOutput = 0;    // Default, INHX8M, INHX8S, INHX32
  bool errorFile = true;
  bool listFile = true;
  bool xrefFile = false;
  bool objectFile = false;
  bool caseSensitive = true;
  bool enhancedMode = false;
  int macroExpansion = 0; // Default, On, Off
  std::string processor = "Default";
  int tabSize = 8;
  std::string extraOptions;
  int top = -1; // -1 centres the window on the screen
  int left = -1;
  bool saveSettings = true; // not kept in the file: every start has it ticked
};

constexpr int kTabSizeMin = 1;
constexpr int kTabSizeMax = 20;

// The items of the radio groups, in item order.
extern const std::vector<const char *> kRadixItems;
extern const std::vector<const char *> kWarningLevelItems;
extern const std::vector<const char *> kHexOutputItems;
extern const std::vector<const char *> kMacroExpansionItems;

// "Korvan.INI" in the program's own folder.
std::string SettingsFilePath();

// Reads the section of the window; a missing file or key gives its default.
WindowSettings ReadWindowSettings(const std::string &file);
// Writes every key in order; false when the file could not be written.
bool WriteWindowSettings(const WindowSettings &settings, const std::string &file);

} // namespace tamselo

#include "assembler/window/main_form.h"

#include <algorithm>

#include "assembler/device_table.h"
#include "assembler/utilities.h"

namespace tamselo {

Text WindowOptionText(const WindowSettings &s) {
  Text text = s.sourceFile.find_first_of(" \t") == std::string::npos ? Text(s.sourceFile)
                                                                    : Text("\"" + s.sourceFile + "\"");
  const std::pair<bool, char> switches[] = {{s.caseSensitive, 'c'}, {s.enhancedMode, 'y'}, {s.errorFile, 'e'},
                                            {s.listFile, 'l'},      {s.xrefFile, 'x'},     {s.objectFile, 'o'}};
  for (auto [on, letter] : switches) {
    text += " /";
    text += letter;
    text += on ? '+' : '-';
  }
  // The option of each radio group's items; item 0 ("Default") sends nothing.
  static const std::vector<const char *> kRadix = {"", " /rHex", " /rDec", " /rOct"};
  static const std::vector<const char *> kWarning = {"", " /w0", " /w1", " /w2"};
  static const std::vector<const char *> kHex = {"", " /aINHX8M", " /aINHX8S", " /aINHX32"};
  static const std::vector<const char *> kMacro = {"", " /m+", " /m-"};
  auto item = [](const std::vector<const char *> &options, int index) {
    return index > 0 && index < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(index)] : "";
  };
  text += item(kRadix, s.radix);
  text += item(kWarning, s.warningLevel);
  text += item(kHex, s.hexOutput);
  text += item(kMacro, s.macroExpansion);
  if (s.processor != "Default")
    text += " /p" + s.processor;
  text += " /t" + std::to_string(s.tabSize);
  text += " " + s.extraOptions;
  return text;
}

std::vector<std::string> ProcessorList() {
  std::vector<std::string> list{"Default"};
  for (std::size_t i = 0; i < kAsmDeviceRowCount; ++i)
    list.emplace_back(kAsmDeviceRows[i].name);
  return list;
}

MainForm::MainForm() : processors(ProcessorList()) {}

void MainForm::load(const WindowSettings &settings) {
  controls = settings;
  // The text of the field, as the file gives it; no entry is chosen yet.
  processorEntry = -1;
}

void MainForm::typeProcessor(const std::string &text) {
  controls.processor = text;
  processorEntry = -1;
}

void MainForm::chooseProcessor(int entry) {
  if (entry < 0 || entry >= static_cast<int>(processors.size()))
    return;
  processorEntry = entry;
  controls.processor = processors[static_cast<std::size_t>(entry)];
}

bool MainForm::processorExit() {
  if (processorEntry < 0) {
    std::string typed = UpperCase(Text(controls.processor)).str();
    if (typed == UpperCase(Text(processors.front())).str()) {
      chooseProcessor(0);
    } else {
      auto found = std::find(processors.begin() + 1, processors.end(), typed);
      if (found != processors.end())
        chooseProcessor(static_cast<int>(found - processors.begin()));
    }
  }
  if (processorEntry >= 0)
    return true;
  ShowErrorBox("Illegal processor.  Select a processor from the list.");
  chooseProcessor(0);
  return false;
}

std::optional<Text> MainForm::assembleClick() {
  if (controls.sourceFile.empty()) {
    ShowErrorBox("Must select file a name.");
    return std::nullopt;
  }
  // A typed name is checked before it is sent, also when Enter assembles
  // without leaving the field.
  if (!processorExit())
    return std::nullopt;
  return WindowOptionText(controls);
}

void MainForm::saveOnExit(const std::string &file) const {
  if (controls.saveSettings && !WriteWindowSettings(controls, file))
    ShowWarningBox("Couldn't save the settings to " + Quoted(file) + ".");
}

} // namespace tamselo

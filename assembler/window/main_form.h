// The main window's controls and events without the widgets that show them:
// what the settings file fills in, what Assemble sends to the driver, the
// check of a typed processor name and the saving at the end. No window
// toolkit here, so all of it runs without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assembler/text.h"
#include "assembler/window/window_settings.h"

namespace tamselo {

// The option text of Assemble: the source name (quoted when it holds a blank,
// so that it stays the one token the driver skips), the switches, the groups
// that are not at "Default", the processor, the tab size and, after one blank,
// the extra options.
Text WindowOptionText(const WindowSettings &settings);

// "Default", then every device of the assembler's device table in table order.
std::vector<std::string> ProcessorList();

class MainForm {
public:
  MainForm();

  // The controls as the settings give them.
  void load(const WindowSettings &settings);

  // The values of the controls; `processorEntry` is the processor list's
  // selected entry, -1 after a name was typed.
  WindowSettings controls;
  int processorEntry = 0;
  const std::vector<std::string> processors;

  void typeProcessor(const std::string &text);
  void chooseProcessor(int entry);
  // A HEX format does not apply to object assembly.
  bool hexOutputGreyed() const { return controls.objectFile; }

  // Leaving the processor field: a typed name selects its entry; one that is
  // not in the list gives the illegal-processor box and "Default" (false).
  bool processorExit();
  // Assemble: the option text for the driver, or nothing after a box (the
  // window stays).
  std::optional<Text> assembleClick();
  // The end of the program: the settings are written when Save Settings is
  // ticked; a file that cannot be written gives a warning box.
  void saveOnExit(const std::string &file) const;
};

} // namespace tamselo

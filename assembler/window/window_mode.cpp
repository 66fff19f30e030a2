#include "assembler/window/window_mode.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/x.H>

#include <cstdio>

#include "assembler/driver.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/window/fltk_ui.h"
#include "assembler/window/help_dialog.h"
#include "assembler/window/main_form.h"
#include "assembler/window/main_window.h"

namespace tamselo {

namespace {

// Resets the interface when the windows go, on every way out.
struct InterfaceInUse {
  explicit InterfaceInUse(UserInterface &ui) { setUserInterface(&ui); }
  ~InterfaceInUse() { setUserInterface(nullptr); }
};

} // namespace

int RunWindowMode() {
  // Opened here rather than by the toolkit, which ends the process when it
  // finds no display.
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "tamselo: no display for the window; %s\n", kCommandLineHint);
    return 1;
  }
  fl_open_display(display);
  FL_NORMAL_SIZE = 12;
  Fl_Tooltip::disable(); // the hints show in the window's bottom panel instead

  const std::string settingsFile = SettingsFilePath();
  MainForm form;
  form.load(ReadWindowSettings(settingsFile));
  HelpDialog help;
  MainWindow window(form, help);
  FltkInterface ui(help);
  InterfaceInUse inUse(ui);

  window.show();
  while (window.request() == MainWindow::Request::Waiting && window.shown())
    Fl::wait();
  if (window.request() == MainWindow::Request::Assemble) {
    window.pull();
    window.hide();
    try {
      RunAssembly(window.optionText(), form.controls.sourceFile);
    } catch (const ProgramExit &e) {
      return e.code; // the usage text, asked for among the extra options
    }
    if (!state.QuietMode)
      ui.waitForEnd();
  } else {
    window.pull();
  }
  form.saveOnExit(settingsFile);
  return ExitProgram();
}

} // namespace tamselo

extern "C" int tamselo_window_main() { return tamselo::RunWindowMode(); }

// The window back end of the assembler's user interface: message boxes, the
// progress window with its Cancel, OK and Help buttons, and the event pump.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <array>
#include <memory>
#include <string>

#include "assembler/ui.h"

class Fl_Box;
class Fl_Button;
class Fl_Progress;

namespace tamselo {

class HelpDialog;

class ProgressWindow : public Fl_Double_Window {
public:
  ProgressWindow();
  Fl_Box *operation, *file;
  Fl_Progress *gauge;
  std::array<Fl_Box *, 6> counters{};
  Fl_Button *ok, *help, *cancel;
};

class FltkInterface : public UserInterface {
public:
  explicit FltkInterface(HelpDialog &help);
  ~FltkInterface() override;

  void errorBox(const std::string &text) override;
  void warningBox(const std::string &text) override;
  void progressClear() override;
  void progressOperation(const std::string &text) override;
  void progressFile(const std::string &name) override;
  void progressGauge(int percent) override;
  void progressCounters(const RunCounters &counters) override;
  void progressFinished() override;
  void progressOutcome(const std::string &text, GaugeColour colour) override;
  void pumpEvents() override;
  void quietWait() override;

  // After the run: until OK is pressed or the progress window is closed.
  void waitForEnd();

private:
  static void Cancel(Fl_Widget *, void *self);
  static void Ok(Fl_Widget *, void *self);
  static void Closed(Fl_Widget *, void *self);
  static void Help(Fl_Widget *, void *self);
  void box(const std::string &text, const char *title);

  HelpDialog &help_;
  std::unique_ptr<ProgressWindow> window_;
  // The boxes, the outcome and the counters also go where the command line
  // writes them, for a window started from a terminal.
  TextInterface text_;
  std::string lastFile_;
  int lastGauge_ = -1;
  bool running_ = false;
  bool ended_ = false;
};

} // namespace tamselo

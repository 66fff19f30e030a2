// What the assembler needs of its user interface: message boxes, the progress
// window and one pass through the pending events per source line. The core
// talks only to this interface; the command line uses the text back end, the
// window its own back end.
#pragma once

#include <string>

namespace tamselo {

enum class GaugeColour { Lime, Red };

struct RunCounters {
  int errors = 0, warningsReported = 0, warningsSuppressed = 0;
  int messagesReported = 0, messagesSuppressed = 0, linesAssembled = 0;
};

class UserInterface {
public:
  virtual ~UserInterface() = default;
  // Modal boxes with one OK button.
  virtual void errorBox(const std::string &text) = 0;
  virtual void warningBox(const std::string &text) = 0;
  // The progress window.
  virtual void progressClear() = 0;
  virtual void progressOperation(const std::string &text) = 0;
  virtual void progressFile(const std::string &name) = 0;
  virtual void progressGauge(int percent) = 0;
  virtual void progressCounters(const RunCounters &counters) = 0;
  virtual void progressFinished() = 0;
  // The outcome of the run in the operation line, with the gauge's colour.
  virtual void progressOutcome(const std::string &text, GaugeColour colour) = 0;
  // Lets pending events run once (the Cancel button takes effect here).
  virtual void pumpEvents() = 0;
  // The half-second wait of quiet mode before the program ends.
  virtual void quietWait() = 0;
};

// The interface in use; the text back end unless another one is installed.
UserInterface &ui();
void setUserInterface(UserInterface *ui);

// The command-line back end: a box is one line of its text on standard error,
// nothing waits, and the outcome of a run with its counters goes to standard
// output.
class TextInterface : public UserInterface {
public:
  void errorBox(const std::string &text) override;
  void warningBox(const std::string &text) override;
  void progressClear() override;
  void progressOperation(const std::string &) override {}
  void progressFile(const std::string &) override {}
  void progressGauge(int) override {}
  void progressCounters(const RunCounters &counters) override;
  void progressFinished() override {}
  void progressOutcome(const std::string &text, GaugeColour colour) override;
  void pumpEvents() override {}
  void quietWait() override {}

private:
  RunCounters counters_;
  bool haveCounters_ = false;
};

} // namespace tamselo

#include <cstdio>

#include "assembler/ui.h"

namespace tamselo {

namespace {
TextInterface textInterface;
UserInterface *current = &textInterface;
} // namespace

UserInterface &ui() { return *current; }
void setUserInterface(UserInterface *u) { current = u ? u : &textInterface; }

void TextInterface::errorBox(const std::string &text) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
}

void TextInterface::warningBox(const std::string &text) { errorBox(text); }

void TextInterface::progressClear() { haveCounters_ = false; }

void TextInterface::progressCounters(const RunCounters &counters) {
  counters_ = counters;
  haveCounters_ = true;
}

void TextInterface::progressOutcome(const std::string &text, GaugeColour) {
  std::fflush(stderr);
  std::printf("%s\n", text.c_str());
  if (haveCounters_) {
    const RunCounters &c = counters_;
    std::printf("Errors:           %d\n", c.errors);
    std::printf("Warnings:         %d reported, %d suppressed\n", c.warningsReported, c.warningsSuppressed);
    std::printf("Messages:         %d reported, %d suppressed\n", c.messagesReported, c.messagesSuppressed);
    std::printf("Lines Assembled:  %d\n", c.linesAssembled);
    haveCounters_ = false;
  }
  std::fflush(stdout);
}

} // namespace tamselo

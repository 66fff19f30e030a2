// The texts of the assembler's windows: captions, the help pages and the
// about box.
#pragma once

#include <string>
#include <vector>

namespace tamselo {

// "Tamsel v" and the version, with the maker's name for the main window and
// the help dialog.
std::string MainCaption();
std::string ProgressCaption();

struct HelpPage {
  const char *title;
  const char *text;
};

// The seven pages in tab order; the last one is the FAQ.
const std::vector<HelpPage> &HelpPages();
constexpr int kFaqPage = 6;

constexpr const char *kProductName = "Tamsel for Linux";
// The notice lines under the version in the about box.
const std::vector<std::string> &AboutNotice();

} // namespace tamselo

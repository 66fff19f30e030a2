#include "objfile/option_words.h"

#include <cctype>
#include <cstring>

#include "platform/slash_args.h"

namespace optionwords {

namespace {

bool letterIn(char c, const char *letters) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c != '\0' && std::strchr(letters, c) != nullptr;
}

} // namespace

// "/strip-section" and "/mod-init" begin with letters of this set too.
bool linker(const std::string &word) {
  return !word.empty() && letterIn(word[0], "abcdeghiklmnopqsuvwxz?");
}

bool isStripSection(const std::string &a) { return a == "-strip-section" || a == "/strip-section"; }
bool isModInit(const std::string &a) { return a == "-mod-init" || a == "/mod-init"; }

LinkerValue linkerValue(const std::string &option) {
  if (isStripSection(option) || isModInit(option))
    return LinkerValue::Next;
  if (option.size() < 2)
    return LinkerValue::None;
  switch (std::tolower(static_cast<unsigned char>(option[1]))) {
  case 'o': case 'm': case 'l': case 'k': case 'n': case 'a': case 'p': case 'b': case 'u':
  case 'z':
    return LinkerValue::Attached;
  default:
    return LinkerValue::None;
  }
}

bool dravo(const std::string &word) { return word.size() == 1 && letterIn(word[0], "dinqv"); }

bool pernat(const std::string &word) { return word.size() == 1 && letterIn(word[0], "aqrv"); }

bool sabrel(const std::string &word) { return word.size() == 1 && letterIn(word[0], "cdhqrtx?"); }

bool isOption(const std::string &arg, Words words) {
  if (arg.empty())
    return false;
  if (arg[0] == '-')
    return true;
  return arg[0] == '/' && !platform::isPathArgument(arg, words);
}

std::string comparable(const std::string &arg, Words words) {
  if (!isOption(arg, words))
    return std::string();
  std::string a = arg;
  if (a.size() >= 2)
    a[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(a[1])));
  return a;
}

} // namespace optionwords

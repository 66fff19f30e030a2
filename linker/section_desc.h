// One SECTION directive: a section name, the code page that holds its
// contents (ROM=) and the data region where it runs (RAM=).
#pragma once

#include <ostream>
#include <string>

class SectionDesc {
public:
  SectionDesc() = default;
  SectionDesc(const std::string &name, const std::string &loadMemory, const std::string &runMemory)
      : cName(name), cLoadMemory(loadMemory), cRunMemory(runMemory) {}

  std::string getName() const { return cName; }
  std::string getLoadMemory() const { return cLoadMemory; }
  std::string getRunMemory() const { return cRunMemory; }

  // Only the names take part: two SECTION lines for one name are equal.
  bool operator<(const SectionDesc &other) const { return cName < other.cName; }
  bool operator==(const SectionDesc &other) const { return cName == other.cName; }

  void print(std::ostream &out) const {
    out << "SectionDesc:  cName=" << cName << ", cLoadMemory=" << cLoadMemory
        << ", cRunMemory=" << cRunMemory << '\n';
  }

private:
  std::string cName;
  std::string cLoadMemory;
  std::string cRunMemory;
};

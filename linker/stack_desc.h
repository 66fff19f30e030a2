// The STACK directive: the software stack's size and the data region that
// holds it. Size 0 with no memory stands for "no STACK read yet".
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

class StackDesc {
public:
  StackDesc(uint32_t size = 0, const std::string &runMemory = std::string())
      : cSize(size), cRunMemory(runMemory) {}

  uint32_t getSize() const { return cSize; }
  std::string getRunMemory() const { return cRunMemory; }

  bool operator<(const StackDesc &other) const { return cSize < other.cSize; }
  bool operator==(const StackDesc &other) const { return cSize == other.cSize; }

  void print(std::ostream &out) const {
    out << "StackDesc:  cSize=" << cSize << ", cRunMemory=" << cRunMemory << '\n';
  }

private:
  uint32_t cSize;
  std::string cRunMemory;
};

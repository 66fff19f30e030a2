// What the command-line reader and the script reader hand over, one call per
// item. Operations that return bool refuse an item by returning false with
// the complete text to report in `message`, leaving the state unchanged.
#pragma once

#include "linker/linear_memory.h"
#include "linker/memory.h"
#include "linker/section_desc.h"
#include "linker/stack_desc.h"

#include <cstdint>
#include <string>

class ParserClient {
public:
  virtual bool AddMinHeapSize(uint32_t size, std::string &message) = 0;
  virtual bool AddMapFile(const std::string &file, std::string &message) = 0;
  virtual bool AddOutputFile(const std::string &file, std::string &message) = 0;
  virtual bool AddObjectFile(const std::string &file, std::string &message) = 0;
  virtual bool AddLibraryFile(const std::string &file, std::string &message) = 0;
  virtual bool AddCodePage(const Memory &region, std::string &message) = 0;
  virtual bool AddLinearBank(const LinearMemory &region, std::string &message) = 0;
  virtual bool AddDataBank(const Memory &region, std::string &message) = 0;
  virtual bool AddShareBank(const Memory &region, std::string &message) = 0;
  virtual bool AddAccessBank(const Memory &region, std::string &message) = 0;
  virtual bool AddSectionDesc(const SectionDesc &desc, std::string &message) = 0;
  virtual bool AddStackDesc(const StackDesc &desc, std::string &message) = 0;
  virtual bool AddLibPath(const std::string &dir, std::string &message) = 0;
  virtual bool AddStrip(bool flag, std::string &message) = 0;
  virtual void SymbolToBeAddedToSymbolTable(const std::string &name, int32_t value) = 0;
  virtual void AddModInitVariable(const std::string &name, int32_t value) = 0;
  virtual void AddStripSection(const std::string &name) = 0;

protected:
  ~ParserClient() = default;
};

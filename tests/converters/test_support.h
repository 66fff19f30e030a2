// Shared by the converter and librarian tests: objects built with the
// object-file writer, and a runner for the real programs.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "objfile/coff.h"
#include "tests/common/run_merged.h"

namespace vt {

namespace fs = std::filesystem;

// A fixed clock for every program the tests run and every object they build.
constexpr const char *kEpoch = "1262347200"; // 2010-01-01 12:00:00 UTC

inline void fixClock() {
  ::setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
  ::setenv("TZ", "UTC", 1);
  ::tzset();
}

struct Result {
  int status = -1;
  std::string out;
};

// Runs program `name` of the build's bin/ folder in `dir`, standard output
// and error captured together; a run still going after `limitSeconds` (0:
// no limit) is ended.
inline Result run(const fs::path &dir, const std::string &program, const std::vector<std::string> &args,
                  unsigned limitSeconds = 0) {
  fixClock();
  std::string exe = program.find('/') == std::string::npos ? std::string(VELA_BIN) + "/" + program : program;
  std::vector<std::string> argv{exe};
  argv.insert(argv.end(), args.begin(), args.end());
  vela_test::MergedRun m = vela_test::runMerged(exe, argv, dir, true, limitSeconds);
  return Result{m.code, m.out};
}

inline std::string readFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const fs::path &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A fresh folder per test, removed at the end.
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/vela-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() {
    if (std::getenv("VELA_KEEP_TEST_DIRS"))
      return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path &path() const { return path_; }
  fs::path operator/(const std::string &name) const { return path_ / name; }

private:
  fs::path path_;
};

// Builds an object file through the object-file library's own writer.
class ObjectBuilder {
public:
  ObjectBuilder(uint16_t deviceCode, unsigned romWidthBits, uint16_t flags = F_ABSOLUTE | F_EXEC) {
    coff.cFileHdr.f_magic = MAGIC_VELA;
    coff.cFileHdr.f_flags = flags;
    coff.cOptHdr.proc_type = deviceCode;
    coff.cOptHdr.rom_width_bits = romWidthBits;
    coff.cOptHdr.ram_width_bits = 8;
  }

  uint32_t addString(const std::string &text) {
    for (const auto &[offset, s] : coff.cStrTab)
      if (s == text)
        return offset;
    uint32_t offset = next_;
    coff.cStrTab[static_cast<int>(offset)] = text;
    next_ += static_cast<uint32_t>(text.size()) + 1;
    return offset;
  }

  // Returns the section number.
  int section(const std::string &name, uint32_t flags, uint32_t paddr, const std::vector<uint8_t> &bytes,
              const std::vector<coff_lineno> &lines = {}) {
    int number = static_cast<int>(coff.cScnNum.size()) + 1;
    scnhdr h;
    if (name.size() > 8)
      addString(name);
    Coff::setName(h, coff.cStrTab, name);
    h.s_paddr = h.s_vaddr = paddr;
    h.s_size = static_cast<uint32_t>(bytes.size());
    h.s_flags = flags;
    coff.cScnNum[number] = name;
    coff.cScnHdr[name] = h;
    if (!bytes.empty())
      coff.cRawData[name] = Data(bytes.size(), reinterpret_cast<const char *>(bytes.data()));
    coff.cLineNo[name] = std::vector<coff_lineno>(lines.begin(), lines.end());
    return number;
  }

  // Returns the symbol index.
  uint32_t symbol(const std::string &name, uint32_t value, int16_t scnum, int8_t sclass) {
    syment s;
    if (name.size() > 8)
      addString(name);
    Coff::setName(s, coff.cStrTab, name);
    s.n_value = value;
    s.n_scnum = scnum;
    s.n_sclass = sclass;
    coff.cSymTab.push_back(s);
    coff.cAuxKind.push_back(AUX_NONE);
    return static_cast<uint32_t>(coff.cSymTab.size() - 1);
  }

  // A .file entry and its auxiliary entry; returns the .file's index.
  uint32_t file(const std::string &name, uint32_t incline = 0, uint8_t flags = 0) {
    uint32_t index = symbol(".file", 0, N_DEBUG, C_FILE);
    coff.cSymTab.back().n_numaux = 1;
    syment auxEntry;
    aux_file a;
    a.x_offset = addString(name);
    a.x_incline = incline;
    a.x_flags = flags;
    a.store(auxEntry);
    coff.cSymTab.push_back(auxEntry);
    coff.cAuxKind.push_back(AUX_FILE);
    return index;
  }

  void eof() { symbol(".eof", 0, N_DEBUG, C_FILE); }

  void write(const fs::path &path) {
    coff.cFileName = path.string();
    fixClock();
    coff.preWrite();
    if (!coff.write())
      std::abort();
  }

  Coff coff;

private:
  uint32_t next_ = 4;
};

inline coff_lineno line(uint32_t srcndx, uint16_t lnno, uint32_t paddr) {
  coff_lineno l;
  l.l_srcndx = srcndx;
  l.l_lnno = lnno;
  l.l_paddr = paddr;
  return l;
}

} // namespace vt

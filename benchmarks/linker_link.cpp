// The linker as a user runs it: the real _lorrek, through every phase to the
// linked object and the map file, on generated inputs:
//   - many small objects (a share of a common code section, a data and an
//     initialised-data section of their own, nine symbols, and a call to
//     the next object's symbol), beside GNU ld linking as many host objects
//     of the same shape where ld is installed;
//   - one object of many code sections against a script with as many
//     regions, each section assigned to its own region.
// For each size it prints the times, the peak memory and how the time grew
// against the smallest size.
//
//   build/benchmarks/linker_bench [--repeat N] [--keep]
//
// --keep leaves the generated folders in place (for a profiler) and names them.
#include "measure.h"

#include "tests/linker/fixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";

// --- host objects: minimal ELF64 x86-64 relocatable files -------------------

template <class T> void put(std::string &out, T value) {
  out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

struct Sym {
  uint32_t name;
  uint8_t info;
  uint16_t shndx;
  uint64_t value;
};

// .text (a call to the next object's first symbol and a return), .data of one
// byte, .bss of two, nine global functions in .text and one undefined symbol.
std::string hostObject(int i, int count) {
  std::string strtab(1, '\0');
  std::vector<Sym> syms{{0, 0, 0, 0}};
  for (int s = 0; s < 9; ++s) {
    syms.push_back({uint32_t(strtab.size()), 0x12, 1, uint64_t(s % 4)}); // GLOBAL FUNC
    strtab += "s" + std::to_string(i) + "_" + std::to_string(s) + '\0';
  }
  syms.push_back({uint32_t(strtab.size()), 0x10, 0, 0}); // GLOBAL NOTYPE, undefined
  strtab += "s" + std::to_string((i + 1) % count) + "_0" + '\0';
  const uint64_t callee = syms.size() - 1;

  const std::string text("\xe8\0\0\0\0\xc3\x90\x90", 8);
  std::string rela;
  put<uint64_t>(rela, 1);
  put<uint64_t>(rela, callee << 32 | 4); // R_X86_64_PLT32
  put<int64_t>(rela, -4);
  const std::string data(1, '\1');
  std::string symtab;
  for (const Sym &s : syms) {
    put<uint32_t>(symtab, s.name);
    put<uint8_t>(symtab, s.info);
    put<uint8_t>(symtab, 0);
    put<uint16_t>(symtab, s.shndx);
    put<uint64_t>(symtab, s.value);
    put<uint64_t>(symtab, 0);
  }
  const std::string shstrtab("\0.text\0.rela.text\0.data\0.bss\0.symtab\0.strtab\0.shstrtab\0", 55);

  struct Shdr {
    uint32_t name, type;
    uint64_t flags;
    const std::string *body;
    uint64_t size;
    uint32_t link, info;
    uint64_t align, entsize;
  };
  const Shdr shdrs[] = {
      {0, 0, 0, nullptr, 0, 0, 0, 0, 0},
      {1, 1, 6, &text, text.size(), 0, 0, 16, 0},           // .text AX
      {7, 4, 0x40, &rela, rela.size(), 5, 1, 8, 24},        // .rela.text
      {18, 1, 3, &data, data.size(), 0, 0, 1, 0},           // .data WA
      {24, 8, 3, nullptr, 2, 0, 0, 1, 0},                   // .bss WA, no bytes
      {29, 2, 0, &symtab, symtab.size(), 6, 1, 8, 24},      // .symtab, all global
      {37, 3, 0, &strtab, strtab.size(), 0, 0, 1, 0},       // .strtab
      {45, 3, 0, &shstrtab, shstrtab.size(), 0, 0, 1, 0},   // .shstrtab
  };
  std::string body;
  std::vector<uint64_t> offsets;
  for (const Shdr &h : shdrs) {
    while (body.size() % 8)
      body += '\0';
    offsets.push_back(64 + body.size());
    if (h.body)
      body += *h.body;
  }
  while (body.size() % 8)
    body += '\0';
  std::string out("\x7f" "ELF\x02\x01\x01", 7);
  out.append(9, '\0');
  put<uint16_t>(out, 1);  // ET_REL
  put<uint16_t>(out, 62); // x86-64
  put<uint32_t>(out, 1);
  put<uint64_t>(out, 0);
  put<uint64_t>(out, 0);
  put<uint64_t>(out, 64 + body.size()); // section headers after the bodies
  put<uint32_t>(out, 0);
  put<uint16_t>(out, 64);
  put<uint16_t>(out, 0);
  put<uint16_t>(out, 0);
  put<uint16_t>(out, 64);
  put<uint16_t>(out, 8);
  put<uint16_t>(out, 7);
  out += body;
  for (std::size_t k = 0; k < 8; ++k) {
    const Shdr &h = shdrs[k];
    put<uint32_t>(out, h.name);
    put<uint32_t>(out, h.type);
    put<uint64_t>(out, h.flags);
    put<uint64_t>(out, 0);
    put<uint64_t>(out, k == 0 ? 0 : offsets[k]);
    put<uint64_t>(out, h.size);
    put<uint32_t>(out, h.link);
    put<uint32_t>(out, h.info);
    put<uint64_t>(out, h.align);
    put<uint64_t>(out, h.entsize);
  }
  return out;
}

// --- our objects -------------------------------------------------------------

std::vector<std::string> objectNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    names.push_back("o" + std::to_string(i) + ".o");
  return names;
}

void writeObjects(const fs::path &dir, int count, bool host) {
  std::ostringstream d;
  for (int i = 0; i < count; ++i) {
    if (host) {
      std::ofstream(dir / ("h" + std::to_string(i) + ".o"), std::ios::binary) << hostObject(i, count);
      continue;
    }
    d << "object o" << i << ".o device=TQ2210\n"
      << "section .text code size=4\n"
      << "section d" << i << " udata size=2\n"
      << "section v" << i << " idata size=1\n";
    for (int s = 0; s < 9; ++s)
      d << "define s" << i << "_" << s << " .text " << s % 4 << "\n";
    d << "extern s" << (i + 1) % count << "_0\n"
      << "reloc .text 0 s" << (i + 1) % count << "_0 1\n";
  }
  if (!host)
    fixture::build(d.str(), dir);
}

// One object of `count` code sections of 2 bytes and a script of as many
// 4-location code pages, section i assigned to page i.
void writeSections(const fs::path &dir, int count) {
  std::ostringstream d, script;
  d << "object big.o device=TQ2210\n";
  script << "DATABANK NAME=gpr0 START=0x20 END=0xFF\n";
  for (int i = 0; i < count; ++i) {
    d << "section c" << i << " code size=2\n";
    script << "CODEPAGE NAME=p" << i << " START=" << 4 * i << " END=" << 4 * i + 3 << "\n";
  }
  script << "CODEPAGE NAME=rest START=" << 4 * count << " END=" << 4 * count + 0xFFF << "\n";
  for (int i = 0; i < count; ++i)
    script << "SECTION NAME=c" << i << " ROM=p" << i << "\n";
  fixture::build(d.str(), dir);
  std::ofstream(dir / "big.lkr") << script.str();
}

void row(const char *what, int n, const bench::Measured &m, double first,
         const bench::Measured *peer) {
  if (!m.ok) {
    std::printf("%-9s %6d   _lorrek failed\n", what, n);
    return;
  }
  std::printf("%-9s %6d %9.3f %9.1f %8.2f", what, n, m.seconds, m.peakKb / 1024.0,
              m.seconds / first);
  if (peer && peer->ok)
    std::printf(" %9.3f %9.1f %9.2f", peer->seconds, peer->peakKb / 1024.0,
                m.seconds / peer->seconds);
  std::printf("\n");
  std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const int repeat = options.repeat;
  auto done = [&](const fs::path &dir) { options.done(dir); };
  const bool haveLd = bench::available("ld");
  const int sizes[] = {2000, 10000, 20000};
  std::printf("%-9s %6s %9s %9s %8s %9s %9s %9s\n", "input", "n", "ours s", "ours MB", "growth",
              "ld s", "ld MB", "ours/ld");
  double first = 0;
  for (int n : sizes) {
    char pattern[] = "/tmp/vela-linker-bench-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    bench::inChild([&] { writeObjects(dir, n, false); });
    std::ofstream(dir / "t.lkr") << "CODEPAGE NAME=page START=0x0 END=0x1FFFFF\n"
                                    "DATABANK NAME=gpr0 START=0x0 END=0xFFFFF\n";
    std::vector<std::string> args{kLinker, "/q", "t.lkr"};
    for (const std::string &name : objectNames(n))
      args.push_back(name);
    for (const char *a : {"/o", "out.o", "/m", "out.map"})
      args.push_back(a);
    bench::Measured ours = bench::run(args, dir, repeat);
    bench::Measured ld;
    if (haveLd) {
      bench::inChild([&] { writeObjects(dir, n, true); });
      std::vector<std::string> ldArgs{"ld", "-o", "a.out", "-e", "s0_0"};
      for (int i = 0; i < n; ++i)
        ldArgs.push_back("h" + std::to_string(i) + ".o");
      ld = bench::run(ldArgs, dir, repeat);
    }
    if (first == 0)
      first = ours.seconds;
    row("objects", n, ours, first, haveLd ? &ld : nullptr);
    done(dir);
  }
  first = 0;
  for (int n : sizes) {
    char pattern[] = "/tmp/vela-linker-bench-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    bench::inChild([&] { writeSections(dir, n); });
    bench::Measured ours =
        bench::run({kLinker, "/q", "big.lkr", "big.o", "/o", "out.o", "/m", "out.map"}, dir, repeat);
    if (first == 0)
      first = ours.seconds;
    row("sections", n, ours, first, nullptr);
    done(dir);
  }
  if (!haveLd)
    std::printf("ld is not installed: no comparison\n");
  return 0;
}

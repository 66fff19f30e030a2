// Reads, verifies and writes an object of n symbols (a quarter of them with
// long names, every tenth a function with two auxiliary entries) and n * 10
// bytes of section data with relocations and line entries: 100,000 symbols
// and 1 MB at the largest size. The time should grow linearly with n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "objfile/coff.h"

namespace {

Coff build(int n, const std::string &path) {
  Coff c;
  c.cFileName = path;
  c.cFileHdr.f_opthdr = OPTHSZ;
  const int sections = 16;
  // Splits n * 10 bytes evenly over the 16 sections, so n = 25,000 gives 15,625 bytes each.
  const unsigned long bytes = static_cast<unsigned long>(n) * 10 / sections;
  for (int s = 0; s < sections; ++s) {
    std::string name = ".code" + std::to_string(s);
    scnhdr h;
    Coff::setName(h, c.cStrTab, name);
    h.s_flags = STYP_TEXT;
    c.cScnNum[s + 1] = name;
    c.cScnHdr[name] = h;
    Data d(bytes);
    for (unsigned long i = 0; i < bytes; ++i)
      d.bytes()[i] = static_cast<char>(i * 7);
    c.cRawData[name] = d;
  }
  // COFF string table offsets count from its four-byte size field, so the first name sits at 4.
  // Each name takes its length plus a terminating zero: "symbol_number_0" has 15 characters, which
  // puts the next at 20.
  int offset = 4;
  int i = 0;
  while (i < n) {
    syment s;
    // Section numbers start at 1, matching the keys of cScnNum filled above.
    int16_t scn = static_cast<int16_t>(1 + i % sections);
    s.n_scnum = scn;
    s.n_value = static_cast<uint32_t>(i % bytes);
    s.n_sclass = C_EXT;
    std::string name = "symbol_number_" + std::to_string(i);
    if (i % 4 == 0) {
      c.cStrTab[offset] = name;
      s._n_name.setOffset(static_cast<uint32_t>(offset));
      offset += static_cast<int>(name.size()) + 1;
    } else {
      Coff::setName(s, c.cStrTab, "s" + std::to_string(i));
    }
    // A function needs two more table slots for its auxiliary entries, so none starts where they
    // would pass n.
    bool function = i % 10 == 0 && i + 2 < n;
    if (function) {
      s.n_type = DT_FCN << N_BTSHFT;
      s.n_numaux = 2;
    }
    c.cSymTab.push_back(s);
    // cAuxKind runs parallel to cSymTab: every push to one needs a push to the other.
    c.cAuxKind.push_back(AUX_NONE);
    if (function) {
      syment aux;
      aux_fcn f;
      // Index of the entry after the function and its two auxiliaries: 23 for a function at 20.
      f.x_endndx = static_cast<uint32_t>(i + 3);
      f.store(aux);
      c.cSymTab.push_back(aux);
      c.cAuxKind.push_back(AUX_FCN);
      syment calls;
      aux_fcn_calls k;
      k.x_calleendx = 0xFFFFFFFFu;
      k.store(calls);
      c.cSymTab.push_back(calls);
      c.cAuxKind.push_back(AUX_FCN_CALLS);
      std::string scnName = c.cScnNum[scn];
      c.cLineNo[scnName].push_back(coff_lineno{0, static_cast<uint16_t>(i), s.n_value, 1, static_cast<uint32_t>(i)});
      i += 3;
    } else {
      ++i;
    }
    // i has already advanced, so i - 1 is the plain symbol just added: symbol 5 leaves i at 6 and
    // is the relocation's target. A function at 20 leaves 23, which is odd, so no relocation names
    // an auxiliary entry.
    if (i % 2 == 0)
      c.cReloc[c.cScnNum[scn]].push_back(reloc{s.n_value, static_cast<uint32_t>(i - 1), 0, 4});
  }
  c.preWrite();
  return c;
}

void ReadVerifyWrite(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::string in = "/tmp/objfile_bench_in_" + std::to_string(getpid()) + ".o";
  const std::string out = "/tmp/objfile_bench_out_" + std::to_string(getpid()) + ".o";
  Coff source = build(n, in);
  if (!source.write()) {
    state.SkipWithError("could not write the input object");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<Coff> c(Coff::make(in));
    if (!c || !c->verify()) {
      state.SkipWithError("the object did not read back");
      // Leaves the loop rather than the function, so both temporary files are still removed below.
      break;
    }
    // Redirects the write, keeping the input unchanged for the next iteration.
    c->cFileName = out;
    if (!c->write()) {
      state.SkipWithError("the object could not be written");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
  state.SetComplexityN(n);
  std::remove(in.c_str());
  std::remove(out.c_str());
}

} // namespace

BENCHMARK(ReadVerifyWrite)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();

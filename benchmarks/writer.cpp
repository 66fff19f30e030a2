// Branch resolution and the object writer on one generated function of
// 4,000 to 32,000 words, a conditional branch every 8 words to a label 40
// to 3,000 words on (so every form occurs), in process.
//
//   build/benchmarks/writer_bench [--benchmark_repetitions=3]
//
// "s/word" is the time per program word; "peak_kB" the process's largest
// resident size so far. Resolution repeats whole walks until nothing
// changes, each walk linear in the list; the fitted complexity shows the
// growth.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/codegen/regsyms.h"
#include "compiler/emitter/emitter.h"
#include "compiler/optimizer/optimizer.h"
#include "compiler/frontend/semantic.h"

namespace {

void begin_module() {
  static bool begun = false;
  if (!begun) {
    begun = true;
    trnInitialize();
    sym_begin_module();
    genInitSymbols();
  }
}

sym_t *entry(symkind_t kind) {
  sym_t *e = static_cast<sym_t *>(std::calloc(1, sizeof(sym_t)));
  e->type = kind;
  e->line = 1;
  e->file = "bench.c";
  return e;
}

void add(sym_t *e) { *static_cast<sym_t **>(list_append(master_symbol_list)) = e; }

// A module of one function with `words` one-word instructions and its
// branches, in a code section of its own.
section_t *module(long words) {
  master_symbol_list = list_create(sizeof(sym_t *));
  sym_t *file = entry(SOURCE_FILE);
  static const std::string path = std::filesystem::absolute("bench.c").string();
  file->name = strdup(path.c_str());
  add(file);
  section_t *code = static_cast<section_t *>(std::calloc(1, sizeof(section_t)));
  code->type = CODE_SCN;
  code->name = strdup(".code_bench");
  sym_t *scn = entry(SECTION);
  scn->data.section = code;
  add(scn);
  sym_t *f = sym_create_symbol("f", type_copy(void_function_type), EXTERNAL_LINKAGE, NO_SCLASS);
  sym_t *b = entry(BEGIN_FUNCTION), *e = entry(END_FUNCTION);
  b->data.function = e->data.function = f;
  f->begin_entry = b;
  f->end_entry = e;
  add(b);
  add(e);

  std::vector<ocode_t *> nodes{objBeginFunct(f, 1, "bench.c")};
  std::vector<std::pair<long, sym_t *>> pending; // word at which a label goes
  for (long w = 0; w < words; ++w) {
    for (auto it = pending.begin(); it != pending.end();)
      if (it->first == w) {
        nodes.push_back(objLabel(it->second, 1, "bench.c"));
        it = pending.erase(it);
      } else {
        ++it;
      }
    if (w % 8 == 0 && w + 3000 < words) {
      sym_t *l = sym_temp_label(1, "bench.c");
      nodes.push_back(objBZSymbol(l, 1, "bench.c"));
      pending.emplace_back(w + 40 + (w * 37) % 2960, l);
    } else {
      nodes.push_back(objInst(i18_MOVLW(w & 0xFF), 1, "bench.c"));
    }
  }
  for (auto &[at, l] : pending)
    nodes.push_back(objLabel(l, 1, "bench.c"));
  nodes.push_back(objInst(i18_RETURN(0), 1, "bench.c"));
  nodes.push_back(objEndFunct(f, 1, "bench.c"));
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    nodes[i - 1]->next = nodes[i];
    nodes[i]->prev = nodes[i - 1];
  }
  code->ilist = nodes[0];
  return code;
}

void free_module(section_t *code) {
  for (ocode_t *n = code->ilist, *next; n != nullptr; n = next) {
    next = n->next;
    ocodeFree(n);
  }
  code->ilist = nullptr;
  list_free(master_symbol_list, nullptr);
  master_symbol_list = nullptr;
}

long peak_kB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void report(benchmark::State &state, long words) {
  state.SetComplexityN(words);
  state.counters["s/word"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["peak_kB"] = static_cast<double>(peak_kB());
}

void BM_ResolveBranches(benchmark::State &state) {
  begin_module();
  const long words = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    section_t *code = module(words);
    state.ResumeTiming();
    s_resolve_branches(&code->ilist);
    state.PauseTiming();
    free_module(code);
    state.ResumeTiming();
  }
  report(state, words);
}

void BM_WriteObject(benchmark::State &state) {
  begin_module();
  const long words = state.range(0);
  const std::string object = std::filesystem::temp_directory_path() / ("writer_bench_" + std::to_string(getpid()) + ".o");
  for (auto _ : state) {
    state.PauseTiming();
    section_t *code = module(words);
    s_resolve_branches(&code->ilist);
    state.ResumeTiming();
    emit_write_object_file(object.c_str());
    state.PauseTiming();
    free_module(code);
    state.ResumeTiming();
  }
  std::filesystem::remove(object);
  report(state, words);
}

BENCHMARK(BM_ResolveBranches)
    ->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteObject)
    ->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)
    ->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();

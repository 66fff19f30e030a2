// The optimizer's per-function loop on one generated function of 500 to
// 4,000 statements, each a switch case (a compare and a branch), a bit test,
// a call or a few moves through a bank selection, with labels a few
// statements on; and branch resolution of the same function.
//
//   build/benchmarks/optimizer_bench [--benchmark_repetitions=3]
//
// "s/stmt" is the time per statement, "iterations" the loop's iterations
// for the function; the fitted complexity shows the growth. Resolution
// repeats whole walks over the section and may grow quadratically.
//
// The data-flow passes (definitions, reaching definitions, uses, chains and
// dead-code removal) once over the function's blocks, the loop without the
// passes that rewrite by data flow, and one pass of procedural abstraction
// over the function's section: every pair of blocks is compared at every
// pair of positions, so its time grows with the square of the section.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/codegen/regsyms.h"
#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/opt_passes.h"
#include "compiler/optimizer/optimizer.h"
#include "compiler/optimizer/proc_abstraction.h"
#include "compiler/driver/options.h"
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

sym_t *variable(const char *name, range_t range) {
  type_t *t = type_copy(char_type);
  t->location = RAM_LOC;
  t->range = range;
  return sym_create_symbol(name, t, EXTERNAL_LINKAGE, NO_SCLASS);
}

struct Module {
  section_t code{};
  ocode_t *bfunct = nullptr;
};

// One function of `statements` statements.
Module *module(long statements) {
  static sym_t *g = sym_create_symbol("g", type_copy(void_function_type), EXTERNAL_LINKAGE, NO_SCLASS);
  static sym_t *f = sym_create_symbol("f", type_copy(void_function_type), EXTERNAL_LINKAGE, NO_SCLASS);
  static sym_t *near_x = variable("x", NEAR_RANGE), *far_a = variable("a", FAR_RANGE),
               *far_b = variable("b", FAR_RANGE);
  Module *m = new Module;
  m->code.type = CODE_SCN;
  std::vector<ocode_t *> nodes{objBeginFunct(f, 1, "bench.c")};
  std::vector<std::pair<long, sym_t *>> pending; // statement before which a label goes
  auto inst = [&](inst_t *i) { nodes.push_back(objInst(i, 1, "bench.c")); };
  for (long s = 0; s < statements; ++s) {
    for (auto it = pending.begin(); it != pending.end();)
      if (it->first == s) {
        nodes.push_back(objLabel(it->second, 1, "bench.c"));
        it = pending.erase(it);
      } else {
        ++it;
      }
    sym_t *l = sym_temp_label(1, "bench.c");
    switch (s % 4) {
    case 0: // a switch case
      inst(i18_opWF(MOVF, near_x, 0, 0, 0));
      inst(i18_XORLW(s & 0xFF));
      nodes.push_back(objBZSymbol(l, 1, "bench.c"));
      break;
    case 1: // a bit test
      nodes.push_back(objBTFBCSymbol(near_x, 0, 0, static_cast<int>(s % 8), l, 1, "bench.c"));
      inst(i18_opWF(INCF, near_x, 0, 1, 0));
      break;
    case 2: // a call
      inst(i18_CALL(g, 0, 0));
      inst(i18_CALL2(g, 0));
      nodes.push_back(objBranchSymbol(l, 1, "bench.c"));
      break;
    default: // moves
      inst(i18_BANKSEL(far_a, 0));
      inst(i18_MOVFF(far_a, 0));
      inst(i18_MOVFF2(far_a, 0, far_b, 0));
      inst(i18_MOVLW(s & 3));
      inst(i18_MOVWF(near_x, 0));
      break;
    }
    pending.emplace_back(s + 1 + s % 5, l);
  }
  for (auto &[at, l] : pending)
    nodes.push_back(objLabel(l, 1, "bench.c"));
  inst(i18_RETURN(0));
  nodes.push_back(objEndFunct(f, 1, "bench.c"));
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    nodes[i - 1]->next = nodes[i];
    nodes[i]->prev = nodes[i - 1];
  }
  m->bfunct = nodes[0];
  m->code.ilist = nodes[0];
  s_convert_literal_branches(&m->code.ilist);
  return m;
}

void free_module(Module *m) {
  for (ocode_t *n = m->code.ilist, *next; n != nullptr; n = next) {
    next = n->next;
    ocodeFree(n);
  }
  delete m;
}

void report(benchmark::State &state, long statements) {
  state.SetComplexityN(statements);
  state.counters["s/stmt"] =
      benchmark::Counter(static_cast<double>(statements),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OptimizeFunction(benchmark::State &state) {
  begin_module();
  const long statements = state.range(0);
  int iterations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module *m = module(statements);
    state.ResumeTiming();
    iterations = s_optimize_function(m->bfunct);
    state.PauseTiming();
    free_module(m);
    state.ResumeTiming();
  }
  report(state, statements);
  state.counters["iterations"] = iterations;
}

void BM_ResolveBranches(benchmark::State &state) {
  begin_module();
  const long statements = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Module *m = module(statements);
    state.ResumeTiming();
    s_resolve_branches(&m->code.ilist);
    state.PauseTiming();
    free_module(m);
    state.ResumeTiming();
  }
  report(state, statements);
}

void BM_OptimizeFunctionWithoutDataFlow(benchmark::State &state) {
  begin_module();
  do_copy_propagation = do_redundant_store_elimination = do_dead_code_removal = 0;
  const long statements = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Module *m = module(statements);
    state.ResumeTiming();
    s_optimize_function(m->bfunct);
    state.PauseTiming();
    free_module(m);
    state.ResumeTiming();
  }
  do_copy_propagation = do_redundant_store_elimination = do_dead_code_removal = 1;
  report(state, statements);
}

void BM_DataFlow(benchmark::State &state) {
  begin_module();
  const long statements = state.range(0);
  long definitions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module *m = module(statements);
    int counter = 1;
    block_t *blocks = s_calculate_basic_blocks(m->bfunct, &counter);
    state.ResumeTiming();
    bitset_map_t *defs = opt_bitmap_defs(blocks);
    opt_reaching_defs(blocks, defs);
    bitset_map_t *uses = opt_bitmap_uses(blocks);
    opt_build_chains(defs, uses);
    opt_dead_code_removal(void_type, blocks, defs, uses);
    definitions = static_cast<long>(defs->ref.size());
    s_free_dataflow_sets(blocks);
    free_bitset_map(defs);
    free_bitset_map(uses);
    state.PauseTiming();
    s_convert_block_branches(blocks);
    free_module(m);
    state.ResumeTiming();
  }
  report(state, statements);
  state.counters["definitions"] = static_cast<double>(definitions);
}

void BM_ProceduralAbstraction(benchmark::State &state) {
  begin_module();
  const long statements = state.range(0);
  static char name[] = ".code";
  sym_t entry{};
  entry.type = SECTION;
  int abstracted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module *m = module(statements);
    m->code.name = name;
    entry.data.section = &m->code;
    state.ResumeTiming();
    abstracted = perform_procedural_abstraction(&entry, m->code.ilist);
    state.PauseTiming();
    free_module(m);
    state.ResumeTiming();
  }
  report(state, statements);
  state.counters["abstracted"] = abstracted;
}

BENCHMARK(BM_OptimizeFunction)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResolveBranches)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OptimizeFunctionWithoutDataFlow)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DataFlow)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ProceduralAbstraction)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);

} // namespace

BENCHMARK_MAIN();

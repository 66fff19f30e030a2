// Throughput of decoding and disassembly, in program words per second, over
// every valid word of each family (as the COD converter meets them).
#include "devicedb/instset.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace devicedb;

namespace {

// Words per second over the whole run.
void reportWords(benchmark::State &state, size_t wordsPerIteration) {
  state.counters["words/s"] =
      benchmark::Counter(static_cast<double>(wordsPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

// The counter is wider than a word because a 16-bit one would wrap from 0xFFFF to 0 and the loop
// would never end.
std::vector<uint16_t> validWords(int set) {
  std::vector<uint16_t> words;
  for (uint32_t w = 0; w <= 0xFFFF; ++w)
    if (isOpcodeValid(static_cast<uint16_t>(w), set, 1))
      words.push_back(static_cast<uint16_t>(w));
  return words;
}

// The word list is built before the timing loop, so filtering isn't measured. The sum gives the
// decoded results a use, which keeps the compiler from dropping the calls.
void BM_Decode(benchmark::State &state) {
  const int set = static_cast<int>(state.range(0));
  const std::vector<uint16_t> words = validWords(set);
  for (auto _ : state) {
    unsigned sum = 0;
    for (uint16_t w : words)
      sum += getInstType(w, set) + getOperandOne(w, set);
    benchmark::DoNotOptimize(sum);
  }
  reportWords(state, words.size());
}

// Unlike the other two, this runs over all 65,536 values, so its rate includes the rejected words.
void BM_Validate(benchmark::State &state) {
  const int set = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int valid = 0;
    for (uint32_t w = 0; w <= 0xFFFF; ++w)
      valid += isOpcodeValid(static_cast<uint16_t>(w), set, 1);
    benchmark::DoNotOptimize(valid);
  }
  reportWords(state, 65536);
}

void BM_Disasm(benchmark::State &state) {
  const int set = static_cast<int>(state.range(0));
  const std::vector<uint16_t> words = validWords(set);
  for (auto _ : state) {
    unsigned char used = 0;
    size_t chars = 0;
    uint32_t address = 0;
    // Addresses restart at 0 in each iteration and advance 2 bytes per word, so every iteration
    // does the same work. Reading the first character of each result keeps the text in use.
    for (uint16_t w : words) {
      chars += disasm(address, w, 0xF123, &used, set, 1)[0];
      address += 2;
    }
    benchmark::DoNotOptimize(chars);
  }
  reportWords(state, words.size());
}

// Registers one run per instruction set; the benchmarks read the value back with state.range(0).
void families(benchmark::internal::Benchmark *b) {
  for (int set : {_Cemb, _Doru, _Brix, _Ostra, _Ebbit})
    b->Arg(set);
  b->ArgName("set");
}

} // namespace

BENCHMARK(BM_Decode)->Apply(families);
BENCHMARK(BM_Validate)->Apply(families);
BENCHMARK(BM_Disasm)->Apply(families);

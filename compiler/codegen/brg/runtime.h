// What every generated matcher shares: the kid shapes, the action type, the
// matcher's fatal stop, and the small constexpr counters with which a
// generated matcher checks its own tables at compile time.
#pragma once

#include "compiler/codegen/brg/shared.h"
#include "compiler/frontend/lowlevel.h"

#include <cstddef>

// Cost meaning "none found yet", and the cost of a rule that does not apply.
constexpr int BRG_NO_COST = 32767;
constexpr int BRG_NOT_APPLICABLE = 10000;

typedef void (*brg_action_t)(pcodell_t *p);

// Stores into kids[0..2] the nodes a rule of that shape takes as kids.
void brg_fill_kids(pcodell_t *p, int shape, pcodell_t **kids);

// A matcher error: prints the message on standard output and ends the run
// with exit status 1 (through platform::ExitRequest, so the driver's clean-up
// still runs). `function` names the caller and is not printed. "Bad terminal"
// formats print the operator's name for a known operator, else the number;
// every other format gets one more newline after it.
[[noreturn]] void fatal(const char *function, const char *format, int argument);

// Compile-time counters over a grammar's tables, for its self-check.
template <std::size_t N>
constexpr int brg_count_rules(const unsigned char (&shape)[N], int first, int last, int which) {
  int n = 0;
  for (int r = first; r <= last && r < static_cast<int>(N); ++r)
    n += shape[r] != BRG_NO_RULE && (which < 0 || shape[r] == which);
  return n;
}

template <std::size_t N>
constexpr int brg_count_actions(const brg_action_t (&table)[N], int first, int last) {
  int n = 0;
  for (int r = first; r <= last && r < static_cast<int>(N); ++r)
    n += table[r] != nullptr;
  return n;
}

template <std::size_t N> constexpr int brg_count_decoded(const short (&decode)[N], int first, int last) {
  int n = 0;
  for (std::size_t i = 1; i < N; ++i)
    n += decode[i] >= first && decode[i] <= last;
  return n;
}


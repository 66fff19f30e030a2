// What the generator and the matchers it writes agree on: the kid shapes and
// the width of a nonterminal's packed rule field.
#pragma once

// Kid shapes: where a rule's kids sit below the node its root matches, in
// kid order (L is LEFT_CHILD, R RIGHT_CHILD, applied from the node down; the
// blanks between kids are written "_").
enum brg_shape_t : unsigned char {
  BRG_none,    // no kids
  BRG_self,    // the node itself: chain rules
  BRG_L,
  BRG_R,
  BRG_LL,
  BRG_LR,
  BRG_LLL,
  BRG_LLLL,
  BRG_L_R,
  BRG_LL_R,
  BRG_LLL_R,
  BRG_LLLL_R,
  BRG_LL_LR,
  BRG_LL_RL,
  BRG_L_RL,
  BRG_L_RL_RR,
  BRG_SHAPE_COUNT,
  BRG_NO_RULE = 255, // a rule number that no rule has
};

// Width of the rule field of a nonterminal that k rules derive:
// max(1, ceil(log2(k + 1))) bits, enough for the indexes 0..k.
constexpr int brg_field_bits(int k) {
  int bits = 1;
  while ((1 << bits) < k + 1)
    ++bits;
  return bits;
}

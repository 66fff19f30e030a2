// An instruction list of the code generator turned into Ostra words and run
// in the simulator's core, for the tests that check what emitted code
// computes. Each test places the symbols itself through its `address_of`.
#pragma once

#include <cstdint>
#include <vector>

#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"

namespace list_words {

using AddressOf = uint32_t (*)(const sym_t *);

// The device whose core runs the lists.
inline const ostra::Device &device() {
  static const ostra::Device d = ostra::Device::fromName("TQ2210");
  return d;
}

// An operand's field value: a literal, or the symbol's address cut as its
// relocation cuts it.
inline uint32_t operand_value(const inst_operand_t &o, AddressOf address_of) {
  if (o.type == LITERAL_OP)
    return static_cast<uint32_t>(o.data.literal);
  if (o.type != SYMBOL_OP)
    return 0;
  const uint32_t a = address_of(o.data.symbol.sym) + static_cast<uint32_t>(o.data.symbol.offset);
  switch (o.reloc_type) {
  case RELOCT_HIGH: return (a >> 8) & 0xFF;
  case RELOCT_UPPER: return (a >> 16) & 0xFF;
  case RELOCT_FF1: case RELOCT_FF2: return a & 0xFFF;
  default: return a & 0xFF;
  }
}

// The words of a list as the branch resolver would leave them: a bit-test
// branch over more than one word becomes the opposite skip over BRA, and a
// literal target counts nodes from the branch (labels are no nodes of the
// code). A bit-test branch over one node is the plain skip.
inline std::vector<uint16_t> encode(const ocode_t *list, AddressOf address_of) {
  std::vector<const ocode_t *> nodes;
  for (const ocode_t *n = list; n != nullptr; n = n->next)
    nodes.push_back(n);
  auto is_skip = [](const ocode_t *n) {
    return (n->type == OC_BTFBC || n->type == OC_BTFBS) && n->data.branch.type == LITERAL_BRANCH &&
           n->data.branch.literal == 2;
  };
  std::vector<long> src(nodes.size() + 1), out(nodes.size() + 1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int t = nodes[i]->type;
    const bool far_bit = (t == OC_BTFBC || t == OC_BTFBS) && !is_skip(nodes[i]);
    src[i + 1] = src[i] + (t == OC_LABEL ? 0 : 1);
    out[i + 1] = out[i] + (t == OC_LABEL ? 0 : far_bit ? 2 : 1);
  }
  auto target_of = [&](std::size_t i) -> long {
    const ocode_t *n = nodes[i];
    if (n->data.branch.type == LITERAL_BRANCH) {
      const long want = src[i] + n->data.branch.literal;
      for (std::size_t j = 0; j <= nodes.size(); ++j)
        if (src[j] == want && (j == nodes.size() || nodes[j]->type != OC_LABEL))
          return out[j];
      ADD_FAILURE() << "literal branch past the list";
      return out[nodes.size()];
    }
    for (std::size_t j = 0; j < nodes.size(); ++j)
      if (nodes[j]->type == OC_LABEL && nodes[j]->data.label.sym == n->data.branch.sym)
        return out[j];
    ADD_FAILURE() << "branch to a label outside the list";
    return 0;
  };
  std::vector<uint16_t> words;
  auto put = [&](const std::vector<uint16_t> &w) { words.insert(words.end(), w.begin(), w.end()); };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ocode_t *n = nodes[i];
    if (n->type == OC_LABEL)
      continue;
    if (n->type == OC_BTFBC || n->type == OC_BTFBS) {
      const auto &d = n->data.branch.data;
      const uint32_t f = (address_of(d.src.sym) + static_cast<uint32_t>(d.offset)) & 0xFF;
      const bool on_clear = n->type == OC_BTFBC;
      if (is_skip(n)) {
        put(ostra_test::encode(on_clear ? BTFSC : BTFSS, f, d.bit, d.access));
      } else {
        put(ostra_test::encode(on_clear ? BTFSS : BTFSC, f, d.bit, d.access));
        put(ostra_test::encode(BRA, static_cast<uint32_t>(target_of(i) - (out[i] + 2)) & 0x7FF));
      }
    } else if (n->type >= OC_BRANCH && n->type <= OC_BNN) {
      static const InstType kinds[] = {BRA, BZ, BNZ, BC, BNC, BOV, BNOV, BN, BNN};
      const uint32_t field = n->type == OC_BRANCH ? 0x7FF : 0xFF;
      put(ostra_test::encode(kinds[n->type - OC_BRANCH], static_cast<uint32_t>(target_of(i) - (out[i] + 1)) & field));
    } else if (n->type == OC_INST) {
      const inst_t *ins = n->data.inst.ins;
      if (ins->opcode == CALL) {
        put(ostra_test::encode(CALL, address_of(ins->operand[0].data.symbol.sym), 0));
        ++i; // its second word
      } else if (ins->opcode == MOVFF || ins->opcode == MOVSF || ins->opcode == MOVSS) {
        // The second word is a node of its own.
        words.push_back(ostra_test::encode(static_cast<InstType>(ins->opcode), operand_value(ins->operand[0], address_of))[0]);
      } else {
        put(ostra_test::encode(static_cast<InstType>(ins->opcode), operand_value(ins->operand[0], address_of),
                               operand_value(ins->operand[1], address_of), operand_value(ins->operand[2], address_of)));
      }
    } else {
      ADD_FAILURE() << "node " << node_text(n) << " left in the code";
    }
  }
  return words;
}

// Loads the words at address 0 and runs the core from there until it
// reaches their end or has taken `max_steps` steps; the end address.
inline uint32_t run(ostra::Core &core, const std::vector<uint16_t> &words, int max_steps) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    core.setProgramByte(static_cast<uint32_t>(2 * i), static_cast<uint8_t>(words[i]));
    core.setProgramByte(static_cast<uint32_t>(2 * i + 1), static_cast<uint8_t>(words[i] >> 8));
  }
  const uint32_t end = static_cast<uint32_t>(2 * words.size());
  core.pc = 0;
  for (int steps = 0; core.pc != end && steps < max_steps; ++steps)
    core.step();
  return end;
}

} // namespace list_words

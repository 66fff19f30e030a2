// The program's stack-analysis list.
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "compiler/codegen/stack_analysis.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"

// Keeps each stack record in two places: a linked list in creation order, and an index from
// instruction to its records. Both hold the same heap objects, so a change of kind or node made
// through the index shows in the list as well. Nothing here unlinks or frees a record; forgetting
// one only clears its node, so a walk of the list can meet null nodes. Without the stack-analysis
// option no records are made and the index stays empty.
StkAdjNode *StkAdjListStartPtr = nullptr;
StkAdjNode *StkAdjListPtr = nullptr;

namespace {

// The records of each node, in the order they were made.
std::unordered_map<const ocode_t *, std::vector<StkAdjNode *>> &records_of() {
  static std::unordered_map<const ocode_t *, std::vector<StkAdjNode *>> index;
  return index;
}

void append_record(ocode_t *node, int adjustment, int kind, sym_t *callee) {
  // The zeroed memory leaves next null, so the new record is a proper end of the list.
  StkAdjNode *record = static_cast<StkAdjNode *>(std::calloc(1, sizeof(StkAdjNode)));
  if (record == nullptr)
    post_error(101);
  record->node = node;
  record->adjustment = adjustment;
  record->kind = kind;
  record->callee = callee;
  if (StkAdjListPtr != nullptr)
    StkAdjListPtr->next = record;
  else
    StkAdjListStartPtr = record;
  StkAdjListPtr = record;
  records_of()[node].push_back(record);
}

} // namespace

void insert_in_stk_analysis_lst(ocode_t *ilist, int adjustment, int kind, sym_t *callee) {
  if (!stk_analysis_flag || ilist == nullptr)
    return;
  ocode_t *node = ocodeLast(ilist);
  // A two-word instruction is recorded under its first word, so a trailing WORD2 steps back one
  // node.
  if (node->type == OC_INST && node->data.inst.ins->opcode == WORD2 && node->prev != nullptr)
    node = node->prev;
  append_record(node, adjustment, kind, callee);
}

void stk_add_record(ocode_t *node, int adjustment, int kind, sym_t *callee) {
  if (stk_analysis_flag)
    append_record(node, adjustment, kind, callee);
}

void stk_calls_become_jumps(const ocode_t *node) {
  if (!stk_analysis_flag)
    return;
  // find, unlike operator[], adds no empty entry for a node without records.
  const auto hit = records_of().find(node);
  if (hit != records_of().end())
    for (StkAdjNode *r : hit->second)
      if (r->kind == STK_CALL)
        r->kind = STK_BRANCH;
}

void stk_forget_node(const ocode_t *node) {
  if (!stk_analysis_flag)
    return;
  auto &index = records_of();
  const auto hit = index.find(node);
  if (hit == index.end())
    return;
  for (StkAdjNode *r : hit->second)
    r->node = nullptr;
  // The key is an address. Once the node is freed, a new node may be given the same address and
  // would otherwise inherit these records.
  index.erase(hit);
}

void stk_copy_records(const ocode_t *from, ocode_t *to) {
  if (!stk_analysis_flag)
    return;
  const auto hit = records_of().find(from);
  if (hit == records_of().end())
    return;
  // When both nodes are the same, append_record would also push into the very vector being walked.
  const std::vector<StkAdjNode *> records = hit->second; // the index may grow
  for (const StkAdjNode *r : records)
    append_record(to, r->adjustment, r->kind, r->callee);
}

int stk_node_adjustment(const ocode_t *node) {
  const auto hit = records_of().find(node);
  // 0 can mean no record or a record without a change; stk_first_record tells them apart.
  return hit == records_of().end() || hit->second.empty() ? 0 : hit->second.front()->adjustment;
}

const StkAdjNode *stk_first_record(const ocode_t *node) {
  const auto hit = records_of().find(node);
  return hit == records_of().end() || hit->second.empty() ? nullptr : hit->second.front();
}

std::vector<StkAdjNode *> stk_take_records(const ocode_t *node) {
  std::vector<StkAdjNode *> records;
  if (!stk_analysis_flag)
    return records;
  auto hit = records_of().find(node);
  if (hit == records_of().end())
    return records;
  // The vector keeps its order through the move, so the record that counts as the node's first is
  // still first after stk_give_records.
  records = std::move(hit->second);
  records_of().erase(hit);
  for (StkAdjNode *r : records)
    r->node = nullptr;
  return records;
}

void stk_give_records(ocode_t *node, std::vector<StkAdjNode *> records) {
  if (records.empty())
    return;
  for (StkAdjNode *r : records)
    r->node = node;
  // This replaces the node's entry rather than adding to it, so the node should have no records of
  // its own yet.
  records_of()[node] = std::move(records);
}

// In-line assembly: the items of an `_asm` block become instruction records,
// checked against the instruction set of the target.
#include <cstdlib>

#include "compiler/frontend/ast.h"
#include "compiler/codegen/ocode.h"
#include "compiler/driver/driver.h"
#include "compiler/support/errors.h"
#include "devicedb/devices.h"

using namespace devicedb;

namespace {

int target_instruction_set() { return optionR ? r_getInstSet() : getInstSet(GetProcessor()); }
const char *target_name() { return optionR ? r_getDvsProcName() : getDvsProcName(GetProcessor()); }

const char *const ordinal_words[] = {"one", "two", "three"};

void free_list(ocode_t *list) {
  while (list != nullptr) {
    ocode_t *next = list->next;
    ocodeFree(list);
    list = next;
  }
}

// Turns the operand items into the record's operands; false (after message
// 1251) when their count differs from the instruction's.
bool take_operands(inst_t *rec, const hinst_t *item, int set) {
  const int type = rec->opcode;
  const hoperand_t *o = item->operands;
  int n = 0;
  for (; n < 3 && hasOperand(type, set, n); ++n, o = o->next) {
    if (o == nullptr)
      break;
    inst_operand_t &op = rec->operand[n];
    if (o->sym == nullptr) {
      op.type = LITERAL_OP;
      op.data.literal = o->value;
      op.reloc_type = -1;
      continue;
    }
    const int reloc = getOperandReloct(type, set, n);
    // A second word that carries operand two relocates it there (MOVFF).
    const bool in_word2 = n == 1 && hasWord2(type, set) && getWord2Arg(type, set) == 2 && getWord2Reloct(type, set) != -1;
    if (reloc == -1 && !in_word2) {
      post_error(1250, item->name, ordinal_words[n]);
      op.type = LITERAL_OP;
      op.data.literal = 0;
      op.reloc_type = -1;
      continue;
    }
    op.type = SYMBOL_OP;
    op.data.symbol.sym = o->sym;
    op.data.symbol.offset = inst_symbol_offset(o->value, o->sym);
    op.reloc_type = static_cast<short>(reloc);
  }
  const bool missing = n < 3 && hasOperand(type, set, n);
  if (missing || o != nullptr) {
    post_error(1251, item->name);
    return false;
  }
  return true;
}

// The record of the second word, with literal targets split between the words.
inst_t *second_word(inst_t *first, int set) {
  const int arg = getWord2Arg(first->opcode, set);
  if (arg < 1 || arg > 3)
    _assert("0", __FILE__, __LINE__);
  inst_t *w = inst_create();
  w->is_asm = 1;
  w->opcode = WORD2;
  w->operand[0] = first->operand[arg - 1];
  inst_operand_t &copy = w->operand[0];
  if (copy.type == SYMBOL_OP) {
    copy.reloc_type = static_cast<short>(getWord2Reloct(first->opcode, set));
  } else if (copy.type == LITERAL_OP) {
    const long value = copy.data.literal;
    if (first->opcode == CALL || first->opcode == GOTO) {
      // The written target is a byte address; the words take the word address.
      first->operand[0].data.literal = value >> 1;
      copy.data.literal = value >> 9;
    } else if (first->opcode == LFSR) {
      first->operand[1].data.literal = (value >> 8) & 0xF;
      copy.data.literal = value & 0xFF;
    }
  }
  return w;
}

// ADDFSR and SUBFSR on FSR 3 are the return-and-release forms.
void rewrite_ulnk(inst_t *rec) {
  if (rec->opcode != ADDFSR && rec->opcode != SUBFSR)
    return;
  if (rec->operand[0].type != LITERAL_OP)
    _assert("0", __FILE__, __LINE__);
  if ((rec->operand[0].data.literal & 3) != 3)
    return;
  rec->opcode = rec->opcode == ADDFSR ? ADDULNK : SUBULNK;
  rec->operand[0] = rec->operand[1];
  rec->operand[1] = inst_operand_t{};
}

} // namespace

ocode_t *objInlineAssembly(hinst_t *items) {
  ocode_t *result = nullptr, *tail = nullptr;
  // Appended at a kept tail: a block may be long.
  auto append = [&](ocode_t *node) {
    if (tail == nullptr) {
      result = node;
    } else {
      tail->next = node;
      node->prev = tail;
    }
    tail = node;
  };
  const int saved_line = yylineno;
  try {
    for (hinst_t *item = items; item != nullptr; item = item->next) {
      yylineno = static_cast<int>(item->line);
      if (item->type == LABEL_HINST) {
        append(objLabel(item->label, item->line, item->file));
        continue;
      }
      if (item->type != INST_HINST)
        _assert("0", __FILE__, __LINE__);
      const int set = target_instruction_set();
      int type = 0;
      if (!mnemonic2type(item->name, &type, set, 1)) {
        post_error(1252, item->name, target_name());
        continue;
      }
      inst_t *rec = inst_create();
      rec->is_asm = 1;
      rec->opcode = type;
      bool taken = false;
      try {
        taken = take_operands(rec, item, set);
      } catch (...) {
        inst_free(rec);
        throw;
      }
      if (!taken) {
        inst_free(rec);
        continue;
      }
      append(objInst(rec, item->line, item->file));
      if (hasWord2(type, set))
        append(objInst(second_word(rec, set), item->line, item->file));
      rewrite_ulnk(rec);
    }
  } catch (...) {
    // Leaving to the driver (the error limit): what was built goes.
    free_list(result);
    yylineno = saved_line;
    throw;
  }
  yylineno = saved_line;
  return result;
}

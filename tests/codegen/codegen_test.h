// Shared set-up of the code generator's tests: one module with the register
// symbols, variables of either range, and the text of instruction lists.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/emit.h"
#include "compiler/emitter/emitter.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "tests/translate/capture.h"

extern int stk_analysis_flag;
extern int lfsr_valid;
extern int stack_multi_bank_flag;
extern int memory_model;

inline void ensure_codegen_module() {
  static bool begun = false;
  if (!begun) {
    begun = true;
    trnInitialize();
    sym_begin_module();
    genInitSymbols();
  }
}

// A char variable (or an array of n chars) of the range, declared nowhere.
inline sym_t *variable(const char *name, range_t range, int n = 1) {
  type_t *t = type_copy(char_type);
  t->location = RAM_LOC;
  t->range = range;
  if (n > 1) {
    type_t *a = type_create();
    a->type = ARRAY_TYPE;
    a->data.array.count = n;
    a->location = RAM_LOC;
    a->range = range;
    a->next = t;
    t = a;
  }
  return sym_create_symbol(name, t, INTERNAL_LINKAGE, STATIC);
}

// One line per node: the instruction text, "label NAME", or the branch kind
// and its target.
inline std::string node_text(const ocode_t *n) {
  static const char *const kinds[] = {"nop", "label", "bfunct", "efunct", "inst", "bra", "bz", "bnz", "bc",
                                      "bnc", "bov", "bnov", "bn", "bnn", "btfbs", "btfbc", "function",
                                      "push_temps", "pop_temps"};
  switch (n->type) {
  case OC_INST: return inst_print(n->data.inst.ins);
  case OC_LABEL: return std::string("label ") + (n->data.label.sym ? n->data.label.sym->name : "");
  case OC_BFUNCT: case OC_EFUNCT: return std::string(kinds[n->type]) + " " + n->data.function.sym->name;
  default: break;
  }
  std::string s = kinds[n->type];
  if (n->type >= OC_BRANCH && n->type <= OC_BTFBC) {
    if (n->data.branch.type == LITERAL_BRANCH)
      s += " " + std::to_string(n->data.branch.literal);
    else if (n->data.branch.type == SYMBOL_BRANCH)
      s += std::string(" ") + n->data.branch.sym->name;
  }
  return s;
}

inline std::vector<std::string> texts(const ocode_t *list) {
  std::vector<std::string> v;
  for (; list != nullptr; list = list->next)
    v.push_back(node_text(list));
  return v;
}

// Label names made by sym_temp_label differ from run to run: the texts with
// every "__tmplbl_N" written as "L".
inline std::vector<std::string> texts_with_labels(const ocode_t *list) {
  std::vector<std::string> v = texts(list);
  for (std::string &s : v) {
    size_t p = s.find("__tmplbl_");
    if (p != std::string::npos) {
      size_t e = p + 9;
      while (e < s.size() && isdigit(static_cast<unsigned char>(s[e])))
        ++e;
      s.replace(p, e - p, "L");
    }
  }
  return v;
}

inline void free_list(ocode_t *list) {
  while (list != nullptr) {
    ocode_t *next = list->next;
    ocodeFree(list);
    list = next;
  }
}

// The adjustments of the stack-analysis records made after `mark` (the
// list's tail before the code was built).
inline std::vector<int> records_after(StkAdjNode *mark) {
  std::vector<int> v;
  for (StkAdjNode *r = mark != nullptr ? mark->next : StkAdjListStartPtr; r != nullptr; r = r->next)
    v.push_back(r->adjustment);
  return v;
}

// The records of one rule action: own at record 0, kid i at record 1 + i.
struct Records {
  Records() {
    std::memset(static_cast<void *>(s_attrib_stack), 0, 4 * sizeof(attrib_t));
    s_attrib_stack_tos = s_attrib_stack + 1;
  }
  ~Records() { s_attrib_stack_tos = s_attrib_stack; }
  attrib_t &own = s_attrib_stack[0];
  attrib_t &kid0 = s_attrib_stack[1];
  attrib_t &kid1 = s_attrib_stack[2];
};

inline void at(attrib_t &r, sym_t *sym, int offset) {
  r.sym = sym;
  r.offset = offset;
}

// A label whose name, unlike those sym_temp_label makes, is the same in
// every run.
inline sym_t *named_label(const char *name) {
  sym_t *l = sym_temp_label(12, "t.c");
  free(l->name);
  l->name = strdup(name);
  return l;
}

// Switches a flag for the scope of a test.
struct FlagScope {
  int &flag;
  int saved;
  FlagScope(int &f, int value) : flag(f), saved(f) { flag = value; }
  ~FlagScope() { flag = saved; }
};

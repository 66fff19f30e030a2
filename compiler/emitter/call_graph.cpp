// The call-graph entries of the traditional build's function symbols: the
// linker reads them to overlay the activation records of functions that are
// never active at the same time. A callee not yet written gets its index
// when it is, through the same table that patches relocations.
#include "compiler/driver/driver.h"
#include "compiler/emitter/writer.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"

namespace {

// n_numaux is one byte.
const int kMaxAux = 255;

void append_entry(uint32_t fn, const aux_fcn_calls &c) {
  const uint32_t at = s_add_entry();
  c.store(cWriter->symbols.at(at));
  cWriter->symbols.at(fn).n_numaux += 1;
}

} // namespace

void s_add_reference_auxcall(const sym_t *symbol, uint32_t aux) {
  writer_state_t &w = *cWriter;
  auto [it, added] = w.references.try_emplace(symbol);
  if (added)
    w.reference_order.push_back(symbol);
  it->second.calls.push_back(aux);
}

void s_add_call_entries(uint32_t fn, const sym_t *function) {
  VELA_ASSERT(cWriter->symbols.at(fn).n_numaux == 1);
  bool overflow = false;
  for (const sym_call_t *c = function->calls; c != nullptr; c = c->next) {
    if (cWriter->symbols.at(fn).n_numaux == kMaxAux) {
      overflow = true;
      break;
    }
    aux_fcn_calls entry;
    uint32_t index = 0;
    bool pending = false;
    if (c->type == CALL_INDIRECT)
      entry.x_calleendx = 0xFFFFFFFFu;
    else if (s_lookup_var_func_label(c->callee, &index))
      entry.x_calleendx = index;
    else
      pending = true;
    const uint32_t at = static_cast<uint32_t>(cWriter->symbols.size());
    append_entry(fn, entry);
    if (pending)
      s_add_reference_auxcall(c->callee, at);
  }
  // Reported where the function was declared.
  PositionGuard at(function->line, function->file);
  if (function->interrupt != nullptr) {
    if (cWriter->symbols.at(fn).n_numaux == kMaxAux) {
      post_error(1072, function->name);
      return;
    }
    aux_fcn_calls entry;
    entry.x_calleendx = 0;
    entry.x_is_interrupt = function->interrupt->kind[IKIND_HIGH_PRIORITY] ? 2 : 1;
    append_entry(fn, entry);
  } else if (overflow) {
    post_error(1073, function->name);
  }
}

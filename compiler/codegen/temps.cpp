// Temporaries: the three scopes and the save and restore around calls.
#include "compiler/codegen/temps.h"

#include <bitset>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/driver/driver.h"
#include "compiler/support/errors.h"
#include "devicedb/devices.h"
#include "platform/abort.h"

int s_in_int = 0;
int s_in_pragmatmp = 0;

namespace {

struct Scope {
  sym_t *sym = nullptr;
  unsigned next_off = 0;
  unsigned scn_sz = 0;
};

Scope s_main, s_int, s_pragma;

Scope &active() { return s_in_int ? s_int : s_in_pragmatmp ? s_pragma : s_main; }

void enter(Scope &s) {
  s.next_off = 0;
  s.scn_sz = 0;
  s.sym = sym_temp_symbol(0);
}

// Without temporaries no section is made; otherwise the symbol becomes the
// section's only variable, as large as the largest statement needed. The
// section is in the access bank when the build keeps temporaries there.
void end_scope(Scope &s, const char *name, bool overlay) {
  VELA_ASSERT(s.sym != NULL);
  if (s.scn_sz != 0) {
    s.sym->data.var.type->data.array.count = s.scn_sz;
    const int access = s.sym->data.var.type->range == NEAR_RANGE;
    sym_enter_section(TMPDATA_SCN, name, 0, overlay ? 1 : 0, access, 0, 0);
    sym_declare_symbol(s.sym, 1, NO_LINENO);
  }
  s.sym = nullptr;
}

// ---- save and restore around calls

// One bit per byte offset of the temporaries symbol.
constexpr unsigned kLiveBits = 129 * 32;
using ByteSet = std::bitset<kLiveBits>;

void mark(ByteSet &set, long offset, bool value) {
  if (offset < 0 || offset >= static_cast<long>(kLiveBits)) {
    // The compile ends here, as after a fatal message.
    post_error(1511);
    platform::abortToDriver(static_cast<int>(get_error_count()));
  }
  set[static_cast<size_t>(offset)] = value;
}

int target_set() {
  return devicedb::optionR ? devicedb::r_getInstSet() : devicedb::getInstSet(GetProcessor());
}

bool is_inst(const ocode_t *n) { return n != nullptr && n->type == OC_INST; }
int opcode(const ocode_t *n) { return n->data.inst.ins->opcode; }
bool is_word2(const ocode_t *n) { return is_inst(n) && opcode(n) == WORD2; }
bool has_second_word(const ocode_t *n) { return is_inst(n) && devicedb::hasWord2(opcode(n), target_set()); }

// Steps over the second word of a two-word instruction. A WORD2 of in-line
// assembly that follows no two-word instruction is an instruction of its own.
ocode_t *s_next_oc(ocode_t *n) {
  ocode_t *m = n->next;
  if (is_word2(m) && has_second_word(n))
    m = m->next;
  return m;
}

ocode_t *s_prev_oc(ocode_t *n) {
  ocode_t *m = n->prev;
  if (!is_word2(m))
    return m;
  if (has_second_word(m->prev))
    return m->prev;
  if (!m->data.inst.ins->is_asm)
    _assert("0", __FILE__, __LINE__);
  return m;
}

// Whether an operand names a byte of the temporaries symbol, and which.
bool temp_byte(const inst_operand_t &o, const sym_t *tmp, long *byte) {
  if (tmp == nullptr || o.type != SYMBOL_OP || o.data.symbol.sym != tmp)
    return false;
  *byte = o.data.symbol.offset;
  return true;
}

const inst_operand_t &second_word_operand(const ocode_t *n) {
  if (!is_word2(n->next))
    _assert("0", __FILE__, __LINE__);
  return n->next->data.inst.ins->operand[0];
}

// The temporary byte an instruction writes.
bool s_get_inst_dst(const ocode_t *n, const sym_t *tmp, long *byte) {
  if (!is_inst(n))
    _assert("0", __FILE__, __LINE__);
  switch (opcode(n)) {
  case CLRF: case MOVWF: case SETF:
    return temp_byte(n->data.inst.ins->operand[0], tmp, byte);
  case MOVFF: case MOVSF:
    return temp_byte(second_word_operand(n), tmp, byte);
  default:
    return false;
  }
}

// The temporary byte an instruction reads. Taking a temporary's address
// (LFSR) counts as reading it.
bool s_get_inst_src(const ocode_t *n, const sym_t *tmp, long *byte) {
  if (!is_inst(n))
    _assert("0", __FILE__, __LINE__);
  switch (opcode(n)) {
  case CLRF: case MOVWF: case SETF: case MOVSF:
    return false;
  case LFSR:
    return temp_byte(n->data.inst.ins->operand[1], tmp, byte);
  default:
    return temp_byte(n->data.inst.ins->operand[0], tmp, byte);
  }
}

// MOVFF tmp+b, POSTINC1 for each live byte upwards.
ocode_t *s_push_temps(const ByteSet &live, sym_t *tmp, const ocode_t *at) {
  IlistBuilder b(at->line, at->file);
  for (unsigned i = 0; i < kLiveBits; ++i)
    if (live[i])
      b.add(o18MovFFX(1, tmp, i, POSTINC1sym, 0, at->line, at->file)).record(+1);
  return b.head;
}

// MOVF POSTDEC1,F then MOVFF INDF1, tmp+b for each live byte downwards.
ocode_t *s_pop_temps(const ByteSet &live, sym_t *tmp, const ocode_t *at) {
  IlistBuilder b(at->line, at->file);
  for (unsigned i = kLiveBits; i-- > 0;)
    if (live[i]) {
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1);
      b.add(o18MovFFX(1, INDF1sym, 0, tmp, i, at->line, at->file));
    }
  return b.head;
}

// Puts `list` in the place of `marker`; returns the list's last node.
ocode_t *replace(ocode_t *marker, ocode_t *list) {
  ocode_t *last = ocodeLast(list);
  list->prev = marker->prev;
  if (marker->prev != nullptr)
    marker->prev->next = list;
  last->next = marker->next;
  if (marker->next != nullptr)
    marker->next->prev = last;
  ocodeFree(marker);
  return last;
}

void unlink(ocode_t *marker) {
  if (marker->prev != nullptr)
    marker->prev->next = marker->next;
  if (marker->next != nullptr)
    marker->next->prev = marker->prev;
  ocodeFree(marker);
}

// Processes the statement from `start` with the bytes defined before it;
// returns the last node of what it covered: the end of the statement, or
// the node before the POP marker of an enclosing call.
ocode_t *process(ocode_t *start, ByteSet defined) {
  sym_t *tmp = tmp_get_sym();
  // Forward to the first call, noting the bytes written on the way.
  ocode_t *push_oc = nullptr, *visited = nullptr;
  for (ocode_t *n = start; n != nullptr; n = s_next_oc(n)) {
    visited = n;
    if (n->type == OC_PUSH_TEMPS) {
      push_oc = n;
      break;
    }
    long b;
    if (is_inst(n) && s_get_inst_dst(n, tmp, &b))
      mark(defined, b, true);
  }
  if (push_oc == nullptr)
    return visited;

  // Its POP marker; a call in its arguments first is processed by itself.
  ocode_t *pop_oc = nullptr;
  for (ocode_t *segment = push_oc->next, *n = segment; n != nullptr;) {
    if (n->type == OC_POP_TEMPS) {
      pop_oc = n;
      break;
    }
    if (n->type == OC_PUSH_TEMPS) {
      ocode_t *r = process(segment, defined);
      n = segment = r->next;
      continue;
    }
    n = n->next;
  }
  if (pop_oc == nullptr)
    _assert("pop_oc != NULL", __FILE__, __LINE__);

  // The region after the call: to the end of the statement or to the POP
  // of an enclosing call; later calls are processed (rewritten) first.
  // For them the bytes this call's own code writes (its arguments, the
  // copy of a returned structure) are written before them too: a member
  // read from that copy after a later call must survive it.
  ByteSet defined_after = defined;
  for (ocode_t *n = push_oc->next; n != pop_oc; n = s_next_oc(n)) {
    long b;
    if (is_inst(n) && s_get_inst_dst(n, tmp, &b))
      mark(defined_after, b, true);
  }
  ocode_t *last = pop_oc;
  for (ocode_t *segment = pop_oc->next, *n = segment; n != nullptr;) {
    if (n->type == OC_POP_TEMPS)
      break;
    if (n->type == OC_PUSH_TEMPS) {
      last = process(segment, defined_after);
      n = segment = last->next;
      continue;
    }
    last = n;
    n = n->next;
  }

  // What the region reads before writing it, among the bytes defined
  // before the call.
  ByteSet live;
  ocode_t *from = last;
  if (is_word2(from) && has_second_word(from->prev))
    from = from->prev;
  for (ocode_t *n = from; n != nullptr && n != pop_oc; n = s_prev_oc(n)) {
    if (!is_inst(n))
      continue;
    long b;
    if (s_get_inst_dst(n, tmp, &b))
      mark(live, b, false);
    if (s_get_inst_src(n, tmp, &b))
      mark(live, b, true);
  }
  live &= defined;

  ocode_t *save = s_push_temps(live, tmp, push_oc);
  ocode_t *restore = s_pop_temps(live, tmp, pop_oc);
  if ((save == nullptr) != (restore == nullptr))
    _assert("0", __FILE__, __LINE__);
  const bool pop_was_last = last == pop_oc;
  if (save != nullptr) {
    replace(push_oc, save);
    ocode_t *restore_last = replace(pop_oc, restore);
    if (pop_was_last)
      last = restore_last;
  } else {
    unlink(push_oc);
    ocode_t *before = pop_oc->prev;
    unlink(pop_oc);
    if (pop_was_last)
      last = before;
  }
  return last;
}

} // namespace

void tmp_enter_main() {
  s_in_int = 0;
  enter(s_main);
}

void tmp_exit_main() { end_scope(s_main, ".tmpdata", true); }

void tmp_enter_int() {
  s_in_int = 1;
  enter(s_int);
}

void tmp_exit_int(const char *section_name) {
  VELA_ASSERT(section_name != NULL);
  end_scope(s_int, section_name, false);
  s_in_int = 0;
}

void tmp_enter_pragmatmp() {
  s_in_pragmatmp = 1;
  enter(s_pragma);
}

void tmp_exit_pragmatmp(const char *section_name) {
  VELA_ASSERT(section_name != NULL);
  end_scope(s_pragma, section_name, false);
  s_in_pragmatmp = 0;
}

int tmp_non_default() { return s_in_int || s_in_pragmatmp; }

sym_t *tmp_get_sym() { return active().sym; }

unsigned tmp_alloc(unsigned n) {
  Scope &s = active();
  unsigned offset = s.next_off;
  s.next_off += n;
  return offset;
}

unsigned tmp_clear() {
  Scope &s = active();
  if (s.next_off > s.scn_sz)
    s.scn_sz = s.next_off;
  s.next_off = 0;
  return s.scn_sz;
}

ocode_t *tmp_save_and_restore(ocode_t *ilist) {
  if (ilist == nullptr)
    return nullptr;
  ocode_t *last = process(ilist, ByteSet());
  if (last == nullptr)
    return nullptr;
  while (last->prev != nullptr)
    last = last->prev;
  return last;
}

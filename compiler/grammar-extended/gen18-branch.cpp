// Action families of the condition rules.
#include "compiler/grammar-extended/gen18-branch.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/types.h"

namespace {

// Builds the instruction lists of conditions by taking kid 0's list, appending flag, branch or
// label instructions, and storing the result as the node's own list. Logic nodes also pass
// information downwards: the true label, the false label and jump_on_false are written into a
// kid's record before that kid emits its branch, because logic_branch reads them from its own
// record. A branch is emitted for one outcome only, so the code placed after it must belong to the
// other outcome. For a chain, chain_left, chain_right and chain_join must run in that order around
// the two kids.
IlistBuilder after_kid(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  return b;
}

void select_bank(IlistBuilder &b, dest_t dest, const attrib_t &d) {
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, b.line, b.file));
}

void clear_bytes(IlistBuilder &b, const attrib_t &d, int from, int bytes) {
  for (int i = from; i < bytes; ++i)
    b.add(i18_CLRF(d.sym, d.offset + i));
}

} // namespace

void jump_to_target(pcodell_t *p) { own().ilist = objBranchSymbol(p->data.jmp.label, p->line, p->file); }

void branch_on_flag(pcodell_t *p, branch_fn branch) {
  own().ilist = after_kid(p).add(branch(p->data.jmp.label, p->line, p->file)).head;
}

void toggle_flag(pcodell_t *p, int bit) { own().ilist = after_kid(p).add(i18_BTG(STATUSsym, 0, bit)).head; }

// Expects the flag in C when the kid's list ends. RLCF then shifts C into bit 0 of a byte that is
// already 0, giving exactly 0 or 1.
void carry_value(pcodell_t *p, int bytes, dest_t dest, bool inverted) {
  const attrib_t &d = own();
  IlistBuilder b = after_kid(p);
  select_bank(b, dest, d);
  clear_bytes(b, d, 0, bytes); // CLRF leaves C alone
  if (inverted)
    b.add(i18_BTG(STATUSsym, 0, 0));
  b.add(i18_opWF(RLCF, d.sym, d.offset, 1, 0));
  own().ilist = b.head;
}

// Literal distances count from the branch itself. When `skip` is not taken, CLRF and BSF make the
// low byte 1 and the branch of 2 passes over the first CLRF of clear_bytes. When taken, 4 lands on
// that CLRF and the byte becomes 0. Both paths then clear the higher bytes.
void zero_value(pcodell_t *p, int bytes, dest_t dest, literal_branch_fn skip) {
  const attrib_t &d = own();
  IlistBuilder b = after_kid(p);
  select_bank(b, dest, d);
  b.add(skip(4, p->line, p->file))
      .add(i18_CLRF(d.sym, d.offset))
      .add(i18_BSF(d.sym, d.offset, 0))
      .add(objBranchLiteral(2, p->line, p->file));
  clear_bytes(b, d, 0, bytes);
  own().ilist = b.head;
}

void logic_fresh_labels(pcodell_t *p) {
  attrib_t &k = kid(0);
  k.logic.true_lbl = sym_temp_label(static_cast<int>(p->line), p->file);
  k.logic.false_lbl = sym_temp_label(static_cast<int>(p->line), p->file);
  // The kid jumps when true and falls through when false, which fits logic_value placing the false
  // label first.
  k.logic.jump_on_false = 0;
}

void logic_value(pcodell_t *p, int bytes, dest_t dest) {
  const attrib_t &d = own();
  const attrib_t &k = kid(0);
  IlistBuilder b = after_kid(p);
  // The false path loads 0 and jumps 2, over MOVLW 1, while the true path enters at the second
  // label. With bytes 0 the value simply stays in W.
  b.add(objLabel(k.logic.false_lbl, p->line, p->file))
      .add(i18_MOVLW(0))
      .add(objBranchLiteral(2, p->line, p->file))
      .add(objLabel(k.logic.true_lbl, p->line, p->file))
      .add(i18_MOVLW(1));
  if (bytes > 0) {
    // After both labels, so that either path selects the bank.
    select_bank(b, dest, d);
    b.add(i18_MOVWF(d.sym, d.offset));
    clear_bytes(b, d, 1, bytes);
  }
  own().ilist = b.head;
}

void logic_swap_labels(pcodell_t *) {
  const attrib_t &o = own();
  VELA_ASSERT(o.logic.true_lbl != nullptr);
  VELA_ASSERT(o.logic.false_lbl != nullptr);
  attrib_t &k = kid(0);
  k.logic.true_lbl = o.logic.false_lbl;
  k.logic.false_lbl = o.logic.true_lbl;
  // Falling through must invert along with the labels: if the own node falls through when false,
  // the kid is then true, so the kid has to jump when false.
  k.logic.jump_on_false = !o.logic.jump_on_false;
}

void logic_to_target(pcodell_t *p) {
  attrib_t &k = kid(0);
  k.logic.true_lbl = p->data.jmp.label;
  k.logic.false_lbl = sym_temp_label(static_cast<int>(p->line), p->file);
  k.logic.jump_on_false = 0;
}

void place_false_label(pcodell_t *p) {
  own().ilist = after_kid(p).add(objLabel(kid(0).logic.false_lbl, p->line, p->file)).head;
}

void logic_pass_down(pcodell_t *) { kid(0).logic = own().logic; }

void logic_branch(pcodell_t *p, branch_fn on_true, branch_fn on_false) {
  const attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  if (o.logic.jump_on_false)
    b.add(on_false(o.logic.false_lbl, p->line, p->file));
  else
    b.add(on_true(o.logic.true_lbl, p->line, p->file));
  own().ilist = b.head;
}

void chain_left(pcodell_t *p, chain_t chain) {
  const attrib_t &o = own();
  attrib_t &k = kid(0);
  sym_t *fresh = sym_temp_label(static_cast<int>(p->line), p->file);
  if (chain == AND_CHAIN) {
    // For a && b, a false left kid settles the result and jumps to the own false label, while a
    // true one falls into b. The || case mirrors this.
    k.logic.false_lbl = o.logic.false_lbl;
    k.logic.true_lbl = fresh;
    k.logic.jump_on_false = 1;
  } else {
    k.logic.true_lbl = o.logic.true_lbl;
    k.logic.false_lbl = fresh;
    k.logic.jump_on_false = 0;
  }
}

void chain_right(pcodell_t *p, chain_t chain) {
  attrib_t &o = own();
  const attrib_t &left = kid(0);
  // Recovers the label chain_left made from the left kid's record, so that record must stay
  // unchanged between the two calls.
  sym_t *fresh = chain == AND_CHAIN ? left.logic.true_lbl : left.logic.false_lbl;
  o.ilist = after_kid(p).add(objLabel(fresh, p->line, p->file)).head;
  kid(1).logic = o.logic;
}

// The own list already holds the left kid and its fresh label from chain_right, so only the right
// kid is missing.
void chain_join(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(own().ilist).add(kid(1).ilist);
  own().ilist = b.head;
}

void lor_load(pcodell_t *p) {
  const attrib_t &a = kid(0);
  own().ilist = after_kid(p)
                    .add(o18Banksel(a.sym, a.offset, p->line, p->file))
                    .add(i18_opWF(MOVF, a.sym, a.offset, 0, 0))
                    .head;
}

namespace {
// The variable of I_LOR(lor_wreg, I_TST8(I_IND8RAM16(I_IDRAM16))).
sym_t *lor_variable(const pcodell_t *p) { return p->right->left->left->data.expr.var.sym; }
} // namespace

void lor_or(pcodell_t *p) {
  sym_t *v = lor_variable(p);
  own().ilist = after_kid(p)
                    .add(o18Banksel(v, 0, p->line, p->file))
                    .add(i18_opWF(IORWF, v, 0, 0, 0))
                    .head;
}

// A variable whose symbol or type is unknown is refused, just like a volatile one.
bool lor_operand_not_volatile(const pcodell_t *p) {
  const sym_t *v = lor_variable(p);
  return v != nullptr && v->data.var.type != nullptr && (v->data.var.type->qualifiers & QUAL_VOLATILE) == 0;
}

void dest_to_kid(pcodell_t *, int index, unsigned fields) {
  attrib_t &k = kid(index);
  const attrib_t &o = own();
  k.sym = o.sym;
  k.offset = o.offset;
  if (fields & REC_SIZE)
    k.size = o.size;
}

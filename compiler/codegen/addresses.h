// Action families and cost conditions of the address forms: identifiers
// and folded addresses as operands, addresses stored as pointer values,
// indirections that name their object or reach it through FSR0 or TBLPTR,
// and the reads through those pointers into a destination.
#pragma once

#include <optional>

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/codegen/statement_rules.h"

// An identifier: a symbol's address, or an auto's stack slot.
enum address_kind_t { ADDRESS_OF_SYMBOL, ADDRESS_OF_SLOT };
void address_leaf(pcodell_t *p, address_kind_t kind);
// Address plus constant; constant_kid is the constant's kid number.
void address_plus_constant(pcodell_t *p, int constant_kid);
void address_gcnst(pcodell_t *p);
// The object at a compile-time address; an aggregate takes its size from the
// indirection node.
void direct_object(pcodell_t *p, bool with_size);
// An address stored into the two or three bytes of the destination.
void store_address(pcodell_t *p, dest_t dest, int bytes);
void store_slot_address(pcodell_t *p, dest_t dest);
// An indirection through a run-time pointer: pass 0 makes the pointer's
// value go straight into FSR0 or TBLPTR; pass 2 passes its code on.
void preset_pointer(pcodell_t *p, sym_t *reg);
void through_pointer(pcodell_t *p, bool with_size);
// The same through a near (16-bit) program-memory pointer in TBLPTRL and
// TBLPTRH, with TBLPTRU cleared.
void through_near_rom_pointer(pcodell_t *p, bool with_size);
// The object at FSR0 or TBLPTR copied into the destination.
void read_fsr0(pcodell_t *p, dest_t dest, int bytes);
void read_tblptr(pcodell_t *p, dest_t dest, int bytes);

bool cop_is_add(const pcodell_t *p);
// A far program-memory address folds into its symbol and an offset only
// while the offset fits a relocation's 16-bit addend, which the byte above
// bit 15 needs whole; further away the address is added at run time.
bool rom_offset_in_reach(const pcodell_t *p);
bool cop_is_add_in_reach(const pcodell_t *p);
bool frame_offset_not_negative(const pcodell_t *p);

// The stack slot an address subtree names, folded as the address rules fold
// it: an auto plus integer constants. None for any other tree.
std::optional<long> folded_slot(const pcodell_t *p);

// Action families of structure members and call values: member offsets
// folded into known addresses or added to FSR0 or TBLPTR at run time, member
// reads of structure values, where calls leave their results, the member of
// a structure returned by a call, and the moves into and out of the
// return-value area. "m" is the member node's byte offset, "d" the own
// location preset by the consumer.
#pragma once

#include "compiler/codegen/attrib.h"

// The pointer register through which a structure is reached.
enum struct_pointer_t { POINTER_FSR0, POINTER_NEAR_TBLPTR, POINTER_FAR_TBLPTR };

// The address kid's record with m added; no code.
void member_fold(pcodell_t *p);
// The pointer stepped by m, then copied into d unless d is the pointer.
void member_address(pcodell_t *p, struct_pointer_t pointer);
// An indirection over a member of a structure value: its location plus m
// (an aggregate member also gets the indirection's size).
void member_read(pcodell_t *p, int aggregate);
// The same through a pointer: the structure's code, then the step by m.
void member_read_through(pcodell_t *p, struct_pointer_t pointer, int aggregate);

// The register a call left its value in, at offset 0.
void call_value(pcodell_t *p, sym_t *reg);
// A member of a small structure read where the call left it.
void call_value_member(pcodell_t *p);

// How a call reaches its callee: a direct CALL, or CALLW through a 2- or
// 3-byte function pointer in access or banked RAM.
enum callee_t { CALLEE_DIRECT, CALLEE_ACCESS16, CALLEE_ACCESS24, CALLEE_BANKED16, CALLEE_BANKED24 };
// The call of kid 0 with its kind-1 stack-analysis record.
ocode_t *call_callee(callee_t callee, const attrib_t &k, long line, const char *file);

// The address of a member of a structure returned by a call: the structure
// copied into a temporary while the call's stack area is still reserved.
void returned_member(pcodell_t *p, callee_t callee);
// The whole structure returned by a call, copied the same way: the base of a
// bit-field member.
void returned_structure(pcodell_t *p, callee_t callee);

// RETVAL copied into d.
void retval_out(pcodell_t *p, int bytes);
// A value put into RETVAL.
enum retval_source_t { RETVAL_FROM_SLOT, RETVAL_FROM_RAM, RETVAL_FROM_FSR0, RETVAL_FROM_TBLPTR, RETVAL_FROM_CONSTANT };
void retval_in(pcodell_t *p, retval_source_t source, int bytes);

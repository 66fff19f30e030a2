// A code section's instructions in a compact form for the time that no pass
// works on them. A file's code is held whole until the object is written,
// and as lists of nodes and records it costs about 160 bytes an
// instruction; packed, about 25. The code generator packs each function
// once it is made; the optimizer unpacks one section, works on it and packs
// it again; the object writer unpacks it to write it.
//
// Unpacking gives a list equal to the one packed in every field a pass
// reads: branch targets are the new label nodes, a label or function node
// that was its symbol's node (label_node, bfunct_node) is so again, and
// stack-analysis records move with their nodes. While a section is packed
// those symbol fields are null. The optimizer's data-flow uses of a node
// are not kept: a pass makes them anew.
#pragma once

#include "compiler/codegen/ocode.h"

// Appends the section's list to its packed code, then frees the list and
// empties `ilist`. A branch to a node outside the list is an internal
// error, as is a branch to an optimizer block.
void code_pack(section_t *section);
// The section's packed code becomes its list again (`ilist`, which must be
// empty); nothing when the section has none.
void code_unpack(section_t *section);
// Whether the section has packed code.
bool code_is_packed(const section_t *section);

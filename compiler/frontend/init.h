// Initializers: the bytes of a static object's initial value (with the
// address bytes the linker completes) and the stores that initialize an auto
// or overlay local. The walker follows the object's type and the flat item
// list together, so braces may be given, partly given or left out.
#pragma once

#include "compiler/frontend/semantic.h"

#ifdef __cplusplus
extern "C" {
#endif

// The statements of a declaration's initializer: first an I_NOP at the
// symbol's line and file, then (auto and overlay locals) one statement per
// store. A static object gets its bytes in data.var.init. Never null. The
// item records stay the caller's; the expressions they carry are used up.
stmt_t *ll_process_initializers(sym_t *symbol, init_item_t *items);

// The initializer of one object of `type` from the items at *pilist, which
// it advances past what it used. `target` designates the object (auto and
// overlay locals only, else null). Null when an element failed or there
// were no bytes.
idata_t *s_initializer(type_t *type, init_item_t **pilist, int isAutoOrOverlay, pcodell_t *target);

// 1 when the tree (conversions already stripped) is a constant address.
int s_is_address_expression(const pcodell_t *tree);
// The symbol and byte offset of a constant address; null after message 1219.
sym_t *s_resolve_constant_address(const pcodell_t *tree, int *offset);

#ifdef __cplusplus
}
#endif

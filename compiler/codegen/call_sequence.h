// The action families of a call that both builds share: the argument
// chain's links, the live-temporaries marker, the call itself with its
// argument frame popped afterwards, a call returning a structure into the
// top of its argument frame, and a computed structure return's temporary.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/codegen/members.h"

// The empty chain: a cleared record.
void no_arguments(pcodell_t *p);
// A chain link whose argument pushed itself (or pushes nothing): the chain's
// code, then the argument's.
void pushed_argument(pcodell_t *p);

// Pass 0 of a call: the live-temporaries marker, outside the interrupt and
// pragma scopes.
void call_prologue(pcodell_t *p);
// A call whose result is in W, PRODH:PRODL, RETVAL or nowhere.
void call(pcodell_t *p, callee_t callee);
// A call returning a structure; with copy, the structure is copied from
// FSR0 into the own location.
void structure_call(pcodell_t *p, callee_t callee, int copy);

// Pass 0 of a computed structure return: a temporary of the return's size.
void return_temporary(pcodell_t *p);

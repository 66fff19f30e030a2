// The translation pass: flattens the syntax tree into a pre-order stream of
// its nodes and parses that stream with the translation grammar, whose
// actions check each construct and build its low-level trees.
#pragma once

#include "compiler/frontend/lowlevel.h"

struct pcodehl_t;

#ifdef __cplusplus
extern "C" {
#endif

// Range given to program-memory objects and pointers that name none:
// NEAR_RANGE (small model, the default) or FAR_RANGE (-ml).
void set_default_rom_range(int range);
int get_default_rom_range(void);

// What the two compiler builds decide differently in the translation pass;
// each build links its own definitions (compiler/grammar-extended/build_extended.cpp,
// compiler/grammar-traditional/build_traditional.cpp).
//
// The range of a type level that names none, by its location (RAM_LOC or
// ROM_LOC; any other is an internal error). The extended build keeps RAM far;
// the traditional build's options choose both (set_default_range, which the
// extended build does not have).
int trnGetDefaultRange(int location);
void set_default_range(int location, int range);
// Whether rom after ram on one level is refused (1517) as well as ram after
// rom.
int trnRomAfterRamConflicts(void);

#ifdef __cplusplus
}
#endif

// Storage classes, parameters and calls, as each build has them. The
// extended build keeps every local and parameter on the stack; the
// traditional build also has static and overlay ones, assigns a static
// parameter through its alias and records every call for the linker.
//
// The class a declaration really gets in its place (a parameter, the file
// scope), with the messages of a class refused there; may set the range of
// the declared object's type.
sclass_t trnDeclarationClass(const char *name, type_t *type, sclass_t sclass, int parameter_flag,
                             int file_scope, int parameter);
// Files a declared function (and the aliases of its static parameters);
// true when the declaration is refused.
bool trnProcessFunction(sym_t *s, long line, const char *file);
// A parameter of the definition or prototype being read (its type already
// adjusted); true when the declaration is refused.
bool trnProcessParameter(sym_t *s, int prototype_param, long line, const char *file);
// A function definition opens.
void trnBeginFunctionParameters(void);
// A member of a struct or union, with its type.
void trnProcessMember(const char *name, type_t *type);
// The function a call evaluates, before its arguments are read.
void trnProcessCallee(const pcodell_t *callee);
// One call from `caller` of the function that `callee` evaluates to.
void trnRecordCall(sym_t *caller, const pcodell_t *callee);
// The argument node that passes `value` for `param`.
pcodell_t *trnParameterArgument(pcodell_t *value, const param_t *param, long line, const char *file);
// The module's declarations are all read.
void trnEndModuleDeclarations(void);

// The statement list of the module; owned by the caller (stmtFreeList).
// With free_lowered, each external definition's subtree is freed as soon as
// it is lowered and its place in the tree set to null; the root stays for
// the caller to free. Only a tree made by the syntax tree's own constructors
// may be freed so.
stmt_t *trnTranslateAST(struct pcodehl_t *tree, bool free_lowered = false);
// The opcode of the next node of the tree being translated, in pre-order;
// -1 past the last.
int zzlex(void);
int zzparse(void);

// The traditional build's storage classes of locals and parameters, the
// aliases of static parameters and the call lists of function symbols. The
// translation pass calls these where the extended build has its own forms.
#pragma once

#include "compiler/frontend/builders.h"
#include "compiler/frontend/symbols.h"

// Parameters seen so far in the open definition, from 0.
extern int sCurParamNumber;

// The class a declaration gets; file_scope and parameter_context as the
// declaration's place.
sclass_t s_process_sclass(const char *name, sclass_t sclass, const type_t *type, int file_scope,
                          int parameter_context);
// Frame offset or alias of a parameter; true when the declaration is refused.
bool s_process_parameter(sym_t *symbol, int prototype_param, long line, const char *file);
// The alias "__<function>:<number>", found or made in the file scope.
sym_t *s_declare_param_alias(sym_t *function, type_t *type, sclass_t sclass, int number, long line,
                             const char *file);
// Files a function declaration and gives its static parameters their
// aliases; true when the declaration is refused.
bool s_process_function(sym_t *symbol, long line, const char *file);
// End of module: the aliases of functions only declared here are external.
void sPostProcessNonStaticFunctions(void);
// The parameters of the first function level along the type of something
// that is not itself a function (a pointer, a member, a called expression):
// a static or overlay one is 1175 with `name`, since a call through a
// pointer cannot know whose alias to assign, and becomes auto. True when
// 1175 was posted.
bool s_refuse_static_parameters(const char *name, const type_t *type);
// A name for a called expression in a message: its first identifier whose
// own type holds the called function type (not an integer or another
// function pointer that a cast makes the callee), or "(expression)" when it
// has none.
const char *s_callee_name(const pcodell_t *callee);
// The named function a callee expression stands for, or null.
sym_t *s_callee_symbol(const pcodell_t *callee);
// An argument for a static parameter: the value assigned to the alias.
pcodell_t *s_alias_argument(pcodell_t *value, const param_t *param, long line, const char *file);

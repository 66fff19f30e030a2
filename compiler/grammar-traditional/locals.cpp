// Storage classes, parameters and call lists of the traditional build. Its
// locals and parameters may be auto, static or overlay; a static parameter
// is not pushed but assigned through its alias, a file-scope name at the
// parameter's address; and every function records whom it calls, so that
// the linker can overlay the activation records of functions never active
// together.
#include "compiler/grammar-traditional/locals.h"

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/semantic.h"

int sCurParamNumber = 0;

namespace {

// Every function declaration without internal linkage, newest first.
static_function_t *sNonStaticFunctionList = nullptr;

const int kMaxParamFrame = 120;

bool is_static_class(int c) { return c == STATIC || c == OVERLAY; }

void push_function(static_function_t **list, sym_t *s) {
  auto *e = static_cast<static_function_t *>(calloc(1, sizeof(static_function_t)));
  if (e == nullptr) {
    post_error(101);
    return;
  }
  e->sym = s;
  e->next = *list;
  *list = e;
}

} // namespace

sclass_t s_process_sclass(const char *name, sclass_t c, const type_t *type, int file_scope, int parameter_context) {
  const bool function = is_type_function(type);
  if (c == NO_SCLASS && !file_scope && !function) {
    c = static_cast<sclass_t>(default_local_storage_class);
    // Parameters are never overlaid: a caller writes them before the call.
    if (parameter_context && c == OVERLAY)
      c = STATIC;
  } else if (parameter_context && c == OVERLAY) {
    post_error(2071, name);
    c = STATIC;
  }
  if (!file_scope) {
    if (function && c == STATIC) {
      post_error(2072, name);
      c = NO_SCLASS;
    }
    if (!function)
      return c;
  }
  if (c == AUTO) {
    post_error(2072, name);
    c = NO_SCLASS;
  }
  return function && c == NO_SCLASS ? EXTERN : c;
}

sym_t *s_declare_param_alias(sym_t *function, type_t *type, sclass_t sclass, int number, long line,
                             const char *file) {
  const std::string name = "__" + std::string(function->name) + ":" + std::to_string(number);
  sym_t *s = sym_lookup_sym(name.c_str(), 2);
  if (s != nullptr)
    return s;
  s = sym_create_symbol(name.c_str(), type_copy(type), function->linkage, sclass);
  s->no_storage = 1;
  sym_declare_symbol(s, 1, static_cast<int>(line), file);
  return s;
}

bool s_process_parameter(sym_t *s, int prototype_param, long line, const char *file) {
  if (prototype_param)
    s->decl_flags |= DECL_PROTOTYPE_PARAM;
  else
    s->decl_flags &= static_cast<unsigned char>(~DECL_PROTOTYPE_PARAM);
  bool failed = false;
  switch (s->data.var.sclass) {
  case AUTO:
    if (!prototype_param) {
      // Each auto parameter lies below the saved frame pointer, the first
      // one nearest to it.
      const int size = ll_sizeof_type(s->data.var.type);
      const int old = s_param_frame_size;
      s_param_frame_size = ll_size_add(old, size);
      s->data.var.offset = -ll_size_add(s_param_frame_size, ll_get_frame_pointer_size());
      if (s_param_frame_size > kMaxParamFrame) {
        post_error(1301);
        failed = true;
      }
    }
    break;
  case STATIC:
  case OVERLAY:
    if (!prototype_param && s->alias == nullptr)
      s->alias = s_declare_param_alias(s_current_function, s->data.var.type, s->data.var.sclass,
                                       sCurParamNumber, line, file);
    break;
  default:
    _assert("parameter storage class", __FILE__, __LINE__);
  }
  ++sCurParamNumber;
  return failed;
}

namespace {

param_t *first_function_parameters(const type_t *type) {
  while (type != nullptr && type->type != FUNCTION_TYPE)
    type = type->next;
  return type != nullptr ? type->data.function.params : nullptr;
}

void check_parameter_class(const param_t *p) {
  if (!is_static_class(p->sclass) && p->sclass != AUTO)
    _assert("parameter storage class", __FILE__, __LINE__);
}

} // namespace

bool s_refuse_static_parameters(const char *name, const type_t *type) {
  bool refused = false;
  for (param_t *p = first_function_parameters(type); p != nullptr; p = p->next) {
    check_parameter_class(p);
    if (is_static_class(p->sclass)) {
      post_error(1175, name);
      p->sclass = AUTO;
      refused = true;
    }
  }
  return refused;
}

bool s_process_function(sym_t *s, long line, const char *file) {
  const type_t *type = s->data.var.type;
  if (!is_type_function(type))
    return s_refuse_static_parameters(s->name, type);
  push_function(s->linkage == INTERNAL_LINKAGE ? &sStaticFunctionList : &sNonStaticFunctionList, s);
  int i = 0;
  for (param_t *p = type->data.function.params; p != nullptr; p = p->next, ++i) {
    check_parameter_class(p);
    if (is_static_class(p->sclass) && p->alias == nullptr)
      p->alias = s_declare_param_alias(s, p->type, static_cast<sclass_t>(p->sclass), i, line, file);
  }
  return false;
}

void sPostProcessNonStaticFunctions(void) {
  for (static_function_t *e = sNonStaticFunctionList; e != nullptr; e = e->next) {
    if (e->sym->decl_flags & DECL_DEFINED_FUNCTION)
      continue;
    for (const type_t *t = e->sym->data.var.type; t != nullptr; t = t->next) {
      if (t->type != FUNCTION_TYPE)
        continue;
      for (param_t *p = t->data.function.params; p != nullptr; p = p->next) {
        if (!is_static_class(p->sclass))
          continue;
        VELA_ASSERT(p->alias != nullptr);
        // The defining module provides it.
        p->alias->data.var.sclass = EXTERN;
      }
      break;
    }
  }
  while (sNonStaticFunctionList != nullptr) {
    static_function_t *next = sNonStaticFunctionList->next;
    free(sNonStaticFunctionList);
    sNonStaticFunctionList = next;
  }
}

namespace {

// Whether a function level of the symbol's own type is the called one: the
// levels a type is copied into share their parameter list.
bool declares_called_type(const sym_t *s, const param_t *called) {
  for (const type_t *t = s->data.var.type; t != nullptr; t = t->next)
    if (t->type == FUNCTION_TYPE && t->data.function.params == called)
      return true;
  return false;
}

} // namespace

const char *s_callee_name(const pcodell_t *e) {
  const param_t *called = first_function_parameters(e->type);
  // Depth first, left before right, without recursion: a callee may be a
  // cast of a long expression.
  std::vector<const pcodell_t *> open{e};
  while (!open.empty()) {
    const pcodell_t *n = open.back();
    open.pop_back();
    if (n == nullptr)
      continue;
    const sym_t *s = isPcodellIdentifier(n) ? n->data.expr.var.sym : nullptr;
    if (s != nullptr && s->name != nullptr && declares_called_type(s, called))
      return s->name;
    open.push_back(n->right);
    // A conditional is named by its arms, not by its condition.
    if (n->opcode < I_COND || n->opcode > I_CONDX)
      open.push_back(n->left);
  }
  return "(expression)";
}

sym_t *s_callee_symbol(const pcodell_t *e) {
  if (e == nullptr || (e->opcode != I_IDROM16 && e->opcode != I_IDROM24))
    return nullptr;
  sym_t *s = e->data.expr.var.sym;
  return s != nullptr && s->type == VARIABLE && is_type_function(s->data.var.type) ? s : nullptr;
}

pcodell_t *s_alias_argument(pcodell_t *value, const param_t *param, long line, const char *file) {
  VELA_ASSERT(param->alias != nullptr);
  pcodell_t *target = trnIdent(param->alias->name, 0, 0, line, file);
  pcodell_t *store = trnAssign(target, value, 0, line, file);
  return ll_arg(store, 1, line, file);
}

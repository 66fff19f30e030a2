// The extended build's own decisions in the translation pass (the
// traditional build has its own in compiler/grammar-traditional/): RAM
// levels are always far, only the ROM range follows the memory model; a
// module opens with the temporaries, udata, idata, romdata and code
// sections, none in the access bank; temporaries are banked RAM. Every
// local and parameter is auto, on the stack, and far.
#include <cstdlib>

#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/translate.h"

namespace {

int s_default_rom_range = NEAR_RANGE;

} // namespace

extern "C" {

void set_default_rom_range(int range) { s_default_rom_range = range; }
int get_default_rom_range(void) { return s_default_rom_range; }

int trnGetDefaultRange(int location) {
  if (location == RAM_LOC)
    return FAR_RANGE;
  if (location == ROM_LOC)
    return s_default_rom_range;
  _assert("0", __FILE__, __LINE__);
}

int trnRomAfterRamConflicts(void) { return 0; }

int sym_module_sections(module_section_t *sections) {
  const module_section_t opened[] = {
      {TMPDATA_SCN, nullptr, 1, 0, 1}, {UDATA_SCN, nullptr, 0, 0, 1}, {IDATA_SCN, nullptr, 0, 0, 1},
      {ROMDATA_SCN, nullptr, 0, 0, 1}, {CODE_SCN, nullptr, 0, 0, 1},
  };
  int n = 0;
  for (const module_section_t &m : opened)
    sections[n++] = m;
  return n;
}

range_t sym_temporaries_range(void) { return FAR_RANGE; }

} // extern "C"

sclass_t trnDeclarationClass(const char *name, type_t *type, sclass_t sclass, int parameter_flag, int file_scope,
                             int parameter) {
  const bool function = is_type_function(type);
  if (sclass == NO_SCLASS && !function && !file_scope) sclass = AUTO;
  if (parameter) {
    if (sclass == STATIC) {
      if (parameter_flag) post_error(2101, name);
      sclass = AUTO;
    }
    if (sclass == OVERLAY) {
      if (parameter_flag) post_error(2100, name);
      sclass = AUTO;
    }
  }
  if (!file_scope && function && sclass == STATIC) {
    post_error(2072, name);
    sclass = NO_SCLASS;
  }
  if (file_scope || function) {
    if (sclass == AUTO) {
      post_error(2072, name);
      sclass = NO_SCLASS;
    }
    if (function && sclass == NO_SCLASS) sclass = EXTERN;
  }
  // Stack objects are reached through the frame pointer, anywhere in RAM.
  if (sclass == AUTO) {
    if (parameter_flag && type->range == NEAR_RANGE) post_error(2102, name);
    type->range = FAR_RANGE;
  }
  return sclass;
}

bool trnProcessFunction(sym_t *s, long, const char *) {
  if (!is_type_function(s->data.var.type) || s->linkage != INTERNAL_LINKAGE) return false;
  static_function_t *e = static_cast<static_function_t *>(calloc(1, sizeof(static_function_t)));
  if (e == nullptr) post_error(101);
  e->sym = s;
  e->next = sStaticFunctionList;
  sStaticFunctionList = e;
  return false;
}

bool trnProcessParameter(sym_t *s, int prototype_param, long, const char *) {
  VELA_ASSERT(s->data.var.sclass == AUTO);
  if (prototype_param) s->decl_flags |= DECL_PROTOTYPE_PARAM;
  else s->decl_flags &= static_cast<unsigned char>(~DECL_PROTOTYPE_PARAM);
  if (!prototype_param) {
    param_list_t *e = static_cast<param_list_t *>(calloc(1, sizeof(param_list_t)));
    if (e == nullptr) post_error(101);
    e->sym = s;
    e->next = s_param_list;
    s_param_list = e;
  }
  return false;
}

void trnBeginFunctionParameters(void) {}

// Every parameter is passed on the stack, whatever calls it.
void trnProcessMember(const char *, type_t *) {}
void trnProcessCallee(const pcodell_t *) {}

// The linker overlays no records of this build, so calls are not listed.
void trnRecordCall(sym_t *, const pcodell_t *) {}

pcodell_t *trnParameterArgument(pcodell_t *value, const param_t *, long line, const char *file) {
  return ll_arg(value, 0, line, file);
}

void trnEndModuleDeclarations(void) {}

// The traditional build's own decisions in the translation pass (the
// extended build has its own in compiler/grammar-extended/build_extended.cpp): the options
// choose the default ranges of RAM and of ROM levels; a module opens with
// the math library's MATH_DATA and an access-bank temporaries section, and
// with udata and idata in the access bank under -Oa+; temporaries lie in the
// access bank, where the rules read and write them without a bank select.
#include "compiler/grammar-traditional/locals.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/translate.h"

// Set by the option loop before the first module and read for the rest of
// the run.
int sDefaultRamRange = FAR_RANGE;
int sDefaultRomRange = NEAR_RANGE;

extern "C" {

void set_default_range(int location, int range) {
  if (location == RAM_LOC)
    sDefaultRamRange = range;
  else if (location == ROM_LOC)
    sDefaultRomRange = range;
  else
    _assert("0", __FILE__, __LINE__);
}

int trnGetDefaultRange(int location) {
  if (location == RAM_LOC)
    return sDefaultRamRange;
  if (location == ROM_LOC)
    return sDefaultRomRange;
  _assert("0", __FILE__, __LINE__);
}

int get_default_rom_range(void) { return trnGetDefaultRange(ROM_LOC); }

int trnRomAfterRamConflicts(void) { return 1; }

int sym_module_sections(module_section_t *sections) {
  const int data_access = sDefaultRamRange == NEAR_RANGE;
  const module_section_t opened[] = {
      {UDATA_SCN, "MATH_DATA", 0, 1, 0},         {TMPDATA_SCN, nullptr, 1, 1, 1},
      {UDATA_SCN, nullptr, 0, data_access, 1},   {IDATA_SCN, nullptr, 0, data_access, 1},
      {ROMDATA_SCN, nullptr, 0, 0, 1},           {CODE_SCN, nullptr, 0, 0, 1},
  };
  int n = 0;
  for (const module_section_t &m : opened)
    sections[n++] = m;
  return n;
}

range_t sym_temporaries_range(void) { return NEAR_RANGE; }

} // extern "C"

// Auto objects keep the range their declaration gives.
sclass_t trnDeclarationClass(const char *name, type_t *type, sclass_t sclass, int, int file_scope, int parameter) {
  return s_process_sclass(name, sclass, type, file_scope, parameter);
}

bool trnProcessFunction(sym_t *s, long line, const char *file) { return s_process_function(s, line, file); }

bool trnProcessParameter(sym_t *s, int prototype_param, long line, const char *file) {
  return s_process_parameter(s, prototype_param, line, file);
}

void trnBeginFunctionParameters(void) { sCurParamNumber = 0; }

void trnProcessMember(const char *name, type_t *type) { s_refuse_static_parameters(name, type); }

void trnProcessCallee(const pcodell_t *callee) {
  if (s_callee_symbol(callee) == nullptr) s_refuse_static_parameters(s_callee_name(callee), callee->type);
}

void trnRecordCall(sym_t *caller, const pcodell_t *callee) { sym_add_call(caller, s_callee_symbol(callee)); }

pcodell_t *trnParameterArgument(pcodell_t *value, const param_t *param, long line, const char *file) {
  if (param->sclass == STATIC || param->sclass == OVERLAY) return s_alias_argument(value, param, line, file);
  return ll_arg(value, 0, line, file);
}

void trnEndModuleDeclarations(void) { sPostProcessNonStaticFunctions(); }

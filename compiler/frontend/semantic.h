// The semantic actions that the translation grammar calls: declarations
// (decl.cpp), expressions (expr.cpp) and statements, functions and pragmas
// (stmt.cpp). They check each construct and build its low-level trees
// through the builders.
#pragma once

#include "compiler/frontend/builders.h"

struct typehl_t;
struct hinst_t;
struct pragma_t;

// The standard types of the compile, made by trnInitialize; consumers take
// copies before changing one.
extern type_t *char_type, *unsigned_char_type, *int_type, *short_int_type, *short_long_int_type,
    *long_int_type, *float_type, *double_type, *long_double_type, *void_type,
    *default_function_type, *void_function_type;
// Further integer types of the pass (unsigned forms and the explicitly signed char).
extern type_t *uchar_type, *schar_type, *uint_type, *long_type, *ulong_type;
extern int LongDoubleSize, DoubleSize, FloatSize, LongIntSize, ShortLongIntSize, ShortIntSize,
    IntSize, CharSize, UCharSize;
// Stands in for undefined identifiers.
extern sym_t *VoidSym;

void trnInitialize(void);
type_t *sGetPtrdiff_t(int size);

// One item of a flat initializer list.
typedef enum init_item_kind_t { INIT_LIST_BEGIN = 0, INIT_LIST_END = 1, INIT_VALUE = 2 } init_item_kind_t;
typedef enum init_packing_t { INIT_TREE = 0, INIT_PACKED = 1, INIT_UNPACKED = 2 } init_packing_t;
typedef struct init_item_t {
  unsigned char kind; // init_item_kind_t
  // A value that is a plain constant is kept packed: the node's operator,
  // value and basic type stand here until init_item_value makes the node
  // again, so that a long table holds no tree and no type per element while
  // its whole list is read. The node made again owns its type.
  unsigned char packing; // init_packing_t
  unsigned char packed_base, packed_bits;
  short packed_opcode;
  union {
    pcodell_t *expression;      // unless INIT_PACKED
    const_value_t packed_value; // INIT_PACKED
  };
  long line;
  const char *file;
  struct init_item_t *next;
  // On a chain's first item: its last item, or one before it (NULL: the item
  // itself), so a chain grows at its end without a walk.
  struct init_item_t *last;
} init_item_t;

// Declarations.
type_t *trnResolveType(struct typehl_t *list, long line, const char *file);
sclass_t trnResolveSclass(struct typehl_t *list);
int trn_check_illegal_tag_reference(type_t *type);
// parameter: a parameter of a prototype; parameter_context: the caller
// declares parameters.
sym_t *trn_declare_sym(const char *name, type_t *type, sclass_t sclass, int parameter,
                       int parameter_context, long line, const char *file);
void print_symbol(const sym_t *symbol, const char *word);
stmt_t *trnDeclareType(type_t *type);
stmt_t *trnProcessInitializers(sym_t *symbol, init_item_t *items);
init_item_t *trnInitializerValue(pcodell_t *value);
// The value item's expression, its node made again if it was packed; the
// node is the caller's as an unpacked one is.
pcodell_t *init_item_value(init_item_t *item);
init_item_t *trnInitializerList(init_item_t *first, init_item_t *rest, int braced);

// Expressions.
pcodell_t *trnNop(long line, const char *file);
pcodell_t *trnConstant(int kind, unsigned int value, long line, const char *file);
pcodell_t *trnIdent(const char *name, int rvalue, int called, long line, const char *file);
pcodell_t *trnLvalueToRvalue(pcodell_t *object, long line, const char *file);
int trnConfirmLval(pcodell_t *object);
pcodell_t *trnAdd(pcodell_t *a, pcodell_t *b, int check, long line, const char *file);
pcodell_t *trnSub(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnMul(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnDiv(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnMod(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnBitwiseAnd(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnBitwiseOr(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnBitwiseXor(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnShiftLeft(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnShiftRight(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnEqual(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnNotEqual(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnLessThan(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnLessThanEqual(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnGreaterThan(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnGreaterThanEqual(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trn_logical_or(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnLogicalAnd(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnCommaExpression(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnBitwiseNot(pcodell_t *a, long line, const char *file);
pcodell_t *trnLogicalNot(pcodell_t *a, long line, const char *file);
pcodell_t *trnUnaryMinus(pcodell_t *a, long line, const char *file);
pcodell_t *trnUnaryPlus(pcodell_t *a);
pcodell_t *trnTest(pcodell_t *a, long line, const char *file);
pcodell_t *trnAssign(pcodell_t *d, pcodell_t *v, int check, long line, const char *file);
pcodell_t *trnAddAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnSubAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnMulAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnDivAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnModAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnShiftLeft_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnShiftRight_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnAndAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnOrAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnXorAssign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *trnReference(pcodell_t *object, long line, const char *file);
pcodell_t *trnPreIncrement(pcodell_t *d, long line, const char *file);
pcodell_t *trnPostIncrement(pcodell_t *d, long line, const char *file);
pcodell_t *trnPreDecrement(pcodell_t *d, long line, const char *file);
pcodell_t *trnPostDecrement(pcodell_t *d, long line, const char *file);
pcodell_t *trnConditional(pcodell_t *c, pcodell_t *e1, pcodell_t *e2, long line, const char *file);
pcodell_t *trnCast(pcodell_t *v, type_t *to, long line, const char *file);
// The value of sizeof: an unsigned int, or the unsigned short long that a
// program-memory table of more than 64 KB needs.
pcodell_t *trnSizeConstant(int size, long line, const char *file);
pcodell_t *trnSizeofExpression(pcodell_t *v, long line, const char *file);
pcodell_t *trnITTYPEExpression(pcodell_t *v, long line, const char *file);
pcodell_t *trn_sizeof_type(struct typehl_t *list, long line, const char *file);
pcodell_t *trn_call(pcodell_t *f, pcodell_t *first_arg, long line, const char *file);
pcodell_t *trnArg(pcodell_t *v, param_t *param, pcodell_t *callee, int arg_count, int loose,
                  long line, const char *file);
pcodell_t *trnIndir(pcodell_t *v, long line, const char *file);
pcodell_t *trnIndex(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *trnMemberAccess(pcodell_t *v, const char *name, int access, long line, const char *file);
pcodell_t *trnStringLiteral(const char *text, int length, long line, const char *file);

// Statements, functions, pragmas and the end of the module.
stmt_t *trnCompoundStatement(stmt_t *declarations, stmt_t *body);
stmt_t *trnAssembly(struct hinst_t *block);
stmt_t *trnIfStatement(pcodell_t *c, stmt_t *s, long line, const char *file);
stmt_t *trnIfElseStatement(pcodell_t *c, stmt_t *s1, stmt_t *s2, long line, const char *file,
                           long else_line, const char *else_file);
stmt_t *trnJumpStatement(const char *name, long line, const char *file);
pcodell_t *trnSwitchStatementBegin(pcodell_t *v, long line, const char *file);
stmt_t *trnSwitchStatementEnd(pcodell_t *v, stmt_t *body, long line, const char *file);
void trnEnterLoopStatement(const char *prefix, sym_t **continue_label, sym_t **break_label);
stmt_t *trnWhileStatement(pcodell_t *c, stmt_t *body, sym_t *cont, sym_t *brk, long line, const char *file);
stmt_t *trnDoWhileStatement(pcodell_t *c, stmt_t *body, sym_t *cont, sym_t *brk, long line,
                            const char *file);
stmt_t *trnForStatement(pcodell_t *init, pcodell_t *c, pcodell_t *step, stmt_t *body, sym_t *cont,
                        sym_t *brk, long line, const char *file);
stmt_t *trnReturnStatement(pcodell_t *v, long line, const char *file);
stmt_t *trnBreakStatement(long line, const char *file);
stmt_t *trnContinueStatement(long line, const char *file);
stmt_t *trnLabel(const char *name, stmt_t *s, long line, const char *file);
stmt_t *trnEnumLabel(const char *name, stmt_t *s, long line, const char *file);
stmt_t *trnCaseStatement(pcodell_t *v, stmt_t *s, long line, const char *file);
stmt_t *trnDefaultStatement(stmt_t *s, long line, const char *file);
sym_t *trn_begin_function(const char *name);
void trn_begin_function_body(void);
int trnInFunction(void);
int trnInFunctionBody(void);
stmt_t *trnFunction(sym_t *function, stmt_t *params, stmt_t *body, long line, const char *file,
                    long end_line, const char *end_file);
pcodell_t *trnPragma(const struct pragma_t *record, long line, const char *file);
stmt_t *trnPostProcess(stmt_t *module);

// Constant expressions of declarations (a syntax-tree expression).
struct pcodehl_t;
pcodell_t *s_build_constant_expression(struct pcodehl_t *expression);
pcodell_t *s_constant_expression(struct pcodehl_t *expression);

// Struct, union and enum definitions.
struct enumhl_t;
tagdef_t *sDefineSUEtype(tagkind_t kind, struct typehl_t *members, long line, const char *file);
tagdef_t *sDefineEnum(struct enumhl_t *enumerators);
int sMemberCompare(const member_t *a, const member_t *b);

// Conversions shared by the actions.
pcodell_t *trn_integer_promotion(pcodell_t *v);
pcodell_t *s_do_integer_promotion(pcodell_t *v);
void trnUsualArithmeticConversions(pcodell_t **a, pcodell_t **b);
int trn_can_assign(const type_t *target, const pcodell_t *value, int check_const);
// The internal label of a prefix, "___<prefix>_lbl<nnnnn>".
sym_t *sGetInternalLabel(const char *prefix);

// State of the function being translated.
struct param_list_t {
  sym_t *sym;
  struct param_list_t *next;
};
struct static_function_t {
  sym_t *sym;
  struct static_function_t *next;
};
extern int sInFunctionFlag;
extern int sInFunctionBodyFlag;
extern sym_t *s_current_function;
extern struct param_list_t *s_param_list;
extern struct static_function_t *sStaticFunctionList;
extern int s_param_frame_size;
extern int s_stack_frame_size;

// What the code generator reads of a switch statement and an interrupt function.
typedef struct case_t {
  const_value_t value;
  sym_t *label;
  struct case_t *next;
} case_t;
typedef struct switch_t {
  type_t *type;
  sym_t *exit_label;
  sym_t *default_label;
  case_t *cases; // newest first
  struct switch_t *enclosing;
} switch_t;
enum { SAVE_SYMBOL = 0, SAVE_SECTION = 1 };
typedef struct save_t {
  int kind;
  sym_t *sym;
  int size; // symbols only
  struct save_t *next;
  struct save_t *prev;
} save_t;
typedef struct interrupt_t {
  sym_t *function;
  char *tmp_section_name;
  int kind[2];    // high priority, the save list names a section
  int flags[25];  // the save and nosave words of the pragma
  save_t *save_list; // newest first
  struct interrupt_t *next;
} interrupt_t;
extern interrupt_t *sInterruptTable;
// The words of interrupt_t.flags: the save= flags, then the nosave= flags.
enum {
  ISAVE_WREG, ISAVE_BSR, ISAVE_STATUS, ISAVE_FSR0, ISAVE_FSR2, ISAVE_PROD, ISAVE_TBLPTR, ISAVE_TBLPTRU,
  ISAVE_TABLAT, ISAVE_TMPDATA, ISAVE_MATHDATA, ISAVE_PCLATH, ISAVE_PCLATU,
  INOSAVE_WREG, INOSAVE_BSR, INOSAVE_STATUS, INOSAVE_FSR0, INOSAVE_PROD, INOSAVE_TBLPTR, INOSAVE_TBLPTRU,
  INOSAVE_TABLAT, INOSAVE_TMPDATA, INOSAVE_MATHDATA, INOSAVE_PCLATH, INOSAVE_PCLATU,
};
// The words of interrupt_t.kind.
enum { IKIND_HIGH_PRIORITY = 0, IKIND_SAVE_SECTION = 1 };

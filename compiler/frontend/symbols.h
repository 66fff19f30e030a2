// Symbol tables: symbols, the nested scopes of identifiers, tags and labels,
// the sections of the compilation, the compiler's own symbols, and the master
// symbol list that the object writer walks from head to tail.
#pragma once

#include "compiler/support/containers.h"
#include "compiler/frontend/types.h"

typedef enum symkind_t {
  LABEL = 0,
  VARIABLE = 1,
  BEGIN_FUNCTION = 2,
  END_FUNCTION = 3,
  SOURCE_FILE = 4,
  BEGIN_BLOCK = 5,
  END_BLOCK = 6,
  SECTION = 7,
} symkind_t;

typedef enum linkage_t { NO_LINKAGE = 0, EXTERNAL_LINKAGE = 100, INTERNAL_LINKAGE = 101 } linkage_t;

typedef enum sclass_t { NO_SCLASS = 0, EXTERN = 100, STATIC = 101, OVERLAY = 102, AUTO = 103 } sclass_t;

typedef enum scnkind_t {
  CODE_SCN = 1,
  IDATA_SCN = 2,
  UDATA_SCN = 3,
  ROMDATA_SCN = 4,
  ACTREC_SCN = 5,
  TMPDATA_SCN = 6,
} scnkind_t;

// Section attribute bits.
enum { SCN_SHARE = 1, SCN_OVERLAY = 2, SCN_ACCESS = 4, SCN_ABSOLUTE = 8 };

// Declaration flags of a symbol.
enum {
  DECL_PROTOTYPE_PARAM = 1,
  DECL_TENTATIVE = 2,
  DECL_INITIALISED = 4,
  DECL_DEFINED_FUNCTION = 8,
  DECL_HAS_ASM = 0x10,
};

// Placement bits.
enum { PLACE_SECTION = 1, PLACE_BANK = 2 };

// The position of compiler-made entries: line 0, empty file name. Expands to
// the two arguments (line, file).
#define NO_LINENO 0, ""

struct section_t;
struct interrupt_t;
struct ocode_t;

// One byte (or a run-time store) of an object's initial value.
typedef enum idatakind_t {
  VALUE_INITIALIZER = 0,
  ADDRESS_INITIALIZER = 1,
  EXPRESSION_INITIALIZER = 2,
} idatakind_t;

struct pcodell_t;

// A table holds one per byte: kept to 32 bytes, a byte's kinds sharing a
// word.
typedef struct idata_t {
  idatakind_t type;
  unsigned char value;       // VALUE_INITIALIZER
  int offset;                // ADDRESS_INITIALIZER: byte `index` of &sym + offset
  int index;
  union {
    struct sym_t *sym;       // ADDRESS_INITIALIZER
    struct pcodell_t *tree;  // EXPRESSION_INITIALIZER
  };
  struct idata_t *next;
} idata_t;

typedef struct sym_t {
  symkind_t type;
  char *name;
  int line;
  const char *file;
  struct {
    struct {
      type_t *type;   // VARIABLE: the type chain
      sclass_t sclass;
      int offset;     // frame offset of an auto variable or parameter
      idata_t *init;  // initializer bytes
    } var;
    struct sym_t *function;     // BEGIN_FUNCTION, END_FUNCTION entries
    struct section_t *section;  // SECTION entries
    int file_flag;              // SOURCE_FILE: 0 first file, 1 a change of file
  } data;
  linkage_t linkage;
  unsigned char temporary;
  unsigned char decl_flags;
  struct interrupt_t *interrupt;
  struct sym_t *begin_entry;
  struct sym_t *end_entry;
  int is_enumerator;
  const_value_t enum_value;
  int use_count;
  int placement;
  char *section_name;
  unsigned char section_known; // a function's section_name is set (by the code generator)
  int bank;
  int nesting_level;
  // LABEL: the statement that places it, or the last goto made to it.
  struct stmt_t *statement;
  // A string-literal symbol's text (may hold NUL bytes) and its length.
  char *string_text;
  int string_length;
  // Set by the code generator when it makes the node: a label's OC_LABEL
  // node, a function's OC_BFUNCT node.
  struct ocode_t *label_node;
  struct ocode_t *bfunct_node;
  // A function whose locals the traditional build keeps in an activation
  // record; the object writer gives it that section.
  unsigned char has_overlay_locals;
  // Traditional build: a function's call list (newest distinct callee
  // first); a static parameter's alias; an alias has no storage of its own
  // and is written at its parameter's address.
  struct sym_call_t *calls;
  struct sym_t *alias;
  unsigned char no_storage;
} sym_t;

typedef enum calltype_t { CALL_DIRECT = 0, CALL_INDIRECT = 1 } calltype_t;
typedef struct sym_call_t {
  calltype_t type;
  struct sym_t *callee; // null for CALL_INDIRECT
  int count;
  struct sym_call_t *next;
  struct sym_call_t *prev;
} sym_call_t;

typedef struct section_t {
  scnkind_t type;
  char *name;
  int attributes; // SCN_*
  unsigned long address;
  sym_t *first_entry;
  struct ocode_t *ilist; // a code section's instruction list
} section_t;

typedef struct scope_t {
  hash_t *table;
  struct scope_t *enclosing;
} scope_t;

#ifdef __cplusplus
extern "C" {
#endif

extern scope_t *s_sym_namespace;
extern scope_t *s_sym_file_namespace;
extern scope_t *s_tag_namespace;
extern scope_t *s_label_namespace;
extern int s_nesting_level;
extern int s_in_function_flag;
extern list_t *section_set;        // of section_t
extern list_t *master_symbol_list; // of sym_t *
extern section_t *s_cur_code, *s_cur_idata, *s_cur_udata, *s_cur_romdata, *s_cur_tmpdata;
extern section_t *s_default_code, *s_default_idata, *s_default_udata, *s_default_romdata,
    *s_default_tmpdata;

void sym_begin_module(void);
// Per build (compiler/frontend/translate.h): the sections a module opens with, in
// order, at most eight: kind, name (null: the kind's default name), overlay,
// access, and whether it becomes the current and default section of its
// kind. Returns how many it wrote.
typedef struct module_section_t {
  scnkind_t kind;
  const char *name;
  int overlay;
  int access;
  int is_default;
} module_section_t;
int sym_module_sections(module_section_t *sections);
void sym_begin_function(sym_t *function, int line, const char *file);
void sym_end_function(sym_t *function, int line, const char *file);
void sym_begin_block(int line, const char *file);
void sym_end_block(int line, const char *file);
void sym_begin_prototype(void);
void sym_end_prototype(void);
void sym_enter_file(const char *name, int line, const char *file, int flag);
int sym_get_nesting_level(void);

// One call from caller to callee (null: through a pointer) in the caller's
// call list: a callee met again counts once more, a new one goes first.
void sym_add_call(sym_t *caller, sym_t *callee);
sym_t *sym_create_symbol(const char *name, type_t *type, linkage_t linkage, sclass_t sclass);
void sym_declare_symbol(sym_t *symbol, int file_level, int line, const char *file);
sym_t *sym_lookup_sym(const char *name, int mode);
tag_t *sym_declare_tag(const char *name, tagkind_t kind);
tag_t *sym_lookup_tag(const char *name, int innermost_only);
// Gives the tag its definition; one it had stays owned by the tables (each
// declarator of a declaration defines its tag anew).
void sym_define_tag(tag_t *tag, tagdef_t *definition);
sym_t *sym_create_label(const char *name);
sym_t *sym_lookup_label(const char *name);

sym_t *sym_temp_symbol(int count);
// Per build (compiler/frontend/translate.h): the range of the temporaries' symbols,
// near where the build's rules reach temporaries without a bank select.
range_t sym_temporaries_range(void);
sym_t *sym_temp_label(int line, const char *file);
sym_t *sym_string_symbol(int length);
sym_t *sym_config_symbol(void);
int sym_get_fake_tag_name(char *buffer, int size);

sym_t *sym_enter_section(scnkind_t kind, const char *name, int share, int overlay, int access,
                         int absolute, unsigned long address);
section_t *sym_get_default_code_section(void);
section_t *sym_get_current_romdata_scn(void);
char *sym_get_current_udata_scn_name(void);
char *sym_get_current_idata_scn_name(void);
const char *sym_get_default_udata_scn_name(void);
char *sym_make_act_rec_scn_name(const char *function_name);
const char *s_get_default_section_name(int kind);

#ifdef __cplusplus
}
#endif

// The standard char type of the compile (made by trnInitialize).
extern type_t *char_type;

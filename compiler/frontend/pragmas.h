// The directive lines that survive preprocessing: `#line` markers, which set
// the current line and file, and `#pragma` lines, parsed here into a
// pragma_t that the scanner hands to the grammar as one PRAGMA token.
#pragma once

struct config_locate_t;

// Kinds of pragma record.
enum {
  PRAGMA_SECTION = 0,   // code, idata, udata, romdata
  PRAGMA_INTERRUPT = 1, // interrupt, interruptlow
  PRAGMA_CONFIG = 2,
  PRAGMA_TMPDATA = 3,
};

// Section kinds named by a section pragma (as the symbol tables number them).
enum {
  PRAGMA_SCN_CODE = 1,
  PRAGMA_SCN_IDATA = 2,
  PRAGMA_SCN_UDATA = 3,
  PRAGMA_SCN_ROMDATA = 4,
};

// One entry of an interrupt save= list that the compiler does not manage.
enum { SAVE_ITEM_SYMBOL = 0, SAVE_ITEM_SECTION = 1 };
typedef struct save_item_t {
  int kind;
  char *name; // owned
  struct save_item_t *next;
} save_item_t;

// Compiler-managed locations an interrupt save= list asks for.
typedef struct save_flags_t {
  unsigned char wreg, bsr, status, fsr0, fsr2, prod, tblptr, tblptru, tablat, tmpdata, mathdata,
      pclath, pclatu;
} save_flags_t;

// ... and those a nosave= list gives up (FSR2 cannot be given up).
typedef struct nosave_flags_t {
  unsigned char wreg, bsr, status, fsr0, prod, tblptr, tblptru, tablat, tmpdata, mathdata, pclath,
      pclatu;
} nosave_flags_t;

// The record of one parsed pragma; zero at the start of every pragma. The
// meaning of the unions depends on the kind.
typedef struct pragma_t {
  int kind;
  long line;
  char *file; // owned copy of the file name at the pragma
  union {
    int scnkind;                          // section: PRAGMA_SCN_*
    char *function_name;                  // interrupt: owned
    struct config_locate_t *config_list;  // config: newest setting first
  };
  char *section_name; // section, tmpdata: null for the default; interrupt: temporary-data section
  union {
    int overlay;       // section
    int high_priority; // interrupt: 1 interrupt, 0 interruptlow
  };
  union {
    int share;        // section: always 0
    int save_section; // interrupt: the save list names a section
  };
  union {
    int access;              // section
    save_item_t *save_list;  // interrupt: newest item first
  };
  int absolute;
  unsigned long address;
  nosave_flags_t nosave;
  save_flags_t save;
} pragma_t;

// Directive lexer: one token of look-ahead over the scanner in directive mode.
extern int yylookahead;
int advance(void);
int match(int code);
void resetlookahead(void);

// Reads the rest of a line marker and updates yylineno, yyfilename and the
// dependent-file list.
void line_directive(void);
// The same for a whole marker line of a line number and a name without a
// backslash (`text` matched so), its newline read too except for the line
// count. False, with nothing changed, for a name longer than yyfilename
// holds: line_directive then reads the rest and reports it.
bool line_marker_line(const char *text);
// Fills the record; 1 when the scanner is to return the PRAGMA token.
int pragma_directive(pragma_t *record);

void s_clear_save_flags(save_flags_t *flags);
void s_clear_nosave_flags(nosave_flags_t *flags);
void s_set_save_flag(const char *name, save_flags_t *save);
void s_set_nosave_flag(const char *name, nosave_flags_t *nosave, save_flags_t *save,
                       int high_priority);
int s_parse_pragma_config(pragma_t *record);

// The 24 names an interrupt save= list treats as locations the compiler saves itself.
extern const char *const compiler_managed_locations[];
enum { COMPILER_MANAGED_LOCATIONS_COUNT = 24 };

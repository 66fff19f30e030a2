// The directive parsers: line markers and `#pragma` lines. They read the rest
// of the directive line from the scanner in directive mode, one token of
// look-ahead at a time, and end with no look-ahead left.
#include "compiler/frontend/pragmas.h"

#include "compiler/frontend/config_lookup.h"
#include "compiler/frontend/frontend_deps.h"
#include "compiler/frontend/grammar.hpp"
#include "compiler/frontend/parser_value.h"
#include "compiler/frontend/scanner.h"
#include "compiler/support/line_marker.h"

#include "platform/paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// The driver's buffer for the current file name.
enum { YYFILENAME_SIZE = 272 };

// The value -1 means that no token is held. It cannot clash with a token code, because 0 is
// already in use for the end of the input.
int yylookahead = -1;

const char *const compiler_managed_locations[] = {
    "PROD",   "PRODL", "PRODH",  "TABLAT",    "TBLPTR", "TBLPTRL", "TBLPTRH", "TBLPTRU",
    "PCLATH", "PCLATU", "STATUS", "WREG",     "BSR",    "__RETVAL0", "FSR0",  "FSR0L",
    "FSR0H",  "FSR1",  "FSR1L",  "FSR1H",     "FSR2",   "FSR2L",   "FSR2H",   "PCL",
};
// The header declares the table without a size, so its users rely on the separate count; this
// check stops the build when a name is added or removed without changing that count.
static_assert(sizeof compiler_managed_locations / sizeof compiler_managed_locations[0] ==
              COMPILER_MANAGED_LOCATIONS_COUNT);

// Replaces the look-ahead, and yylval and yytext with it. Whoever holds the current token must
// have taken or dropped its text before this call, or the only pointer to it is gone.
int advance(void) {
  yylookahead = yylex();
  return yylookahead;
}

// Tests the look-ahead without consuming it, reading a token only when none is held; moving past a
// match takes a separate advance().
int match(int code) {
  if (yylookahead == -1)
    advance();
  return yylookahead == code;
}

void resetlookahead(void) { yylookahead = -1; }

namespace {

// The end of the input ends a directive line as well.
bool at_end_of_line(int token) { return token == END_OF_LINE || token == 0; }

// The token code is tested first because yylval is a union: its text member is the one to read
// only for tokens that carry a text, and the comparison would otherwise follow some other value as
// a pointer.
bool is_identifier(int token, const char *name) {
  return token == IDENTIFIER && std::strcmp(yylval.text, name) == 0;
}

// Token texts that the scanner allocated and no one else takes.
void drop_token_value(int token) {
  if (token == IDENTIFIER || token == STRING_LITERAL || token == BUILTIN_ENUM_LABEL ||
      token == BUILTIN_ITTYPE || token == ASM_LABEL)
    hl_free(yylval.text);
  else if (token == TYPEDEF_NAME)
    hl_free(yylval.tdef.name);
  else if (token == ASM_MNEMONIC)
    hl_free(yylval.mnem.text);
}

// Reads tokens until the end of the line or of the input. The value of the
// current look-ahead belongs to the caller; those read here are dropped.
void skip_line(void) {
  // With no look-ahead on entry, even the first token is read here and so is dropped here. With
  // one, its text may already be freed or stored in a record, so the first pass of the loop leaves
  // it alone and ownership starts with the next token.
  bool own = yylookahead == -1;
  if (own)
    advance();
  while (!at_end_of_line(yylookahead)) {
    if (own)
      drop_token_value(yylookahead);
    advance();
    own = true;
  }
}

// Hands over the pointer without clearing yylval, so a token whose text was taken must not be
// passed to drop_token_value afterwards.
char *take_text(void) {
  // Identifier and string values are owned copies; the pragma keeps them.
  return yylval.text;
}

// ------------------------------------------------------------ sections

int section_pragma(pragma_t *record, const char *name) {
  record->kind = PRAGMA_SECTION;
  switch (name[0]) {
  case 'c': record->scnkind = PRAGMA_SCN_CODE; break;
  case 'i': record->scnkind = PRAGMA_SCN_IDATA; break;
  case 'u': record->scnkind = PRAGMA_SCN_UDATA; break;
  default: record->scnkind = PRAGMA_SCN_ROMDATA; break;
  }
  int token = advance();
  if (token != IDENTIFIER && token != K_OVERLAY) {
    if (at_end_of_line(token))
      return 1; // the default section of the kind
    post_error(1013);
    return 0;
  }
  // The attributes may come in either order before the name. The word overlay has a token of its
  // own while access arrives as a plain identifier, so a section cannot be called access: the word
  // is taken as the attribute wherever a name could start.
  while (token == K_OVERLAY || is_identifier(token, "access")) {
    int *bit = token == K_OVERLAY ? &record->overlay : &record->access;
    if (*bit)
      post_error(1014, yytext);
    *bit = 1;
    if (token == IDENTIFIER)
      hl_free(yylval.text);
    token = advance();
  }
  // Attributes alone do not select the default section: once overlay or access has been given, a
  // name must follow.
  if (token != IDENTIFIER) {
    post_error(1013);
    return 0;
  }
  record->section_name = take_text();
  token = advance();
  if (token == '=') {
    token = advance();
    if (token != CONSTANT) {
      if (token == END_OF_LINE) {
        // Name the pragma's own line, whose end has already been read.
        int line = yylineno;
        // Reading the newline has already moved yylineno on, so it is set back by one just for the
        // message and then restored. The subtraction is done unsigned so that it cannot overflow a
        // signed int.
        yylineno = static_cast<int>(static_cast<unsigned>(line) - 1u);
        post_error(1013);
        yylineno = line;
      } else {
        post_error(1013);
      }
      return 0;
    }
    // The address comes from the token's spelling, not from yylval, and must be converted before
    // the next advance() replaces yytext. Base 0 follows the C prefixes: 0x2A gives 42, 010 gives
    // 8 and 42 gives 42.
    unsigned long address = std::strtoul(yytext, nullptr, 0);
    if (!at_end_of_line(advance())) {
      post_error(1013);
      return 0;
    }
    // The address is recorded only once the line is known to end after it. The absolute flag is
    // what tells an explicit address 0 from no address at all.
    record->absolute = 1;
    record->address = address;
    return 1;
  }
  if (!at_end_of_line(token)) {
    post_error(1013);
    return 0;
  }
  return 1;
}

int tmpdata_pragma(pragma_t *record) {
  record->kind = PRAGMA_TMPDATA;
  if (advance() == IDENTIFIER)
    record->section_name = take_text();
  return 1;
}

// ----------------------------------------------------------- interrupts

void add_save_item(pragma_t *record, int kind, char *name) {
  // Takes ownership of name and puts the item at the head, so save=a,b leaves the list as b, a.
  save_item_t *item = static_cast<save_item_t *>(hl_alloc(sizeof(save_item_t)));
  item->kind = kind;
  item->name = name;
  item->next = record->save_list;
  record->save_list = item;
}

// The comparison is exact and case-sensitive: WREG is managed, while wreg becomes an ordinary
// symbol on the save list.
bool is_compiler_managed(const char *name) {
  for (const char *location : compiler_managed_locations)
    if (std::strcmp(location, name) == 0)
      return true;
  return false;
}

// These two sections are handled through flags (mathdata and tmpdata) rather than through items on
// the save list.
bool is_special_section(const char *name) {
  return std::strcmp(name, "MATH_DATA") == 0 || std::strcmp(name, ".tmpdata") == 0;
}

// Reads "( string )" after the word section; the string's text, or null after a 1002.
char *section_item(int *token) {
  *token = advance();
  if (*token != STRING_LITERAL) {
    post_error(1002, "string constant");
    return nullptr;
  }
  char *contents = take_text();
  *token = advance();
  if (*token != ')') {
    post_error(1002, ")");
    hl_free(contents);
    return nullptr;
  }
  return contents;
}

// The items of a save= (save true) or nosave= list; returns the token after it.
int interrupt_list(pragma_t *record, bool save) {
  // For "save=PROD, count nosave=TABLAT" the save pass sets the prod flag, queues count as a
  // symbol item, and returns the identifier nosave because it is not a comma. That token's text is
  // still owned by yylval, and interrupt_pragma frees it after recognising the word.
  int token = advance();
  for (;;) {
    if (token != IDENTIFIER) {
      post_error(1017);
      // The skip leaves the end of the line as look-ahead, and that is what gets returned, so
      // interrupt_pragma sees a finished line and still accepts the record with the items read so
      // far.
      skip_line();
      return yylookahead;
    }
    char *name = take_text();
    // Only "section" needs the next token to tell its form; every other name
    // is marked before the line goes on, so messages name the pragma's line.
    bool section_form = false;
    bool was_section = std::strcmp(name, "section") == 0;
    if (was_section) {
      token = advance();
      section_form = token == '(';
    }
    // Without a following parenthesis, section is just a symbol of that name. The token after it
    // has been read by then, which is why the advance further down is left out for it.
    if (section_form) {
      hl_free(name);
      if (save)
        record->save_section = 1;
      char *contents = section_item(&token);
      if (!contents)
        return token;
      if (save) {
        if (is_special_section(contents)) {
          // The flag setters only compare the text, so it is freed here, whereas add_save_item
          // keeps the pointer it is given.
          s_set_save_flag(contents, &record->save);
          hl_free(contents);
        } else {
          add_save_item(record, SAVE_ITEM_SECTION, contents);
        }
      } else {
        if (is_special_section(contents))
          s_set_nosave_flag(contents, &record->nosave, &record->save, 0);
        else
          post_error(2077, contents);
        hl_free(contents);
      }
      token = advance();
    } else {
      if (save) {
        if (is_compiler_managed(name)) {
          s_set_save_flag(name, &record->save);
          hl_free(name);
        } else {
          add_save_item(record, SAVE_ITEM_SYMBOL, name);
        }
      } else {
        // The save flags are passed along so that a location named in both lists can be reported.
        // This works because the save list is parsed first.
        s_set_nosave_flag(name, &record->nosave, &record->save, record->high_priority);
        hl_free(name);
      }
      if (!was_section)
        token = advance();
    }
    if (token != ',')
      return token;
    token = advance();
  }
}

int interrupt_pragma(pragma_t *record, const char *name) {
  record->kind = PRAGMA_INTERRUPT;
  s_clear_save_flags(&record->save);
  s_clear_nosave_flags(&record->nosave);
  // This must be set before the lists are read, since a nosave list treats some registers
  // differently for a high-priority interrupt.
  record->high_priority = std::strcmp(name, "interrupt") == 0;

  int token = advance();
  if (token != IDENTIFIER) {
    post_error(1018);
    skip_line();
    return 0;
  }
  record->function_name = take_text();
  token = advance();
  // An identifier after the function name is the temporary-data section unless it is save or
  // nosave, so those two words cannot name that section here.
  if (token == IDENTIFIER && std::strcmp(yylval.text, "save") != 0 &&
      std::strcmp(yylval.text, "nosave") != 0) {
    record->section_name = take_text();
    token = advance();
  }

  if (is_identifier(token, "save")) {
    hl_free(yylval.text);
    token = advance();
    if (token == '=') {
      token = interrupt_list(record, true);
    } else if (at_end_of_line(token)) {
      return 1;
    } else {
      post_error(1002, "=");
      skip_line();
      token = yylookahead;
    }
  }

  if (at_end_of_line(token))
    return 1;
  // The order is fixed: nosave may follow save or stand alone, but a save after the nosave list
  // falls through to the 1020 below.
  if (is_identifier(token, "nosave")) {
    hl_free(yylval.text);
    token = advance();
    if (token != '=') {
      if (at_end_of_line(token))
        return 1;
      post_error(1002, "=");
      skip_line();
      return 0;
    }
    token = interrupt_list(record, false);
    if (at_end_of_line(token))
      return 1;
  }
  post_error(1020, "interrupt");
  skip_line();
  return 0;
}

// ------------------------------------------------------------ varlocate

int varlocate_pragma(void) {
  int token = advance();
  int bank = 0;
  char *section = nullptr;
  if (token == CONSTANT) {
    // Only the low eight bits count as the bank, so 0x101 selects bank 1.
    bank = static_cast<int>(yylval.cnst.value.word & 0xFF);
  } else if (token == STRING_LITERAL) {
    section = take_text();
  } else {
    post_error(1013);
    return 0;
  }
  token = advance();
  while (token == IDENTIFIER) {
    // A non-null section also records which form the line has, a string or a bank number. The
    // variable's text is freed right after the call and the section's after the loop.
    if (section)
      opt_varlocate_section(yylval.text, section);
    else
      opt_varlocate_bank(yylval.text, bank);
    hl_free(yylval.text);
    token = advance();
    if (token != ',')
      break;
    token = advance();
  }
  hl_free(section);
  if (!at_end_of_line(token))
    post_error(1013);
  return 0;
}

// --------------------------------------------------------------- config

int config_pragma(pragma_t *record) {
  if (generic_processor_flag) {
    post_error(1227);
    skip_line();
    return 0;
  }
  record->kind = PRAGMA_CONFIG;
  return s_parse_pragma_config(record);
}

} // namespace

// Reads "setting = value" pairs separated by commas. Each text is copied from yytext before the
// next advance() replaces it, and each token's value is dropped at once, so skip_line on the error
// path finds a look-ahead it must not free again.
int s_parse_pragma_config(pragma_t *record) {
  for (;;) {
    int token = advance();
    std::string setting = yytext;
    drop_token_value(token);
    config_locate_t *found =
        optionR ? s_locate_setting_res(setting.c_str()) : s_locate_setting(setting.c_str());
    if (!found) {
      post_error(1224, setting.c_str());
      break;
    }
    token = advance();
    drop_token_value(token);
    if (token != '=') {
      post_error(1002, "=");
      break;
    }
    token = advance();
    std::string value = yytext;
    drop_token_value(token);
    int known = optionR ? s_locate_value_res(found, value.c_str())
                        : s_locate_value(found, value.c_str());
    if (!known) {
      // Setting names match exactly, so the token's text is the setting's name.
      post_error(1225, value.c_str(), setting.c_str());
      break;
    }
    token = advance();
    drop_token_value(token);
    if (token == ',' || at_end_of_line(token)) {
      // A setting is linked in only after its value and the separator behind it have been
      // accepted. "A = x, B = y" leaves the list as B, A.
      found->next = record->config_list;
      record->config_list = found;
      if (token == ',')
        continue;
      return 1;
    }
    post_error(1002, ",");
    break;
  }
  skip_line();
  record->config_list = nullptr;
  return 0;
}

// ------------------------------------------------------------------ flags

void s_clear_save_flags(save_flags_t *flags) { std::memset(flags, 0, sizeof *flags); }
void s_clear_nosave_flags(nosave_flags_t *flags) { std::memset(flags, 0, sizeof *flags); }

// Several names share one flag, so PRODL alone saves the whole prod group. STATUS, PCL and the
// FSR1 names are accepted as managed but match no branch, and so set nothing.
void s_set_save_flag(const char *name, save_flags_t *save) {
  auto is = [name](const char *n) { return std::strcmp(name, n) == 0; };
  // In memory model 0 the two upper registers set their flags and return early, which spares them
  // the 2074 that all other names reach at the end, whether they set a flag or not.
  if (memory_model == 0 && is("TBLPTRU")) {
    save->tblptru = 1;
    return;
  }
  if (memory_model == 0 && is("PCLATU")) {
    save->pclatu = 1;
    return;
  }
  if (is("PROD") || is("PRODL") || is("PRODH"))
    save->prod = 1;
  else if (is("TABLAT"))
    save->tablat = 1;
  else if (is("TBLPTR") || is("TBLPTRL") || is("TBLPTRH"))
    save->tblptr = 1;
  else if (is("TBLPTRU"))
    save->tblptru = 1;
  else if (is("FSR0") || is("FSR0L") || is("FSR0H"))
    save->fsr0 = 1;
  else if (is("FSR2") || is("FSR2L") || is("FSR2H"))
    save->fsr2 = 1;
  else if (is("PCLATH"))
    save->pclath = 1;
  else if (is("PCLATU"))
    save->pclatu = 1;
  else if (is("__RETVAL0") || is("MATH_DATA"))
    save->mathdata = 1;
  else if (is("BSR"))
    save->bsr = 1;
  else if (is("WREG"))
    save->wreg = 1;
  else if (is(".tmpdata"))
    save->tmpdata = 1;
  post_error(2074, name);
}

// Looks the name up in a table of member pointers, so one loop serves all flags; a new location
// needs its row here and a field in both flag structures. FSR2, the FSR1 names and PCL have no row
// and end in the 2077.
void s_set_nosave_flag(const char *name, nosave_flags_t *nosave, save_flags_t *save,
                       int high_priority) {
  struct row_t {
    const char *names[3];
    unsigned char nosave_flags_t::*flag;
    unsigned char save_flags_t::*saved;
    bool shadowed; // preserved by the shadow registers of a high-priority interrupt
  };
  static const row_t rows[] = {
      {{"WREG"}, &nosave_flags_t::wreg, &save_flags_t::wreg, true},
      {{"BSR"}, &nosave_flags_t::bsr, &save_flags_t::bsr, true},
      {{"STATUS"}, &nosave_flags_t::status, &save_flags_t::status, true},
      {{"PROD", "PRODL", "PRODH"}, &nosave_flags_t::prod, &save_flags_t::prod, false},
      {{"TABLAT"}, &nosave_flags_t::tablat, &save_flags_t::tablat, false},
      {{"TBLPTR", "TBLPTRL", "TBLPTRH"}, &nosave_flags_t::tblptr, &save_flags_t::tblptr, false},
      {{"TBLPTRU"}, &nosave_flags_t::tblptru, &save_flags_t::tblptru, false},
      {{"FSR0", "FSR0L", "FSR0H"}, &nosave_flags_t::fsr0, &save_flags_t::fsr0, false},
      {{"PCLATH"}, &nosave_flags_t::pclath, &save_flags_t::pclath, false},
      {{"PCLATU"}, &nosave_flags_t::pclatu, &save_flags_t::pclatu, false},
      {{"__RETVAL0", "MATH_DATA"}, &nosave_flags_t::mathdata, &save_flags_t::mathdata, false},
      {{".tmpdata"}, &nosave_flags_t::tmpdata, &save_flags_t::tmpdata, false},
  };
  for (const row_t &row : rows)
    for (const char *n : row.names)
      if (n && std::strcmp(n, name) == 0) {
        // A shadowed register in a high-priority interrupt gets the 2076 and its nosave flag stays
        // clear. The clash with the save list is checked separately, so one name can draw both
        // messages.
        if (row.shadowed && high_priority)
          post_error(2076, name);
        else
          nosave->*row.flag = 1;
        if (save->*row.saved)
          post_error(1228, name);
        return;
      }
  post_error(2077, name);
}

// ------------------------------------------------------------ directives

namespace {

// The file a line marker names is one the compile read.
void note_marked_file() {
  // Kept whole: the object writer finds the file entry of a line by it.
  // The preprocessor marks line after line of one file.
  static platform::LastFullPath paths;
  const std::string &full = paths.of(yyfilename);
  // The file of the marker before is in the table already.
  static std::string noted;
  static unsigned noted_in = 0;
  // The text alone is not enough for the shortcut: a later compile in the same process has a new,
  // empty table, so the table's number must match as well.
  if (dependent_file_hash != nullptr && noted_in == dependent_file_table && full == noted)
    return;
  char *key = const_cast<char *>(full.c_str()); // only compared
  // The table's elements are char pointers, hence the address of key. The list and the table each
  // get their own copy of the path, and without a table nothing is recorded in either.
  if (dependent_file_hash && !hash_find(dependent_file_hash, &key)) {
    if (dependent_file_list) {
      char **element = static_cast<char **>(list_append(dependent_file_list));
      if (!element)
        post_error(101);
      *element = hl_strdup(full.c_str());
    }
    char *copy = hl_strdup(full.c_str());
    if (!hash_add(dependent_file_hash, &copy))
      post_error(101);
  }
  // Remembered only when a table exists; otherwise a name that was never entered would count as
  // known.
  if (dependent_file_hash != nullptr) {
    noted = full;
    noted_in = dependent_file_table;
  }
}

} // namespace

void line_directive(void) {
  // The destructor clears the look-ahead on every way out, early returns included, so a token of
  // this line cannot be mistaken for the first one of the next directive.
  struct reset_at_end {
    ~reset_at_end() { resetlookahead(); }
  } reset;
  int token = advance();
  if (token != CONSTANT) {
    drop_token_value(token);
    post_error(1016);
    return;
  }
  unsigned long number = std::strtoul(yytext, nullptr, 10);
  if (number > 0x7FFFFFFFul)
    number = 0x7FFFFFFFul;
  // The marker numbers the line after it, and the newline still to be read adds one: for 10,
  // yylineno becomes 9 here and 10 once the line ends. It must therefore be set before the next
  // advance(), which may read that newline. A marker of 0 gives -1.
  yylineno = static_cast<int>(static_cast<unsigned>(number) - 1u);
  token = advance();
  if (token == STRING_LITERAL) {
    // The preprocessor writes a '"' or '\' of the name after a backslash.
    std::string name = line_marker_name_read(yylval.text);
    size_t n = name.size();
    // One byte is kept for the terminator, so 271 characters still fit and a name of 272 is cut.
    if (n >= YYFILENAME_SIZE) {
      // The name is cut to the buffer, never copied past it.
      post_error(1042, "#line");
      n = YYFILENAME_SIZE - 1;
    }
    std::memcpy(yyfilename, name.data(), n);
    yyfilename[n] = '\0';
    hl_free(yylval.text);
    token = advance();
  }
  if (!at_end_of_line(token)) {
    drop_token_value(token);
    post_error(1020, "#line");
    return;
  }
  // Reached also by a marker without a name, which notes the current file again.
  note_marked_file();
}

bool line_marker_line(const char *text) {
  // The scanner's pattern guarantees the word and both quotes, so no search result is tested; a
  // call with other text would run off a null pointer. The first "line" found is the directive's
  // own, even when the file name contains the word.
  const char *p = std::strstr(text, "line") + 4;
  while (*p == ' ' || *p == '\t')
    ++p;
  // A number past the largest line stands for it, as in line_directive.
  unsigned long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    number = std::min(number * 10 + static_cast<unsigned long>(*p - '0'), 0x7FFFFFFFul);
  const char *name = std::strchr(p, '"') + 1;
  const size_t n = static_cast<size_t>(std::strchr(name, '"') - name);
  // This test comes before the first write to yylineno or yyfilename, which is what lets the
  // caller start over with line_directive after a false.
  if (n >= YYFILENAME_SIZE)
    return false;
  yylineno = static_cast<int>(static_cast<unsigned>(number) - 1u);
  std::memcpy(yyfilename, name, n);
  yyfilename[n] = '\0';
  note_marked_file();
  return true;
}

int pragma_directive(pragma_t *record) {
  struct reset_at_end {
    ~reset_at_end() { resetlookahead(); }
  } reset;
  // The section and interrupt parsers leave fields untouched when the line does not mention them,
  // so a null name, an empty save list or a clear flag all come from this zeroing.
  std::memset(record, 0, sizeof *record);
  // The position is taken before any token is read, because reading the end of the line moves
  // yylineno on.
  record->line = yylineno;
  record->file = hl_strdup(yyfilename);

  int token = advance();
  if (token != IDENTIFIER) {
    drop_token_value(token);
    skip_line();
    return 0;
  }
  // Copied because the sub-parsers read further tokens, which overwrite yylval, while the name is
  // still needed to pick the kind and for the message.
  std::string name = yylval.text;
  hl_free(yylval.text);
  if (name == "list" || name == "nolist") {
    skip_line();
    return 0;
  }
  if (name == "code" || name == "idata" || name == "udata" || name == "romdata")
    return section_pragma(record, name.c_str());
  if (name == "tmpdata")
    return tmpdata_pragma(record);
  if (name == "interrupt" || name == "interruptlow")
    return interrupt_pragma(record, name.c_str());
  if (name == "varlocate")
    return varlocate_pragma();
  if (name == "config")
    return config_pragma(record);
  post_error(2002, name.c_str());
  skip_line();
  return 0;
}

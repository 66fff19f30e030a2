// The object file a compile is about to write, held as one image in memory:
// headers, sections with their relocation, line-number and raw-data tables,
// the symbol array and the string table, in the records of the object
// format. The writer (emitter.h) fills it; the layout pass gives every file
// position; coff_write puts it on disk.
#pragma once

#include <string>
#include <vector>

#include "objfile/coff.h"

typedef struct coff_section_t {
  scnhdr header;
  std::vector<reloc> relocations;  // s_nreloc of them
  std::vector<coff_lineno> lines;  // s_nlnno of them
  std::vector<unsigned char> data; // s_size bytes, or none
} coff_section_t;

typedef struct coff_t {
  std::string name; // the file to write
  filehdr header;
  opthdr optional;
  std::vector<coff_section_t> sections; // f_nscns of them
  std::vector<syment> symbols;          // f_nsyms entries, auxiliary entries included
  std::vector<unsigned char> strings;   // the string table, its length word first
} coff_t;

// A new empty image; on a failed allocation "Out of memory." on standard
// output and null.
coff_t *coff_create();
void coff_free(coff_t *image);
void coff_free_section(coff_section_t *section);

// Section kinds of the writer: 1 code, 2 initialized data, 3 uninitialized
// data, 4 ROM data, 5 activation record, 6 temporary data (written as
// uninitialized data).
void set_scn_flags(scnhdr *header, int kind, int absolute, int shared, int overlay, int access);
// The kind of a header by its first kind bit (code first), 0 for none.
int getScnType(const scnhdr *header);

// The kind (AuxKind) of an entry's first auxiliary entry, as the fix-up of
// function entries sees it.
int coff_has_aux(const syment *entry);
int coff_is_array(const syment *entry);    // some derived slot is an array
int coff_is_function(const syment *entry); // the first derived slot is a function
int coff_is_tag(const syment *entry);
int coff_is_sue_var(const syment *entry);  // base type struct, union or enum
int coff_isScn(const syment *entry);

// Gives every table its file position (file header, optional header,
// section headers, raw data, relocations, line numbers, symbols, strings),
// stamps the time from the platform clock and fixes up the function entries.
void coff_preWrite(coff_t *image);
// x_lnnoptr of each function's auxiliary entry: its first line entry.
void coff_fixupAuxFcns(coff_t *image);
// Writes the laid-out image to its file, completely or not at all (through
// a temporary file renamed into place). A file that cannot be made or
// written posts an error naming it and gives 0; 1 when the file is complete.
int coff_write(const coff_t *image);

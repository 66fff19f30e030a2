// The compiler shell: reads the three options that concern it and starts the
// compiler build they choose, handing on every argument unchanged.
#pragma once

namespace zqv18 {

// Shell state, set while the options are read.
extern int mode;                // -1 none given, 0 --extended, 1 --no-extended
extern int processor_specified; // -p named a device of the table
extern int processor;           // that device's number
extern int procedural_abstraction_count;

// Reads the options; 1 when they were read without error, else 0 (the
// messages have been printed).
int cmd_parse_args(int argc, const char **argv);

// Strips white space at both ends, in place.
char *strstrip(char *text);

} // namespace zqv18

// The object writer: the compile's relocatable object file, written once
// after the optimizer. It turns the program's stack-analysis list
// (compiler/codegen/stack_analysis.h) into the stack-analysis relocations
// that the linker reads.
#pragma once

#include "compiler/codegen/ocode.h"
#include "compiler/codegen/stack_analysis.h"

// Writes the object file of the compilation to `path`: sections, symbols
// with their debug entries, the encoded code of every code section with its
// line numbers and relocations. Called only while no error was counted;
// errors it finds are posted, and the file is then not written.
void emit_write_object_file(const char *path);

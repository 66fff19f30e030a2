// A start without arguments: the main window, the run it asks for, the
// progress window until the user ends the program.
//
// The window and its toolkit are a module beside the program, loaded only
// for such a start, so that a command-line run loads none of the toolkit's
// libraries. The module takes what it needs of the assembler's core from the
// program itself, which exports just those symbols.
#pragma once

namespace tamselo {

// The module's file name in the program's folder and its entry point (C
// linkage, no arguments, returns the exit code).
inline constexpr const char *kWindowModule = "tamselo_window.so";
inline constexpr const char *kWindowEntry = "tamselo_window_main";
using WindowEntry = int();

// The end of the messages of a start that cannot show the window.
inline constexpr const char *kCommandLineHint =
    "name a source file to assemble from the command line (tamselo /? lists the options).";

// In the module: runs the window and returns the exit code.
int RunWindowMode();

} // namespace tamselo

// The pass driver: options, the two passes, the output step and the exit code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/text.h"

namespace tamselo {

// The version string begins with a blank.
constexpr const char *kVersionString = " 5.37";
std::string VersionText();

// The entry of both faces: runs the assembly and shows its outcome.
void RunAssembly(const Text &optionText, const std::string &sourceName);
// Options, pass 1, pass 2 and the output step: ErrorCount, or -(ErrorCount + 1)
// when the run was aborted.
int32_t AssembleFile(const Text &optionText, const std::string &sourceName);
void ParseOptions(const Text &optionText, const std::string &sourceName);
void ApplyOption(const Text &token);
[[noreturn]] void ShowUsage();
void ResetPassState();
void AssembleLines();
void PassOne();
void PassTwo();
void BuildOutputs();
// The process exit code of the finished run.
int ExitProgram();

// The tokens of an option text (the first one included), cut to 200 characters.
std::vector<Text> OptionTokens(const Text &optionText);

} // namespace tamselo

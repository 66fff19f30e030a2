// The numbered diagnostics of the assembler (errors 101-181, warnings 201-233,
// messages 301-319), their suppression and counters, and the error file.
#pragma once

#include <string>
#include <string_view>

#include "assembler/text.h"

namespace tamselo {

// Numbers beyond a table's end report its catch-all (181, 233, 319).
void ReportError(int number, std::string_view detail = {});
// Also inside a false IF block: for an error that drops lines which the
// block's end would have made count.
void ReportErrorInAnyBlock(int number, std::string_view detail = {});
void ReportWarning(int number, std::string_view detail = {});
void ReportMessage(int number, std::string_view detail = {});

// The ERRORLEVEL forms -number and +number.
void DisableMessageNumber(int number);
void EnableMessageNumber(int number);
// At each pass start, unless the run is aborted.
void EnableAllMessages();

// The table text of a number (after the catch-all mapping).
const char *MessageText(int number);

// "CON" or "CON:" means no error file.
void OpenErrorFile(const std::string &name);
void CloseErrorFile();

} // namespace tamselo

// The listing file: pages and their headers, the line of each source line with
// its value field, the wrapping of long lines and the closing sections. Lines
// end with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "assembler/text.h"

namespace tamselo {

// "CON" or "CON:" means no listing file.
void OpenListing(const std::string &name);
void CloseListing();

void SetHeadings(const Text &line1, const Text &line2);
// Writes a page header when fewer than needed lines remain (0 forces one).
bool NewPage(int needed);
void WriteListingLine(std::string_view text);
void ListBlankLine();
// Text with no line end (the final form feed).
void WriteListingText(std::string_view text);
// Whether this pass writes listing lines to a file: the value field of a
// line is built only then.
bool ListingWritten();
// The current address into the value field.
void ListAddress();
// The listing line(s) of the current source line.
void ListLine(const Text &source);
// The memory usage map, read back from the code file.
void ListMemoryMap();
void ListSummary();
// The current file and its percentage in the progress window.
void ShowLineProgress();

// The first header line of a page: product, version, source name, date, time, page.
std::string ListingHeaderLine(int page);

} // namespace tamselo

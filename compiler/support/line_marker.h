// The file name in a line marker ("#line N "name""), which the preprocessor
// writes and the compiler reads back. A '"' or '\' in the name is written
// after a backslash, and a newline as "\n", so that any name reads back whole
// and a marker stays on one line.
#pragma once

#include <string>
#include <string_view>

// The name as it stands between the marker's quotes.
std::string line_marker_name_escaped(std::string_view name);

// The name that `written` (the text between the quotes) stands for. A
// backslash before anything but '"', '\' or 'n' is kept, so names written by
// hand in a "#line" with single backslashes ("a\b.c") read as they are.
std::string line_marker_name_read(std::string_view written);

// Tools whose options begin with "/" must still take absolute paths as file
// names. One rule decides for all of them, so they agree on every argument,
// and what happens to exist at the root never changes a command's meaning.
#pragma once
#include <functional>
#include <string>

namespace platform {

// Whether a path names an existing file or folder.
bool pathExists(const std::string &path);

// True when `arg` begins with "/" and is a path rather than an option.
// An argument of one component ("/o", "/opt", "/y", "/oapp.cof") is always
// an option, known or unknown; "/" alone is the root folder. An argument of
// several components ("/home/u/app.o", "/l/usr/lib") is a path when it names
// an existing file or folder (as `exists` tells), or when its first component
// (the text between the leading "/" and the next one) is not one of the
// tool's option words as `isOptionWord` tells; otherwise it is an option.
bool isPathArgument(const std::string &arg,
                    const std::function<bool(const std::string &firstComponent)> &isOptionWord,
                    const std::function<bool(const std::string &path)> &exists = pathExists);

} // namespace platform

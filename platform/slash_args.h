// Tools whose options begin with "/" must still take absolute paths as file
// names. One rule decides for all of them, so they agree on every argument.
#pragma once
#include <functional>
#include <string>

namespace platform {

// True when `arg` begins with "/" and is a path rather than an option: it
// names an existing file or folder, or its first component (the text after
// the leading "/" up to the next "/", or to the end) is not one of the
// tool's option words as `isOptionWord` tells. False otherwise.
bool isPathArgument(const std::string &arg,
                    const std::function<bool(const std::string &firstComponent)> &isOptionWord);

} // namespace platform

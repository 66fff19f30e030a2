/*
 * Settles an argument by its shape where it can, and asks the two callbacks only when a second
 * slash leaves the answer open.
 */
#include "platform/slash_args.h"

#include <sys/stat.h>

namespace platform {

bool pathExists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool isPathArgument(const std::string &arg,
                    const std::function<bool(const std::string &firstComponent)> &isOptionWord,
                    const std::function<bool(const std::string &path)> &exists) {
  if (arg.empty() || arg[0] != '/')
    return false;
  if (arg.size() == 1)
    return true;
  std::size_t end = arg.find('/', 1);
  if (end == std::string::npos)
    return false;
  if (exists(arg))
    return true;
  // In "/home/u/app.o" the next slash is at 5, so the 4 characters "home" are tested.
  return !isOptionWord(arg.substr(1, end - 1));
}

} // namespace platform

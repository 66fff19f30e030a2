#include "platform/slash_args.h"

#include <sys/stat.h>

namespace platform {

bool isPathArgument(const std::string &arg,
                    const std::function<bool(const std::string &firstComponent)> &isOptionWord) {
  if (arg.empty() || arg[0] != '/')
    return false;
  struct stat st;
  if (::stat(arg.c_str(), &st) == 0)
    return true;
  std::size_t end = arg.find('/', 1);
  std::string first = arg.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  return !isOptionWord(first);
}

} // namespace platform

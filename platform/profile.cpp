#include "platform/profile.h"

#include "platform/output_file.h"

#include <fstream>
#include <strings.h>
#include <vector>

namespace platform {
namespace {

std::string trim(const std::string &s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos)
    return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool equalNoCase(const std::string &a, const std::string &b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::vector<std::string> readLines(const std::string &file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "[name]" -> name, else empty with ok=false.
bool sectionName(const std::string &line, std::string &name) {
  std::string t = trim(line);
  if (t.size() < 2 || t.front() != '[')
    return false;
  std::size_t close = t.find(']');
  if (close == std::string::npos)
    return false;
  name = trim(t.substr(1, close - 1));
  return true;
}

bool keyValue(const std::string &line, std::string &key, std::string &value) {
  std::string t = trim(line);
  if (t.empty() || t[0] == ';')
    return false;
  std::size_t eq = t.find('=');
  if (eq == std::string::npos)
    return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  return true;
}

} // namespace

std::string getProfileString(const std::string &section, const std::string &key,
                             const std::string &defaultValue, const std::string &file) {
  bool inSection = false;
  for (const std::string &line : readLines(file)) {
    std::string name, k, v;
    if (sectionName(line, name)) {
      inSection = equalNoCase(name, section);
    } else if (inSection && keyValue(line, k, v) && equalNoCase(k, key)) {
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return defaultValue;
}

bool writeProfileString(const std::string &section, const std::string &key,
                        const std::string &value, const std::string &file) {
  std::vector<std::string> lines = readLines(file);
  bool inSection = false, written = false;
  std::size_t sectionEnd = std::string::npos; // insertion point inside the section
  for (std::size_t i = 0; i < lines.size() && !written; ++i) {
    std::string name, k, v;
    if (sectionName(lines[i], name)) {
      if (inSection)
        break;
      inSection = equalNoCase(name, section);
      if (inSection)
        sectionEnd = i + 1;
    } else if (inSection) {
      if (keyValue(lines[i], k, v) && equalNoCase(k, key)) {
        lines[i] = k + "=" + value;
        written = true;
      } else if (!trim(lines[i]).empty()) {
        sectionEnd = i + 1;
      }
    }
  }
  if (!written) {
    if (sectionEnd == std::string::npos) {
      lines.push_back("[" + section + "]");
      lines.push_back(key + "=" + value);
    } else {
      lines.insert(lines.begin() + static_cast<long>(sectionEnd), key + "=" + value);
    }
  }
  // The file holds the other settings too: a failed write keeps it.
  OutputFile out;
  if (!out.open(file, true, OutputFile::Older::Keep))
    return false;
  for (const std::string &l : lines)
    std::fprintf(out.stream(), "%s\r\n", l.c_str());
  return out.commit();
}

} // namespace platform

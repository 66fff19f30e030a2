// brg: the matcher generator of the code generators' tree grammars.
//
//   brg <operators.def> <header out> <source out> <grammar source>...
//
// Reads the operator list and every grammar source as one grammar, checks it
// and writes the matcher's header and source. A faulty grammar gets one
// message per fault ("file:line: rule N: ..."), exit status 1 and no output
// (older outputs of these names are removed).
#include "compiler/codegen/brg/emit.h"
#include "compiler/codegen/brg/grammar.h"

#include "platform/output_file.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

bool readFile(const std::string &path, std::string &text) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

bool writeFile(const std::string &path, const std::string &text) {
  platform::OutputFile out;
  if (!out.open(path, false))
    return false;
  if (std::fwrite(text.data(), 1, text.size(), out.stream()) != text.size())
    return false;
  return out.commit();
}

int fail(const std::string &header, const std::string &source) {
  platform::unlink(header);
  platform::unlink(source);
  return 1;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: brg <operators.def> <header out> <source out> <grammar source>...\n");
    return 2;
  }
  const std::string header = argv[2], source = argv[3];
  std::vector<std::string> errors;
  brg::Grammar g;
  std::string text;
  if (!readFile(argv[1], text)) {
    std::fprintf(stderr, "brg: cannot read %s: %s\n", argv[1], std::strerror(errno));
    return fail(header, source);
  }
  brg::readTerminals(g, text, argv[1], errors);
  std::vector<brg::Source> sources;
  for (int i = 4; i < argc; ++i) {
    if (!readFile(argv[i], text)) {
      std::fprintf(stderr, "brg: cannot read %s: %s\n", argv[i], std::strerror(errno));
      return fail(header, source);
    }
    sources.push_back({argv[i], text});
  }
  if (errors.empty())
    brg::parseGrammar(g, sources, errors);
  for (const std::string &e : errors)
    std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty())
    return fail(header, source);

  std::ostringstream h, c;
  brg::emitMatcher(g, platform::filePart(header), h, c);
  for (const auto &[path, body] : {std::pair{header, h.str()}, std::pair{source, c.str()}})
    if (!writeFile(path, body)) {
      std::fprintf(stderr, "brg: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
      return fail(header, source);
    }
  return 0;
}

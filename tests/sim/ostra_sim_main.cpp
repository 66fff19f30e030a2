// ostra-sim: runs a linked Ostra program in the simulator of the tests, for
// use by hand and by the compiled-C fixtures.
//
//   ostra-sim [options] <linked object>
//   ostra-sim [options] --build <file.c> [--device <name>]
//
// Options:
//   --hex <file>                  check the program image against a HEX file
//   --entry <function>            what runs after start-up (default main)
//   --cycles <n>                  cycle limit (default 10000000)
//   --print <symbol>[:<bytes>]    print a variable after the run
//   --expect <symbol>[:<bytes>]=<value>   compare a variable after the run
//   --expect-kept <file>          compare the values the program hands to its
//                                 function kept() (klen bytes of kbuf at each
//                                 call), in order, with the file's lines
//                                 "<bytes>:<value> <where it comes from>"
// --build compiles the source with zqv18-extended -O-, links it with lorrek
// against the device's generic script (TQ2210 unless --device names one),
// converts it with pernat and runs it, all in a temporary folder. The
// extended build compiles with -sa and the link writes its stack report:
// the run checks the stack-analysis records against FSR1 (a mismatch is a
// fault naming the function and the place).
//   --optimize                    compile with -O+
//   --compiler <program>          compile with zqv18-traditional or the shell
//                                 zqv18 instead; the link follows the object's
//                                 mode (non-extended: the math definitions)
//   --mode extended|non-extended  run in that mode whatever the object says
//   --variant "<options>"         compile with these options instead (split
//                                 at blanks); repeated, each variant is built
//                                 and run in turn with the same checks
//   --script <file.lkr>           link with this linker script instead of
//                                 the device's generic one
//   --no-leak-check               the tools run without their leak check
//   --share                       variants share what they can: one whose
//                                 object is that of an earlier variant is
//                                 not linked and run again, and one that
//                                 adds to an earlier variant's options a
//                                 pass switch that compile reported idle
//                                 (-Oidle: the pass changed nothing) is not
//                                 compiled either; each takes the earlier
//                                 variant's result
// A sanitized tool's leak check at exit costs more than most of its runs, so
// only the tools of the first variant keep it; a fixture's other variants
// and derived tests pass through the same code with other options.
//
// Exit codes: 0 the run ended and every value matched; 1 a fault or a value
// that differs; 2 a wrong command line or a program that cannot be built or
// loaded.
#include "simulator.h"
#include "toolchain_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Watch {
  std::string symbol;
  unsigned bytes = 1;
  std::optional<uint32_t> expected;
};

[[noreturn]] void usage(const std::string &why) {
  std::fprintf(stderr,
               "ostra-sim: %s\n"
               "usage: ostra-sim [--hex <file>] [--entry <function>] [--cycles <n>]\n"
               "                 [--print <symbol>[:<bytes>]]... [--expect <symbol>[:<bytes>]=<value>]...\n"
               "                 [--expect-kept <file>] [--mode extended|non-extended]\n"
               "                 (<linked object> | --build <file.c> [--device <name>] [--optimize]\n"
               "                  [--compiler <program>] [--script <file.lkr>] [--variant <options>]...)\n",
               why.c_str());
  std::exit(2);
}

uint64_t number(const std::string &text, const std::string &what) {
  if (text.empty())
    usage("no " + what);
  char *end = nullptr;
  const bool negative = text[0] == '-';
  unsigned long long v = std::strtoull(text.c_str() + negative, &end, 0);
  if (*end)
    usage("bad " + what + " '" + text + "'");
  return negative ? 0 - v : v;
}

// symbol[:bytes][=value]
Watch watch(const std::string &text, bool withValue) {
  Watch w;
  std::string spec = text;
  if (withValue) {
    std::size_t eq = spec.find('=');
    if (eq == std::string::npos)
      usage("--expect wants <symbol>=<value>");
    w.expected = static_cast<uint32_t>(number(spec.substr(eq + 1), "value"));
    spec.erase(eq);
  }
  std::size_t colon = spec.find(':');
  w.symbol = spec.substr(0, colon);
  if (colon != std::string::npos)
    w.bytes = static_cast<unsigned>(number(spec.substr(colon + 1), "size"));
  if (w.symbol.empty() || w.bytes < 1 || w.bytes > 4)
    usage("bad variable '" + text + "'");
  if (w.expected && w.bytes < 4)
    *w.expected &= (1u << (8 * w.bytes)) - 1;
  return w;
}

std::vector<std::string> split(const std::string &text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// A value the program is to hand to kept(), and where it comes from.
struct Kept {
  unsigned bytes = 1;
  uint32_t value = 0;
  std::string where;
};

std::vector<Kept> readKept(const std::string &path) {
  std::ifstream in(path);
  if (!in)
    usage("cannot read " + path);
  std::vector<Kept> kept;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty())
      continue;
    const std::size_t colon = line.find(':'), blank = line.find(' ');
    if (colon == std::string::npos || (blank != std::string::npos && blank < colon))
      usage(path + ":" + std::to_string(n) + ": expected \"<bytes>:<value> <where>\"");
    Kept k;
    k.bytes = static_cast<unsigned>(number(line.substr(0, colon), "size"));
    k.value = static_cast<uint32_t>(number(line.substr(colon + 1, blank - colon - 1), "value"));
    if (blank != std::string::npos)
      k.where = line.substr(blank + 1);
    if (k.bytes < 1 || k.bytes > 4)
      usage(path + ":" + std::to_string(n) + ": bad size");
    kept.push_back(k);
  }
  return kept;
}

// The run's values against the expected ones: every difference is shown
// up to a limit, then how many there were.
int compareKept(const std::vector<Kept> &want, const std::vector<Kept> &got) {
  int differ = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const bool same = i < want.size() && i < got.size() && want[i].bytes == got[i].bytes &&
                      want[i].value == got[i].value;
    if (same)
      continue;
    if (++differ > 40)
      continue;
    std::printf("kept value %zu:", i + 1);
    if (i < got.size())
      std::printf(" 0x%0*X", 2 * static_cast<int>(got[i].bytes), got[i].value);
    else
      std::printf(" (none)");
    if (i < want.size())
      std::printf("  (expected 0x%0*X, %s)", 2 * static_cast<int>(want[i].bytes), want[i].value,
                  want[i].where.c_str());
    else
      std::printf("  (none expected)");
    std::printf("\n");
  }
  std::printf("kept %zu values, %zu expected, %d differ\n", got.size(), want.size(), differ);
  return differ ? 1 : 0;
}

struct Build {
  std::string compiler = "zqv18-extended";
  std::string script; // a linker script of the test's own, absolute
  std::optional<bool> extendedMode; // forced
};

// What --share keeps of a variant built: its options, its object with the
// time stamp cleared, the switches its compile reported idle, and its
// result.
struct Built {
  std::vector<std::string> options;
  std::string object;
  std::vector<std::string> idle;
  int status = 0;
};

std::string joined(const std::vector<std::string> &options) {
  std::string s;
  for (const std::string &o : options)
    s += (s.empty() ? "" : " ") + o;
  return s;
}

// The earlier variant whose options `options` extends by one switch its
// compile reported idle, or null.
const Built *idleExtension(const std::vector<Built> &earlier, const std::vector<std::string> &options,
                           std::string *idleSwitch) {
  for (const Built &b : earlier) {
    if (options.size() != b.options.size() + 1)
      continue;
    for (std::size_t i = 0; i < options.size(); ++i) {
      std::vector<std::string> rest = options;
      rest.erase(rest.begin() + static_cast<long>(i));
      if (rest == b.options && std::find(b.idle.begin(), b.idle.end(), options[i]) != b.idle.end()) {
        *idleSwitch = options[i];
        return &b;
      }
    }
  }
  return nullptr;
}

int runOnce(const std::string &object, const std::string &hexFile, const std::string &source,
            const std::string &device, const std::vector<std::string> &compileOptions, const std::string &entry,
            uint64_t cycles, const std::vector<Watch> &watches, const Build &build,
            const std::optional<std::vector<Kept>> &kept, std::vector<Built> *shared);

// Read by the children's leak sanitizer, not by this process, which has
// read its options already.
void withoutLeakCheck() { setenv("LSAN_OPTIONS", "detect_leaks=0", 1); }

} // namespace

int main(int argc, char **argv) {
  std::string object, hexFile, entry = "main", source, device = "TQ2210";
  uint64_t cycles = 10'000'000;
  bool optimize = false, share = false;
  std::vector<std::vector<std::string>> variants;
  std::vector<Watch> watches;
  std::optional<std::vector<Kept>> kept;
  Build build;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc)
        usage(a + " wants a value");
      return argv[++i];
    };
    if (a == "--hex")
      hexFile = value();
    else if (a == "--entry")
      entry = value();
    else if (a == "--cycles")
      cycles = number(value(), "cycle limit");
    else if (a == "--print")
      watches.push_back(watch(value(), false));
    else if (a == "--expect")
      watches.push_back(watch(value(), true));
    else if (a == "--expect-kept")
      kept = readKept(value());
    else if (a == "--build")
      source = value();
    else if (a == "--device")
      device = value();
    else if (a == "--optimize")
      optimize = true;
    else if (a == "--compiler") {
      build.compiler = value();
      if (build.compiler != "zqv18-extended" && build.compiler != "zqv18-traditional" && build.compiler != "zqv18")
        usage("--compiler wants zqv18-extended, zqv18-traditional or zqv18");
    } else if (a == "--mode") {
      const std::string mode = value();
      if (mode != "extended" && mode != "non-extended")
        usage("--mode wants extended or non-extended");
      build.extendedMode = mode == "extended";
    } else if (a == "--script")
      build.script = std::filesystem::absolute(value()).string();
    else if (a == "--variant")
      variants.push_back(split(value()));
    else if (a == "--no-leak-check")
      withoutLeakCheck();
    else if (a == "--share")
      share = true;
    else if (!a.empty() && a[0] == '-')
      usage("unknown option " + a);
    else if (object.empty())
      object = a;
    else
      usage("more than one object");
  }
  if (object.empty() == source.empty())
    usage("name one linked object or one --build source");
  if (!variants.empty() && source.empty())
    usage("--variant wants --build");
  if (variants.empty())
    variants.push_back({optimize ? "-O+" : "-O-"});
  int status = 0;
  std::vector<Built> built;
  for (const std::vector<std::string> &options : variants) {
    if (variants.size() > 1)
      std::printf("variant: %s\n", joined(options).c_str());
    const int s = runOnce(object, hexFile, source, device, options, entry, cycles, watches, build, kept,
                          share && !source.empty() ? &built : nullptr);
    if (s > status)
      status = s;
    withoutLeakCheck();
  }
  return status;
}

namespace {

int runOnce(const std::string &object, const std::string &hexFile, const std::string &source,
            const std::string &device, const std::vector<std::string> &compileOptions, const std::string &entry,
            uint64_t cycles, const std::vector<Watch> &watches, const Build &build,
            const std::optional<std::vector<Kept>> &kept, std::vector<Built> *shared) {
  std::string idleSwitch;
  if (shared != nullptr)
    if (const Built *b = idleExtension(*shared, compileOptions, &idleSwitch)) {
      std::printf("the code of variant %s, where %s changes nothing\n", joined(b->options).c_str(),
                  idleSwitch.c_str());
      return b->status;
    }

  std::optional<ostra::Simulator> sim;
  Built *mine = nullptr; // this variant's entry in `shared`, once compiled
  auto finish = [&](int status) {
    if (mine != nullptr)
      mine->status = status;
    return status;
  };
  std::filesystem::path work;
  try {
    if (!source.empty()) {
      char tmpl[] = "/tmp/ostra-sim-XXXXXX";
      if (!mkdtemp(tmpl))
        throw ostra::SetupError("cannot make a temporary folder");
      work = tmpl;
      ostra::LinkOptions options;
      options.device = device;
      const std::string src = std::filesystem::absolute(source).string();
      // The extended build's programs come with stack-analysis records,
      // which every run checks against FSR1.
      std::vector<std::string> compile = compileOptions;
      if (shared != nullptr)
        compile.push_back("-Oidle");
      std::string printed;
      const std::string obj = ostra::compileWith(build.compiler, work.string(), src, device, compile, &printed);
      if (shared != nullptr) {
        Built b;
        b.options = compileOptions;
        std::ifstream in(work / obj, std::ios::binary);
        b.object.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The file header's time stamp, bytes 4 to 7.
        for (std::size_t i = 4; i < 8 && i < b.object.size(); ++i)
          b.object[i] = 0;
        const std::string mark = "optimizer switches idle here:";
        const std::size_t at = printed.find(mark);
        if (at != std::string::npos)
          b.idle = split(printed.substr(at + mark.size(), printed.find('\n', at) - at - mark.size()));
        for (const Built &e : *shared)
          if (e.object == b.object) {
            std::printf("the same code as variant %s\n", joined(e.options).c_str());
            b.status = e.status;
            shared->push_back(std::move(b));
            std::filesystem::remove_all(work);
            return shared->back().status;
          }
        shared->push_back(std::move(b));
        mine = &shared->back();
      }
      options.extended = ostra::isExtendedObject(work.string() + "/" + obj);
      if (!build.script.empty())
        options.linkerOptions.push_back(build.script);
      ostra::LinkedProgram program = ostra::linkProgram(work.string(), {obj}, options);
      if (build.extendedMode)
        program.forceExtendedMode(*build.extendedMode);
      sim.emplace(std::move(program));
    } else {
      ostra::LinkedProgram program = ostra::LinkedProgram::load(object);
      if (!hexFile.empty())
        program.checkHex(hexFile);
      if (build.extendedMode)
        program.forceExtendedMode(*build.extendedMode);
      sim.emplace(std::move(program));
    }
  } catch (const ostra::SetupError &e) {
    std::fprintf(stderr, "ostra-sim: %s\n", e.what());
    if (!work.empty())
      std::filesystem::remove_all(work);
    return finish(2);
  }
  if (!work.empty())
    std::filesystem::remove_all(work);

  int status = 0;
  std::vector<Kept> got;
  try {
    if (kept)
      sim->onEntry("kept", [&] {
        Kept k;
        k.bytes = sim->read("klen", 1);
        if (k.bytes >= 1 && k.bytes <= 4)
          k.value = sim->read("kbuf", k.bytes);
        got.push_back(k);
      });
    sim->core().cycleLimit = cycles;
    sim->runMain(entry);
    std::printf("%s returned after %llu cycles\n", entry.c_str(),
                static_cast<unsigned long long>(sim->core().cycles));
    for (const Watch &w : watches) {
      const uint32_t v = sim->read(w.symbol, w.bytes);
      std::printf("%s = 0x%0*X", w.symbol.c_str(), 2 * static_cast<int>(w.bytes), v);
      if (w.expected && *w.expected != v) {
        std::printf("  (expected 0x%0*X)", 2 * static_cast<int>(w.bytes), *w.expected);
        status = 1;
      }
      std::printf("\n");
    }
    if (kept && compareKept(*kept, got))
      status = 1;
  } catch (const ostra::Fault &e) {
    std::printf("ostra-sim: %s\n", e.what());
    return finish(1);
  } catch (const ostra::SetupError &e) {
    std::fprintf(stderr, "ostra-sim: %s\n", e.what());
    return finish(2);
  }
  return finish(status);
}

} // namespace

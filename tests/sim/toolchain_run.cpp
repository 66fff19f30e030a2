/*
 * Runs the compiler, linker and helper libraries as child processes in one work folder and turns
 * their files into a program the simulator can run. The compile functions funnel into compileWith,
 * which names the object after its source; linkProgram takes those names, links them, loads the
 * result and checks it before returning it. The files pass between the steps by name within the
 * folder, so both steps need the same one. Any step that fails throws SetupError, so a caller gets
 * a usable result or none.
 */
#include "toolchain_run.h"

#include "linker/lkr/generic_script.h"
#include "math_routines.h"
#include "linker/proclib/processor_library.h"
#include "tests/common/run_merged.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace ostra {

namespace {

// What the tool printed, when it succeeds.
std::string runTool(const std::string &folder, const std::string &program, std::vector<std::string> args) {
  const std::string exe = std::string(VELA_SIM_BIN) + "/" + program;
  // By convention a program's first argument is its own name; putting it here also makes the
  // failure message below start with the tool.
  args.insert(args.begin(), program);
  vela_test::MergedRun r = vela_test::runMerged(exe, args, folder);
  if (r.code == 0)
    return r.out;
  std::string line;
  for (const std::string &a : args)
    line += (line.empty() ? "" : " ") + a;
  throw SetupError(line + " failed (exit " + std::to_string(r.code) + "):\n" + r.out);
}

// Cuts at the last dot only: "a.b.o" gives "a.b", and a name without a dot comes back whole.
std::string stem(const std::string &name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

std::string compileC(const std::string &folder, const std::string &source, const std::string &device,
                     bool optimize) {
  // The vector is spelled out to pick the other overload: a bare string literal would convert to
  // bool and call this function again without end.
  return compileC(folder, source, device, std::vector<std::string>{optimize ? "-O+" : "-O-"});
}

std::string compileC(const std::string &folder, const std::string &source, const std::string &device,
                     const std::vector<std::string> &options) {
  return compileWith("zqv18-extended", folder, source, device, options);
}

std::string compileWith(const std::string &compiler, const std::string &folder, const std::string &source,
                        const std::string &device, const std::vector<std::string> &options, std::string *output) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept:
  // "/x/add.c" and "add.c" both give "add.o".
  const std::string object = stem(source.substr(source.rfind('/') + 1)) + ".o";
  std::vector<std::string> args{"-p", device};
  args.insert(args.end(), options.begin(), options.end());
  // The extended build's stack-analysis records change no instruction: every
  // program it compiles has them, and every run checks them.
  if (compiler == "zqv18-extended" && std::find(options.begin(), options.end(), "-sa") == options.end())
    args.push_back("-sa");
  args.push_back("-fo=" + object);
  // The error file stays in the run's folder, not beside the source.
  args.push_back("-fe=" + stem(object) + ".err");
  args.push_back(source);
  std::string printed = runTool(folder, compiler, args);
  if (output != nullptr)
    *output = std::move(printed);
  // A zero exit code alone is not taken as proof that the object was written.
  if (!std::filesystem::exists(folder + "/" + object))
    throw SetupError(compiler + " wrote no object " + object + " for " + source);
  return object;
}

bool isExtendedObject(const std::string &path) {
  std::unique_ptr<Coff> coff(Coff::make(path));
  if (!coff)
    throw SetupError("cannot read the object " + path);
  return coff->cFileHdr.f_flags & F_EXTENDED;
}

LinkedProgram linkProgram(const std::string &folder, const std::vector<std::string> &objects,
                          const LinkOptions &o) {
  std::vector<std::string> args{"/q", "/p", o.device, "/l",
                                std::string(VELA_SIM_LIB) + ";" + VELA_SIM_STUBS, "/o", o.output};
  if (o.extended && o.frameSafeAccess)
    args.insert(args.end(), {"/u", kExtendedAccessSymbol});
  args.insert(args.end(), o.linkerOptions.begin(), o.linkerOptions.end());
  if (o.extended && o.stackRecords)
    args.push_back("/g");
  args.insert(args.end(), objects.begin(), objects.end());
  // The processor library of the mode, and the helper-routine stubs.
  if (o.extended)
    args.push_back(proclib::libraryName(o.device, true));
  else
    args.push_back("/c");
  args.push_back(o.extended ? "simhelp_e.lib" : "simhelp.lib");
  if (!o.extended && o.mathDefinitions)
    args.push_back(std::string(VELA_SIM_STUBS) + "/" + kMathDefinitionsObject);
  runTool(folder, "lorrek", args);
  LinkedProgram program = LinkedProgram::load(folder + "/" + o.output);
  program.checkHex(folder + "/" + stem(o.output) + ".hex");
  // The same condition as for /g above; keep the two in step, since the report is read only when
  // it was asked for.
  if (o.extended && o.stackRecords)
    program.readStackReport(folder + "/report.txt");
  return program;
}

} // namespace ostra

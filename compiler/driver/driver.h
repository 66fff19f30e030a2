// The compiler driver: settles the device, names the files of the compile,
// runs the preprocessor and then the compile steps, and owns the abort point.
#pragma once
#include <cstddef>
#include <string>

// The program's own path; the device data file is looked for beside it.
extern std::string toolpath;

// The file names of the compile (paths of at most 260 characters).
enum { DRIVER_PATH_MAX = 260, DRIVER_NAME_BUFFER = 272 };
extern char sfile[DRIVER_NAME_BUFFER]; // full path of the source
extern char pfile[DRIVER_NAME_BUFFER]; // preprocessed file, in the current folder
extern char efile[DRIVER_NAME_BUFFER]; // error file
extern char ofile[DRIVER_NAME_BUFFER]; // object file

// Full paths of the files the compile read, for the object file; the driver
// makes and frees it, the line directives and the symbol table edit it.
struct list_t;
extern list_t *dependent_file_list;

// The value of ZQV_INCLUDE, or nullptr.
extern const char *DefaultIncludePath;

// A part the device data file cannot give: the message, then exit code 1.
[[noreturn]] void partNotSupported();

void signon();
void signoff();
void SetProcessor(int number);
int GetProcessor();
const char *getObjectFileName();
const char *getSourceFilePath();

// Directory part of `path` followed by a separator; see driver.cpp.
int pathdir(char *destination, const char *path, std::size_t size);
const char *pathfile(const char *path);

int compiler_main(int argc, const char **argv);

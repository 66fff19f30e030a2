// Entry of zqv18-extended and zqv18-traditional.
#include "compiler/driver/driver.h"

int main(int argc, char **argv) { return compiler_main(argc, const_cast<const char **>(argv)); }

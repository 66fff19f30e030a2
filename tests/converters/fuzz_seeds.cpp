// Writes the seed objects of the converters' fuzz target into the folder
// named by its argument.
#include "converters/test_support.h"

int main(int argc, char **argv) {
  if (argc != 2)
    return 1;
  vt::fs::path dir = argv[1];
  vt::fs::create_directories(dir);
  {
    vt::ObjectBuilder b(0x2210, 8, F_ABSOLUTE | F_EXTENDED);
    b.section(".code", STYP_TEXT, 0, {0x05, 0x0E, 0x10, 0xEF, 0x00, 0xF0, 0x02, 0x00},
              {vt::line(0, 1, 0), vt::line(0, 2, 2), vt::line(0, 2, 4), vt::line(0, 3, 6)});
    // Four bytes from 0xFFFE end at 0x10001, so the ROM data of this seed crosses the 64 KB
    // boundary.
    b.section(".romdata", STYP_DATA_ROM, 0xFFFE, {1, 2, 3, 4});
    b.file("seed.c");
    b.file("seed.h", 1);
    b.eof();
    b.symbol(".nolist", 2, N_DEBUG, C_LABEL);
    b.eof();
    b.symbol("a_long_symbol_name", 0, 1, C_EXT);
    b.write(dir / "ostra.o");
  }
  {
    vt::ObjectBuilder b(0x6628, 14);
    // Words take two bytes here, so word 0x7FFE is byte address 0xFFFC; the fifth byte lands at
    // 0x10000, which gives an odd length and a 64 KB crossing in one section.
    b.section(".code", STYP_TEXT, 0x7FFE, {0x05, 0x28, 0x64, 0x00, 0x01}, {vt::line(0, 1, 0x7FFF)});
    b.file("seed.c");
    b.symbol("main", 0x7FFE, 1, C_EXT);
    b.write(dir / "cemb.o");
  }
  return 0;
}

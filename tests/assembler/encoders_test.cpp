// End-to-end runs of tamselo on one instruction line per case: the words the
// listing shows and the diagnostics of the error file.
#include <gtest/gtest.h>

#include "converters/test_support.h"

using namespace vt;

namespace {

// Each row is a whole small program with its expected outcome. An empty text is recognised by its
// first character, so an unused field must be "" and not null.
struct Case {
  const char *device;
  const char *options; // "" or one option
  const char *lines;   // the source after the device selection
  // Searched for as a plain substring, so its spacing must match the listing exactly. An empty
  // text skips the check.
  const char *listed;  // a listing line fragment: address, words, line number
  // An empty text is a check of its own: no "Error[" may appear, though warnings and messages
  // still pass.
  const char *errors;  // the diagnostics expected, each one a fragment ("" none)
};

TEST(Encoders, EdgeCases) {
  // The two addfsr FSR1 rows pass the same value, yet 0x3F is encoded as 317F while 63 under radix
  // dec gives Error[126], so neither row replaces the other. In "x bra x" the low 11 bits of D7FF
  // are all ones, an offset of -1.
  const Case cases[] = {
      {"BR508", "", " clrf 0x25", "0000   0065", "Message[302]"},
      {"BR508", "", " __maxram 0x1F\n clrf 0x25", "0000   0065", "Warning[219]"},
      {"KC600", "", " addwf 0x20", "0000   07A0", "Message[305]"},
      {"TQ2210", "", " addwf 0x20", "000000 2620", ""},
      {"TQ2210", "", " movwf 0x80", "000000 6F80", ""},
      {"TQ2210", "", " movwf 0xF80", "000000 6E80", ""},
      {"TQ2210", "/y+", " addwf [5]", "000000 2605", ""},
      {"TQ2210", "/y+", " addwf [5],1,0", "", "Error[169]"},
      {"EB1822", "", " movlb d'32'", "0000   0020", "Warning[202]"},
      {"EB1822", "", " addfsr FSR1,0x3F", "0000   317F", ""},
      {"EB1822", "", " radix dec\n addfsr FSR1,63", "", "Error[126]"},
      {"EB1822", "", " moviw ++FSR1", "0000   0014", ""},
      {"EB1822", "", " movwi FSR0--", "0000   001B", ""},
      {"EB1822", "", " moviw 2[INDF1]", "0000   3F42", ""},
      {"EB1822", "", " moviw 2(FSR1)", "", "Error[124]"},
      {"TQ2210", "", "x bra x", "000000 D7FF", ""},
      {"TQ2210", "", " bra 3", "000000 D000", "Warning[226]"},
      {"TQ2210", "", " movff 0x10,0xFFD", "000000 C010           00002", "Error[172]"},
      {"BR508", "", " lgoto 0x200", "0000   05A3 04C3 0A00", "Message[307]"},
      {"BR523A", "/o", " code\n lgoto 0x100", "0000   0B00           00003", "Message[312]"},
      {"KC600", "/o", " extern e\n code\n call e", "0000   2???", ""},
      {"BR508", "", " call 0x100", "0000   0900",
       "Call or jump not allowed at this address (must be in low half of page)"},
      // Bit 8 alone decides: 0x2FF is 0x200 + 0xFF, in the low half of page 1.
      {"BR508", "", " call 0x1FF", "0000   09FF", "Error[120]"},
      {"BR508", "", " call 0x2FF", "0000   09FF", ""},
      {"BR508", "", " call 0x300", "0000   0900", "Error[120]"},
      {"TQ2210", "", " stkadj 4", "000000                00002", ""},
      {"TQ2210", "", " tblrd *+", "000000 0009", ""},
      {"TQ2210", "", " tblrd +*", "000000 000B", ""},
      {"TQ2210", "", " tblrd *++", "000000 0008", "Error[124]"},
      {"BR508", "", " return", "0000   0800", "Warning[227]"},
      {"KC600", "", " skpz", "0000   1D03", ""},
      {"TQ2210", "", "x skpz", "", "Error[122]"},
      {"TQ2210", "", "x addfsr 0,1", "", "Error[122]"},
      {"TQ2210", "/y+", " addfsr 0,1", "000000 E801", ""},
      {"KC600", "", "x movwf2 1", "", "Error[122]"},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.device) + ": " + c.lines);
    writeFile(dir / "t.asm", std::string(" list p=") + c.device + "\n" + c.lines + "\n end\n");
    std::vector<std::string> args = {"/q"};
    if (*c.options)
      args.push_back(c.options);
    args.push_back("t.asm");
    // The exit status is not checked, because many rows expect errors; the listing and the error
    // file decide.
    run(dir.path(), "tamselo", args);
    std::string listing = readFile(dir / "t.lst");
    // A run without an error file counts as one without diagnostics.
    std::string errors = fs::exists(dir / "t.err") ? readFile(dir / "t.err") : "";
    if (*c.listed) {
      EXPECT_NE(listing.find(c.listed), std::string::npos) << listing;
    }
    if (*c.errors)
      EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    else
      EXPECT_EQ(errors.find("Error["), std::string::npos) << errors;
  }
}

} // namespace

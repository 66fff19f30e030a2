// The directive table: its order (FindDirective searches it by halves) and
// the counts of its flags.
#include <gtest/gtest.h>

#include <string>

#include "assembler/directives.h"

namespace {

TEST(AsmDirectiveTable, SortedRowsAndTheirFlags) {
  int none = 0, optional = 0, required = 0, labels = 0, places = 0;
  for (int i = 0; i < tamselo::kDirectiveCount; ++i) {
    const tamselo::DirectiveRow &row = tamselo::kDirectiveTable[i];
    // Strict order also rules out duplicate names, which a search by halves could not tell apart.
    if (i > 0) {
      EXPECT_LT(std::string(tamselo::kDirectiveTable[i - 1].name), std::string(row.name)) << row.name;
    }
    none += row.operandClass == 1;
    optional += row.operandClass == 2;
    required += row.operandClass == 0;
    labels += row.labelAllowed;
    places += row.placesCode;
    // Starts at -1, which is no operand class, so the check below passes only if FindDirective
    // really writes the class.
    int operandClass = -1;
    // The result is the row index plus one, which leaves 0 free to mean not found.
    EXPECT_EQ(tamselo::FindDirective(row.name, operandClass), i + 1) << row.name;
    EXPECT_EQ(operandClass, row.operandClass) << row.name;
  }
  EXPECT_EQ(none, 17);
  EXPECT_EQ(optional, 15);
  EXPECT_EQ(required, 53);
  EXPECT_EQ(labels, 23);
  EXPECT_EQ(places, 28);

  int operandClass = -1;
  EXPECT_EQ(tamselo::FindDirective("#define", operandClass), 1);
  EXPECT_EQ(tamselo::FindDirective("udata_shr", operandClass), 76);
  EXPECT_EQ(tamselo::FindDirective("ENDX", operandClass), 0);
  EXPECT_EQ(tamselo::FindDirective("", operandClass), 0);
  // Class 0 is also that of directives with required operands, so only the returned 0 tells a
  // miss.
  EXPECT_EQ(operandClass, 0);
}

} // namespace

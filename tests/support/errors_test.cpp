#include "compiler/errors.h"
#include <gtest/gtest.h>
TEST(Errors, TableSize) { EXPECT_EQ(MESSAGE_TABLE_SZ, 220); }

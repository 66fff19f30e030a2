#include "compiler/containers.h"
#include <gtest/gtest.h>
TEST(Hash, Pjw) { EXPECT_EQ(hashpjw("abc", 3), 2043u); }

/*
 * Checks the text from Md5::Hex against the known digests of two inputs.
 */
#include <gtest/gtest.h>

#include "engine/io/Md5.h"

namespace engine {

TEST(Md5, KnownDigests) {
  EXPECT_EQ(Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace engine

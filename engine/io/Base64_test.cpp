/*
 * Checks that decoding undoes encoding, and that malformed text is refused with the output left as
 * it was.
 */
#include <gtest/gtest.h>

#include "engine/io/Base64.h"

namespace engine {

TEST(Base64, RoundTripsEveryPaddingLength) {
  // The last string is given its length because a plain literal would end at its leading zero
  // byte.
  for (const std::string& s : {std::string(), std::string("a"), std::string("ab"), std::string("abc"), std::string("abcd"), std::string("\0\xff\x10", 3)}) {
    std::string back;
    ASSERT_TRUE(Base64::Decode(Base64::Encode(s), back)) << s;
    EXPECT_EQ(back, s);
  }
  EXPECT_EQ(Base64::Encode("ab"), "YWI=");
}

TEST(Base64, RefusesTornOrForeignText) {
  std::string out = "kept";
  for (const char* bad : {"YWI", "YW=I", "Y*I=", "YWI=YWI=", "YW\nI"}) EXPECT_FALSE(Base64::Decode(bad, out)) << bad;
  EXPECT_EQ(out, "kept");
}

}  // namespace engine

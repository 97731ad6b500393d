/*
 * Checks known MD5 digests through the string, byte, async and raw-digest routes, so that a
 * difference between overloads shows up, then checks how text bytes and hex digits are treated.
 */
#include "core/Md5Utils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using TavroLS::Common::Utils::Md5::Md5Utils;

TEST(Md5UtilsTest, PublishedDigestsHold) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto& [text, digest] : cases) {
    EXPECT_EQ(Md5Utils::ToMd5(std::string(text)), digest) << text;
    // strlen leaves the terminating zero out, so the vector holds the same bytes as the string,
    // and the empty text gives an empty vector.
    std::vector<uint8_t> bytes(text, text + std::strlen(text));
    EXPECT_EQ(Md5Utils::ToMd5(bytes), digest) << text;
    EXPECT_EQ(Md5Utils::ToMd5Async(std::string(text)).get(), digest);
    auto raw = Md5Utils::ToMd5BytesAsync(bytes).get();
    EXPECT_EQ(Md5Utils::ToHexString(raw.data(), raw.size()), digest);
  }
}

TEST(Md5UtilsTest, TextIsDigestedAsUtf8) {
  // "é" is the two bytes C3 A9 in UTF-8.
  EXPECT_EQ(Md5Utils::ToMd5(std::string("\xC3\xA9")), Md5Utils::ToMd5(std::vector<uint8_t>{0xC3, 0xA9}));
  // Each byte gives two digits with its leading zero kept: 0x0F becomes "0f", not "f".
  EXPECT_EQ(Md5Utils::ToHexString(std::vector<uint8_t>{0x00, 0x0F, 0xA0, 0xFF}), "000fa0ff");
}

}  // namespace

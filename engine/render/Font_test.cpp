#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Every letter of the kinds of text the game shows has its glyph: a missing
// one would draw as a blank space.
TEST(FontTest, TheGamesKindsOfTextHaveAGlyphForEveryLetter) {
  Font* font = Font::Default();
  if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  const char* texts[] = {
      "[\xE2\x86\x91" "4th~10th]",                    // a world-record rank range
      "3. 01:58.736\n\xE2\x86\x91" "7. 02:01.128",    // a world record improved
      "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 4,99",     // German, the euro sign
      "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t",             // Vietnamese
      "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xE2\x80\x94 \xE2\x80\xA6",  // Russian, dash, ellipsis
  };
  GlyphQuad quad;
  float advance = 0;
  for (const std::string text : texts) {
    for (size_t i = 0; i < text.size();) {
      const uint32_t codePoint = Font::NextCodePoint(text, i);
      if (codePoint == '\n') continue;
      EXPECT_TRUE(font->Glyph(codePoint, 16, 0, 0, quad, advance)) << "U+" << std::hex << codePoint << " in " << text;
      EXPECT_GT(advance, 0) << "U+" << std::hex << codePoint << " in " << text;
    }
  }
}

}  // namespace
}  // namespace engine

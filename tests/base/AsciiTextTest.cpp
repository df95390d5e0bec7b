// Case and blanks of ASCII text: bytes of a game's code page must pass through untouched.
#include <gtest/gtest.h>

#include "base/AsciiText.h"

namespace veskan {
namespace {

TEST(AsciiText, CaseChangesOnlyAsciiLetters) {
  // "\x82\xa0" is a Shift-JIS letter, "\xc4" a Windows-1252 one: neither may change.
  EXPECT_EQ(AsciiUpper("Save01.lsd \x82\xa0\xc4"), "SAVE01.LSD \x82\xa0\xc4");
  EXPECT_EQ(AsciiLower("CharSet/Hero.PNG \xc4"), "charset/hero.png \xc4");
}

TEST(AsciiText, SameLettersIgnoresOnlyAsciiCase) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Music", "MUSIC", true},   {"Music", "Musi", false}, {"", "", true},
      {"\xc4x", "\xe4X", false},  // Windows-1252 A-umlaut and a-umlaut are different bytes
      {"[Keys]", "[keys]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(SameLetters(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(AsciiText, TrimmedTakesTheBlanksAtBothEndsOnly) {
  EXPECT_EQ(Trimmed("  zoom = 2 \r\n"), "zoom = 2");
  EXPECT_EQ(Trimmed(" \t\r\n"), "");
  EXPECT_EQ(Trimmed(""), "");
  EXPECT_EQ(Trimmed(" a\r", " \t"), "a\r") << "only the blanks asked for";
}

TEST(AsciiText, FormatNumberFollowsTheTermsFormat) {
  EXPECT_EQ(FormatNumber("%3d", 7), "  7");
  EXPECT_EQ(FormatNumber("Lv%d", -9999999), "Lv-9999999");
}

}  // namespace
}  // namespace veskan

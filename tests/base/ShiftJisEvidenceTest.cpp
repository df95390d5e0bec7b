// Western text read as Shift-JIS: accented letters from ð to ù become lead bytes of the
// vendor's private-use area, and ß, Ö and their neighbours become half-width kana inside Latin
// words. Either is strong evidence against Shift-JIS, while real Japanese text keeps its page.
#include <gtest/gtest.h>

#include "TextSamples.h"
#include "base/CodePageScore.h"

namespace veskan {
namespace {

using test::Encoded;

double ScoreIn(const std::vector<PageScore>& ranking, const std::string& page) {
  for (const PageScore& s : ranking)
    if (s.CodePage == page) return s.Score;
  return 0;
}

TEST(ShiftJisEvidence, WesternLettersThatShiftJisMisreadsCountHardAgainstIt) {
  struct Case {
    const char* text;
    const char* page;
  } cases[] = {
      {"Straße", "CP1252"},   // ß between letters: a half-width kana inside a word
      {"Größe", "CP1252"},    // ö: a private-use lead byte
      {"Missões", "CP1252"},  // õ
      {"Señor", "CP1252"},    // ñ
      {"Łódź", "CP1250"},     // ó
  };
  // (ç ã in "Canção" make a pair that is a rare kanji: no such evidence, the rest of the text
  // decides.)
  for (const Case& c : cases) {
    const std::vector<PageScore> ranking = ScoreCodePages({Encoded(c.text, c.page)});
    EXPECT_GE(ScoreIn(ranking, c.page) - ScoreIn(ranking, "CP932"), 5) << c.text;
  }
}

TEST(ShiftJisEvidence, JapaneseWithHalfWidthKanaStaysJapanese) {
  // Half-width kana beside full-width text and after a Latin word's space are ordinary.
  const std::string text = Encoded("ｱｲﾃﾑを手に入れた！ HP ｶｲﾌｸ", "CP932");
  EXPECT_EQ(ScoreCodePages({text}).front().CodePage, "CP932");
}

}  // namespace
}  // namespace veskan

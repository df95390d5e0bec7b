#include <gtest/gtest.h>

#include "TextSamples.h"
#include "base/CodePageScore.h"

namespace veskan {
namespace {

using test::Encoded;
using test::TextSamples;

// What the detected page makes of the text must be what was written; a page that reads it alike
// (German in any Latin page without the letters that differ) is as right as the maker's.
void ExpectReadsRight(const std::vector<std::string>& texts, const test::TextSample& sample,
                      const std::string& utf8, const char* what) {
  std::vector<PageScore> ranking = ScoreCodePages(texts);
  ASSERT_FALSE(ranking.empty());
  const std::string& best = ranking.front().CodePage;
  std::string shown;
  for (const std::string& t : texts) shown += TextCodec(best).ToUtf8(t);
  std::string expected;
  for (const std::string& t : texts) expected += TextCodec(sample.CodePage).ToUtf8(t);
  EXPECT_EQ(shown, expected) << sample.Language << " (" << what << ") read as " << best << " ("
                             << ranking[0].Score << ") over " << ranking[1].CodePage << " (" << ranking[1].Score
                             << "), written in " << sample.CodePage << ": " << utf8;
}

TEST(CodePageScore, EachLanguageReadsInItsOwnPage) {
  for (const test::TextSample& sample : TextSamples()) {
    for (const char* text : {sample.Short, sample.Long}) {
      std::string raw = Encoded(text, sample.CodePage);
      // Alone, and among the plain ASCII names every game also has.
      ExpectReadsRight({raw}, sample, text, text == sample.Short ? "short" : "long");
      ExpectReadsRight(test::Lines(raw), sample, text, "as lines");
    }
  }
}

TEST(CodePageScore, PureAsciiStaysOnShiftJis) {
  EXPECT_EQ(ScoreCodePages({"Hero", "Potion", "New Game"}).front().CodePage, "CP932");
  EXPECT_EQ(ScoreCodePages({}).front().CodePage, "CP932");
}

TEST(CodePageScore, IsDeterministicAndKeepsCandidateOrderOnTies) {
  std::string raw = Encoded(TextSamples()[0].Long, "CP1252");
  std::vector<PageScore> a = ScoreCodePages({raw}), b = ScoreCodePages({raw});
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].CodePage, b[i].CodePage);
    EXPECT_EQ(a[i].Score, b[i].Score);
  }
  // "ä ö ü" read the same in four Latin pages: Western wins the tie.
  EXPECT_EQ(ScoreCodePages({Encoded("Tür Öl Äpfel", "CP1252")}).front().CodePage, "CP1252");
  EXPECT_TRUE(ReadAlike("CP1252", "CP1250", {Encoded("Tür Öl Äpfel", "CP1252")}));
  EXPECT_FALSE(ReadAlike("CP1252", "CP1250", {Encoded("Főmenü", "CP1250")}));
  EXPECT_FALSE(ReadAlike("CP1252", "CP932", {Encoded("Tür", "CP1252")}));
}

}  // namespace
}  // namespace veskan

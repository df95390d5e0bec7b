#include <gtest/gtest.h>

#include "base/TextCodec.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace veskan {
namespace {

TEST(TextCodec, DecodesShiftJisAndMarksBadBytes) {
  TextCodec sjis;
  bool ok = false;
  // "テスト" in Shift-JIS, and a half-width katakana.
  EXPECT_EQ(sjis.ToUtf8("\x83\x65\x83\x58\x83\x67", &ok), "テスト");
  EXPECT_TRUE(ok);
  EXPECT_EQ(sjis.ToUtf8("\xB1", &ok), "ｱ");
  EXPECT_TRUE(ok);
  // A lead byte with nothing after it does not decode.
  sjis.ToUtf8("ab\x83", &ok);
  EXPECT_FALSE(ok);
  // A 0x5C trail byte belongs to the character ("表").
  EXPECT_EQ(sjis.ToUtf8("\x95\x5C", &ok), "表");
}

TEST(TextCodec, RoundTripsThroughUtf8) {
  TextCodec sjis;
  std::string raw;
  ASSERT_TRUE(sjis.FromUtf8("勇者ロラン", raw));
  EXPECT_EQ(sjis.ToUtf8(raw), "勇者ロラン");
}

// The converters stay open between strings: a string cut off inside a character must not leave
// its half character to the next one, on any thread.
TEST(TextCodec, KeptConvertersCarryNothingFromOneStringToTheNext) {
  TextCodec sjis;
  bool ok = true;
  sjis.ToUtf8("ab\x83", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(sjis.ToUtf8("\x65\x83\x58", &ok), "eス");
  EXPECT_TRUE(ok);
  EXPECT_THROW(TextCodec("NO-SUCH-PAGE").ToUtf8("\xE0"), std::runtime_error);
  EXPECT_THROW(TextCodec("NO-SUCH-PAGE").ToUtf8("\xE0"), std::runtime_error);

  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        std::string raw;
        if (sjis.ToUtf8("\x83\x65\x83\x58\x83\x67") != "テスト" || !sjis.FromUtf8("勇者", raw) ||
            raw != "\x97\x45\x8E\xD2")
          ++wrong;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

TEST(TextCodec, DetectsTheFirstCodePageThatDecodesEverything) {
  // Valid cp932 text is detected as cp932.
  EXPECT_EQ(TextCodec::Detect({"\x83\x65\x83\x58\x83\x67", "plain"}), "CP932");
  // 0x80 is a Euro sign in cp1252 but not a valid single byte in cp932, cp936 or cp950.
  std::string latin = "Caf\xE9 \x80";
  EXPECT_NE(TextCodec::Detect({latin}), "CP932");
}

TEST(TextCodec, Utf8Helpers) {
  std::string s;
  AppendUtf8(s, U'あ');
  AppendUtf8(s, U'A');
  size_t pos = 0;
  EXPECT_EQ(NextUtf8(s, pos), U'あ');
  EXPECT_EQ(NextUtf8(s, pos), U'A');
  EXPECT_EQ(pos, s.size());
}

}  // namespace
}  // namespace veskan

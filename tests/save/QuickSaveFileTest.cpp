// The quick save file over the running demo: our blocks come after the game's own, a message
// being typed with its choices comes back as it was, and a damaged file is told apart from a
// damaged block of ours.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/CatalogReader.h"
#include "data/CatalogWriter.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ScreenEffects.h"
#include "map/FieldSetup.h"
#include "platform/Platform.h"
#include "save/QuickSaveFile.h"
#include "save/SaveFile.h"
#include "ui/MessageWindow.h"

namespace veskan {
namespace {

struct Block {
  uint32_t id;
  std::string payload;
};

std::vector<Block> BlocksOf(std::string_view bytes) {
  CatalogReader in(bytes, "test");
  in.ReadPackedString();
  std::vector<Block> blocks;
  while (!in.AtEnd()) {
    const uint32_t id = in.ReadPackedInt();
    const uint32_t length = in.ReadPackedInt();
    blocks.push_back({id, std::string(in.ReadBytes(length))});
  }
  return blocks;
}

std::string FileOf(const std::vector<Block>& blocks) {
  CatalogWriter out;
  out.WritePackedString(kSaveFileHeader);
  for (const Block& b : blocks) {
    out.WritePackedInt(b.id);
    out.WritePackedInt(static_cast<uint32_t>(b.payload.size()));
    out.WriteBytes(b.payload);
  }
  return out.Bytes();
}

// The demo in this process, a new game started and the merchant's kind of page being typed.
struct QuickSaveFileTest : ::testing::Test {
  platform::Platform platform = platform::CreateHeadlessPlatform();
  PlayerOptions options = ParseCommandLine({"--headless", "--game", VESKAN_TEST_BIN_DIR "/demo"});
  std::unique_ptr<GameMain> form = std::make_unique<GameMain>(options, platform);
  GameContext& game = form->Context();
  MessageWindow& window = *dynamic_cast<MessageWindow*>(game.Messages);

  QuickSaveFileTest() {
    Log::SetQuiet(true);
    StartNewGameFromTitle(game);
    window.StartPage();
    window.AddLine("Fresh stock today! Care to have a look?");
    window.AddChoice("Yes, show me");
    window.AddChoice("Not now");
    window.SetCancelChoice(2);
    for (int i = 0; i < 12; ++i) window.Update();
  }
  ~QuickSaveFileTest() override { Log::SetQuiet(false); }

  // What a player sees of the window and what play draws from next.
  struct Seen {
    int32_t typingLine, typingChar, cursor, openStep;
    std::string text;
    std::vector<std::string> choices;
    std::vector<uint8_t> contents;
    uint32_t random, weather;
    int32_t gold;
    bool operator==(const Seen&) const = default;
  };
  Seen Look() const {
    Seen s{window.TypingLine,
           window.TypingChar,
           window.CursorIndex,
           window.OpenStep,
           window.PlainText(),
           window.ChoiceTexts(),
           {},
           game.Random.State(),
           game.Screen->WeatherRandom().State(),
           game.Party->Gold};
    const Sheet& c = window.ContentsPicture;
    for (int y = 0; y < c.Height(); ++y)
      s.contents.insert(s.contents.end(), c.ScanLine(y), c.ScanLine(y) + c.Width());
    return s;
  }
  // Play goes on elsewhere: the window shows something else, the generators move, gold is spent.
  void PlayOn() {
    window.Hide();
    window.StartPage();
    window.AddLine("Another page altogether.");
    for (int i = 0; i < 40; ++i) window.Update();
    game.Random.Next(100);
    game.Screen->WeatherRandom().Next(100);
    game.Party->GainGold(7);
  }
};

TEST_F(QuickSaveFileTest, OurBlocksFollowTheGamesOwnAndSplitOffWhole) {
  const std::string bytes = QuickSaveFile::Encode(game);
  std::vector<uint32_t> ids;
  for (const Block& b : BlocksOf(bytes)) ids.push_back(b.id);
  std::vector<uint32_t> want;
  for (uint32_t id = kFirstSaveBlock; id <= kLastSaveBlock; ++id) want.push_back(id);
  for (uint32_t id : {kQuickRunBlock, kQuickMessageBlock, kQuickWeatherBlock}) want.push_back(id);
  EXPECT_EQ(ids, want);

  const QuickSaveFile::Parts parts = QuickSaveFile::Split(bytes, "Quick.lsd");
  EXPECT_EQ(parts.Standard + parts.Ours, bytes);
  SaveHeader header;
  EXPECT_TRUE(SaveFile::ParseHeader(parts.Standard, "Quick.lsd", header));
  EXPECT_EQ(BlocksOf(parts.Standard).size(), kLastSaveBlock - kFirstSaveBlock + 1);
  EXPECT_THROW(QuickSaveFile::Split(bytes.substr(0, bytes.size() - 3), "Quick.lsd"), ReadError);
}

TEST_F(QuickSaveFileTest, MessageBeingTypedComesBackAsItWas) {
  const Seen before = Look();
  ASSERT_GT(before.typingChar, 0);
  ASSERT_FALSE(window.TypingDone());
  const std::string bytes = QuickSaveFile::Encode(game);
  PlayOn();
  ASSERT_NE(Look(), before);
  EXPECT_TRUE(QuickSaveFile::Load(game, bytes, "Quick.lsd"));
  EXPECT_EQ(Look(), before);
  // And it types on from there to its choices.
  for (int i = 0; i < 200 && !window.ChoicesActive(); ++i) window.Update();
  EXPECT_TRUE(window.ChoicesActive());
  EXPECT_EQ(window.ChoiceTexts(), (std::vector<std::string>{"Yes, show me", "Not now"}));
}

TEST_F(QuickSaveFileTest, DamagedBlockOfOursLoadsTheRestAndClosesTheWindow) {
  const Seen before = Look();
  std::vector<Block> blocks = BlocksOf(QuickSaveFile::Encode(game));
  struct Case {
    const char* what;
    std::string payload;
  };
  const Case cases[] = {
      {"cut short", blocks[kLastSaveBlock - kFirstSaveBlock + 2].payload.substr(0, 40)},
      {"nonsense numbers", std::string(21, '\x7f') + std::string(8, '\0')},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    std::vector<Block> damaged = blocks;
    damaged[kLastSaveBlock - kFirstSaveBlock + 2].payload = c.payload;
    PlayOn();
    EXPECT_FALSE(QuickSaveFile::Load(game, FileOf(damaged), "Quick.lsd")) << c.what;
    EXPECT_FALSE(window.IsVisible()) << c.what;
    EXPECT_EQ(game.Party->Gold, before.gold) << c.what;
    EXPECT_EQ(game.Random.State(), before.random) << c.what;  // the block before it was read
    EXPECT_EQ(game.System->CurrentScene, scField) << c.what;
  }
}

TEST_F(QuickSaveFileTest, DamagedSaveIsAReadErrorAndLeavesTheGame) {
  std::vector<Block> blocks = BlocksOf(QuickSaveFile::Encode(game));
  blocks[1].payload = std::string(3, '\xff');  // the system state: a number that never ends
  PlayOn();
  const Seen played = Look();
  try {
    QuickSaveFile::Load(game, FileOf(blocks), "Quick.lsd");
    FAIL() << "loaded";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("Quick.lsd"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Look(), played);
  EXPECT_EQ(game.System->CurrentScene, scField);
}

TEST_F(QuickSaveFileTest, CutOrChangedFileLoadsOrIsAReadErrorNeverAFault) {
  const std::string bytes = QuickSaveFile::Encode(game);
  for (size_t cut = 0; cut < bytes.size(); cut += bytes.size() / 150 + 1) {
    PlayOn();
    try {
      QuickSaveFile::Load(game, bytes.substr(0, cut), "Quick.lsd");
    } catch (const ReadError&) {
    }
    EXPECT_EQ(game.System->CurrentScene, scField) << cut;
  }
  // Bytes of our blocks changed in place: at worst a load of the rest or a refusal, never a crash.
  const size_t ours = QuickSaveFile::Split(bytes, "Quick.lsd").Standard.size();
  // Every byte of the first fields (the run state, the window's numbers), then a sample.
  for (size_t at = ours; at < bytes.size(); at += at < ours + 400 ? 1 : (bytes.size() - ours) / 150 + 1) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0xA5);
    PlayOn();
    try {
      QuickSaveFile::Load(game, changed, "Quick.lsd");
    } catch (const ReadError&) {  // a block's length changed: the file's list of blocks is broken
    }
    EXPECT_EQ(game.System->CurrentScene, scField) << at;
    // What was read plays and draws.
    for (int i = 0; i < 3; ++i) window.Update();
    window.Draw(game.Display->ScreenBoard);
  }
  // And the game is whole after all of them: the uncut file still loads.
  EXPECT_TRUE(QuickSaveFile::Load(game, bytes, "Quick.lsd"));
}

TEST_F(QuickSaveFileTest, BlockOfALaterVersionOfOursIsPassedOver) {
  const Seen before = Look();
  std::vector<Block> blocks = BlocksOf(QuickSaveFile::Encode(game));
  blocks.push_back({kLastQuickBlock, "whatever a later version keeps"});
  PlayOn();
  EXPECT_TRUE(QuickSaveFile::Load(game, FileOf(blocks), "Quick.lsd"));
  EXPECT_EQ(Look(), before);
}

}  // namespace
}  // namespace veskan

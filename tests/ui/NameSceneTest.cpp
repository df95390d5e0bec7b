#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/ShellHarness.h"
#include "base/TextCodec.h"
#include "game/Hero.h"
#include "input/MultiInput.h"
#include "ui/NameScene.h"
#include "window/GameTextChars.h"

namespace veskan::test {
namespace {

// Tests run in parallel processes: each gets its own game folder.
std::string FolderName() {
  return "name-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid());
}

// Removes the game folder once the player on it is gone (declared before the harness).
struct FolderCleanup {
  std::string Name = FolderName();
  ~FolderCleanup() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("veskan-test-" + Name), ignored);
  }
};

// A headless game whose hero 1 is to be named, through the main form's own name scene.
struct NameFixture {
  explicit NameFixture(const std::string& currentName = "Arel", std::vector<std::string> args = {})
      : harness(cleanup.Name, std::move(args)), c(harness.form->Context()) {
    c.Database->Heroes.FindOrCreate(1).Name = currentName;
    c.Heroes->Reset();
  }
  NameScene& Scene() { return static_cast<NameScene&>(*c.Scene(scName)); }
  void Open(bool startWithName, int32_t page = 0) {
    Scene().Open({1, page, startWithName});
    c.System->CurrentScene = scName;
    Frame();
  }
  void Frame(int input = -1) {
    c.Input->Pressed = c.Input->Repeat = input >= 0 ? 1u << input : 0u;
    Scene().Update();
    c.Input->Pressed = c.Input->Repeat = 0;
  }
  void Frames(int input, int n) {
    for (int i = 0; i < n; ++i) Frame(input);
  }
  const std::string& Entered() { return Scene().NameView.EnteredName; }
  std::pair<int, int> Cell() { return {Scene().NameInput.CellColumn, Scene().NameInput.CellRow}; }

  FolderCleanup cleanup;
  Harness harness;
  GameContext& c;
};

TEST(NameScene, CursorSkipsTheEmptyCellsOfTheCommandRow) {
  struct Case {
    int column, row, input, toColumn, toRow;
  } cases[] = {
      {6, 8, liRight, 8, 8},  // "<Symbol>" to "<Done>"
      {8, 8, liRight, 0, 8},  // "<Done>" wraps to column 0
      {7, 7, liDown, 6, 8},   // onto an empty cell: one further left
      {9, 7, liDown, 8, 8},
      {3, 0, liUp, 3, 8},     // rows wrap
      {0, 8, liLeft, 8, 8},   // column 9 is empty: on to "<Done>"
      {8, 8, liLeft, 6, 8},
      {4, 6, liRight, 5, 6},
  };
  for (const Case& k : cases) {
    NameFixture f;
    f.Open(false);
    f.Scene().NameInput.MoveTo(k.column, k.row);
    f.Frame(k.input);
    EXPECT_EQ(f.Cell(), std::make_pair(k.toColumn, k.toRow)) << "from " << k.column << "," << k.row;
  }
}

TEST(NameScene, PagesShowTheirSwitchLabelsAndTheEventCanOpenOnSymbols) {
  NameFixture f;
  f.Open(false, 1);
  NameInputWindow& table = f.Scene().NameInput;
  EXPECT_EQ(table.Page, 1);
  EXPECT_EQ(table.CurrentPage().At(6, 8), "<Letter>");
  EXPECT_EQ(table.CurrentPage().At(0, 0), "!");
  table.MoveTo(6, 8);
  f.Frame(liDecision);
  EXPECT_EQ(table.Page, 0);
  EXPECT_EQ(table.CurrentPage().At(6, 8), "<Symbol>");
  EXPECT_EQ(table.CurrentPage().At(5, 5), "z");
  EXPECT_EQ(table.CurrentPage().At(9, 6), "9");
}

TEST(NameScene, LettersAppendUntilElevenBytesAndAGlyphFillsTheNameToTwelve) {
  NameFixture f("ABCDEFGHIJ");
  f.Open(true);
  ASSERT_EQ(f.Entered(), "ABCDEFGHIJ");
  f.Scene().NameInput.SetPage(1);
  f.Scene().NameInput.MoveTo(5, 0);  // "$F", two bytes
  f.Frame(liDecision);
  EXPECT_EQ(f.Entered(), "ABCDEFGHIJ$F");
  EXPECT_EQ(f.Cell(), std::make_pair(8, 8));  // jumped to done by itself

  NameFixture g("ABCDEFGHIJK");
  g.Open(true);
  g.Scene().NameInput.MoveTo(0, 0);
  g.Frame(liDecision);  // 11 bytes: the buzzer
  EXPECT_EQ(g.Entered(), "ABCDEFGHIJK");
  g.Frame(liCancel);
  g.Frame(liDecision);
  EXPECT_EQ(g.Entered(), "ABCDEFGHIJA");
}

TEST(NameScene, CancelRemovesOneWholeCharacter) {
  struct Case {
    const char* name;
    const char* after;
  } cases[] = {
      {"ABCDE", "ABCD"},
      {"AB$F", "AB"},            // a glyph code goes whole
      {"A\x82\xA0", "A"},        // a two-byte character goes whole
      {"AB\x82", "AB"},          // a lead byte the name cuts off
      {"A", ""},
      {"", ""},
  };
  for (const Case& k : cases) {
    NameFixture f(k.name);
    f.Open(true);
    f.Frame(liCancel);
    EXPECT_EQ(f.Entered(), k.after) << k.name;
  }
}

TEST(NameScene, DoneStoresTheNameOrPutsTheCurrentOneBack) {
  NameFixture f("Arel");
  f.Open(false);
  f.Scene().NameInput.MoveTo(8, 8);
  f.Frame(liDecision);  // empty: the current name comes back, the scene stays
  EXPECT_EQ(f.Entered(), "Arel");
  EXPECT_EQ(f.c.System->CurrentScene, scName);
  f.Frame(liCancel);
  f.Scene().NameInput.MoveTo(1, 0);  // "B"
  f.Frame(liDecision);
  f.Scene().NameInput.MoveTo(8, 8);
  f.Frame(liDecision);
  EXPECT_EQ(f.c.Heroes->LookupById(1).Name(), "AreB");
  EXPECT_EQ(f.c.System->CurrentScene, scField);
  EXPECT_FALSE(f.Scene().IsSetUp);
}

TEST(NameScene, AnUnknownHeroRaisesTheMissingHeroMessage) {
  NameFixture f;
  f.Scene().Open({42, 0, false});
  f.c.System->CurrentScene = scName;
  EXPECT_THROW(f.Frame(), std::exception);
}

TEST(NameScene, AWindows1252GameKeepsAndOffersAccentedLetters) {
  NameFixture f("Jos\xE9", {"--encoding", "CP1252"});
  f.Open(true);
  NameScene& s = f.Scene();
  ASSERT_EQ(s.NameInput.PageCount(), 3);
  f.Frame(liCancel);  // é is one byte here, not a lead byte
  EXPECT_EQ(f.Entered(), "Jos");
  // Letters, then symbols, then the accented letters.
  s.NameInput.MoveTo(6, 8);
  EXPECT_EQ(s.NameInput.CellText(), "<Symbol>");
  f.Frame(liDecision);
  EXPECT_EQ(s.NameInput.CellText(), "<Accent>");
  f.Frame(liDecision);
  ASSERT_EQ(s.NameInput.Page, 2);
  f.Frames(liUp, 7);
  f.Frames(liRight, 3);
  ASSERT_EQ(s.NameInput.CellText(), "\xE9");
  f.Frame(liDecision);
  s.NameInput.MoveTo(8, 8);
  f.Frame(liDecision);
  EXPECT_EQ(f.c.Heroes->LookupById(1).Name(), "Jos\xE9");
}

TEST(NameScene, EachCodePageOffersLettersItCanStore) {
  struct Case {
    const char* codePage;
    const char* utf8;  // a letter that must be on some page
    size_t pages;
  } cases[] = {
      {"CP932", "A", 2}, {"CP1252", "ß", 3}, {"CP1250", "ő", 3}, {"CP1251", "Ж", 3}, {"CP1253", "Ω", 3},
  };
  for (const Case& k : cases) {
    TextCodec codec(k.codePage);
    std::string raw;
    ASSERT_TRUE(codec.FromUtf8(k.utf8, raw)) << k.codePage;
    const std::vector<NameCharPage> pages = NameCharPages(&codec, "");
    EXPECT_EQ(pages.size(), k.pages) << k.codePage;
    bool found = false;
    for (const NameCharPage& page : pages)
      for (const auto& row : page.Cells)
        for (const std::string& cell : row) {
          found = found || cell == raw;
          // Every cell holds one character the game can store, or a command.
          if (!cell.empty() && cell[0] != '<' && cell[0] != '$') {
            EXPECT_EQ(cell.size(), 1u) << k.codePage;
          }
        }
    EXPECT_TRUE(found) << k.codePage << " " << k.utf8;
  }
}

TEST(NameScene, ABig5GameOffersTheCharactersOfTheCurrentName) {
  TextCodec codec("CP950");
  std::string name;
  ASSERT_TRUE(codec.FromUtf8("小明明A", name));
  const std::vector<NameCharPage> pages = NameCharPages(&codec, name);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].At(0, 7), name.substr(0, 2));
  EXPECT_EQ(pages[0].At(1, 7), name.substr(2, 2));
  EXPECT_EQ(pages[0].At(2, 7), " ");  // the repeat and the ASCII letter are not added
}

TEST(GameTextChars, CutsAndDropsWholeCharacters) {
  const GameTextChars sjis("CP932"), latin("CP1252");
  EXPECT_EQ(sjis.Cut("AB\x82\xA0" "C", 3), "AB");
  EXPECT_EQ(sjis.Cut("AB\x82\xA0" "C", 4), "AB\x82\xA0");
  EXPECT_EQ(sjis.Cut("A$FB", 2), "A");
  EXPECT_EQ(sjis.Cut("AB\x82", 50), "AB\x82");  // nothing read past the end
  EXPECT_EQ(latin.Cut("Jos\xE9" "A", 4), "Jos\xE9");
  EXPECT_EQ(sjis.DropLast("Jos\xE9"), "Jos");
  EXPECT_EQ(latin.Split("\xE9\xE8").size(), 2u);
  EXPECT_EQ(sjis.Split("\xE9\xE8").size(), 1u);
}

}  // namespace
}  // namespace veskan::test

/*
 * Checks how the code pages of a game's text and file names are chosen, and that files are then
 * found by those names. Each test builds a small game folder on disk from a database, a map tree
 * and six maps, puts encoded text in one of them, and asks for a choice. The choice can come from
 * the caller, the user's config, the game's ini or detection from the text and the files present.
 * The last test turns to the locator and looks up one name under many spellings on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "base/TextSamples.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"

namespace veskan {
namespace {
namespace fs = std::filesystem;

// Creates the parent folders too, so callers can write into CharSet, Picture or the config folder
// straight away.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A game folder of a few maps; text goes into the database (hero names), or into the event
// commands of the maps, the tree's names staying ASCII.
class GameFolder {
 public:
  // The folder name comes from the process id and the running test, so this works only inside a
  // test. Two objects alive in one test would share the folder. Objects made one after another are
  // fine, since each starts by clearing it.
  GameFolder() {
    dir_ = fs::temp_directory_path() / ("veskan_text_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    config_ = dir_ / "config";
    // Points the user's config into the temporary folder, so that settings of whoever runs the
    // tests can't decide a page.
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    tree_.FindOrCreate(0).Name = "Game";
    tree_.TreeOrder = {0};
    for (int id = 1; id <= 6; ++id) {
      MapInfo& e = tree_.FindOrCreate(id);
      e.ParentId = 0;
      e.Name = "MAP" + std::to_string(id);
      tree_.TreeOrder.push_back(id);
    }
    db_.Heroes.FindOrCreate(1).Name = "Alex";
  }
  ~GameFolder() {
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
  }
  void DatabaseText(const std::vector<std::string>& lines) {
    // Starts at hero 2, which leaves hero 1 with its ASCII name.
    for (size_t i = 0; i < lines.size(); ++i) db_.Heroes.FindOrCreate(static_cast<int32_t>(i + 2)).Title = lines[i];
  }
  void MapText(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) mapLines_[i % 6].push_back(lines[i]);
  }
  // Call this before Detect. The tree and database are passed on from memory, but the text of the
  // maps reaches the detector only through these files.
  void Write() {
    WriteBytes(dir_ / "VESKAN.ldb", db_.Serialize());
    WriteBytes(dir_ / "VESKAN.lmt", tree_.WriteFile());
    for (int id = 1; id <= 6; ++id) {
      MapRecord map;
      map.Resize(20, 15);
      EventPageRecord& page = map.Events.FindOrCreate(1).Pages.FindOrCreate(1);
      for (const std::string& text : mapLines_[id - 1]) {
        EventCommand line;
        line.Code = 10110;  // show message
        line.Text = text;
        page.Commands.Append(line);
      }
      page.Commands.Append(EventCommand{});
      WriteBytes(dir_ / MapFileName(id), map.WriteFile());
    }
  }
  // The empty first argument means the caller names no page.
  CodePageChoice Detect() { return ChooseCodePages("", db_, &tree_, dir_, {}); }

  fs::path dir_, config_;
  Database db_;
  MapTree tree_;
  std::vector<std::string> mapLines_[6];
};

// For tests that need one folder. The language table below makes its own GameFolder for each round
// instead.
class GameText : public ::testing::Test, public GameFolder {};

std::string Decoded(const std::vector<std::string>& raws, const std::string& page) {
  std::string out;
  for (const std::string& r : raws) out += TextCodec(page).ToUtf8(r);
  return out;
}

TEST(GameTextTable, EachLanguageIsDetectedFromTheDatabaseOrFromTheMapsAlone) {
  for (const test::TextSample& sample : test::TextSamples())
    for (bool inMaps : {false, true})
      for (const char* text : {sample.Short, sample.Long}) {
        GameFolder game;
        const std::vector<std::string> lines = test::Lines(test::Encoded(text, sample.CodePage));
        inMaps ? game.MapText(lines) : game.DatabaseText(lines);
        game.Write();
        const CodePageChoice choice = game.Detect();
        // Compares the decoded text and not the page names, because a different page that reads
        // these lines the same way is just as good.
        EXPECT_EQ(Decoded(lines, choice.TextPage), Decoded(lines, sample.CodePage))
            << sample.Language << (inMaps ? " in the maps" : " in the database") << ": read as "
            << choice.Describe() << ": " << text;
        EXPECT_EQ(choice.Source, "detected");
      }
}

// Only ASCII names such as Alex and MAP1 are written, which read the same in many pages and give
// detection nothing to weigh.
TEST_F(GameText, PureAsciiStaysOnShiftJisWithoutARunnerUp) {
  Write();
  const CodePageChoice choice = Detect();
  EXPECT_EQ(choice.TextPage, "CP932");
  EXPECT_EQ(choice.NamePage, "CP932");
  EXPECT_EQ(choice.Source, "no non-ASCII text");
  EXPECT_TRUE(choice.RunnerUp.empty());
}

TEST_F(GameText, ClearTextIsConfidentAndATossUpIsThin) {
  // Picks the sample by position, so this test depends on the order of the sample table.
  DatabaseText(test::Lines(test::Encoded(test::TextSamples()[5].Long, "CP1251")));
  Write();
  CodePageChoice clear = Detect();
  EXPECT_EQ(clear.TextPage, "CP1251");
  EXPECT_FALSE(clear.ThinMargin) << clear.Describe();
  EXPECT_FALSE(clear.RunnerUp.empty());
  // One two-byte string reads as a common character in all three Chinese and Korean pages.
  GameTextSample tossUp;
  tossUp.Texts = {"\xC0\xCC"};
  EXPECT_TRUE(DetectCodePages(tossUp, dir_, {}).ThinMargin);
}

// A translated game: Spanish text, the makers' Japanese file names (unpacked to UTF-8 names).
TEST_F(GameText, FilesOnDiskDecideThePageOfNamesAndOfAmbiguousText) {
  // The database holds the name as CP932 bytes while the file on disk has a UTF-8 name. Only
  // reading the bytes as CP932 makes the two meet.
  const std::string hero = test::Encoded("主人公", "CP932");
  db_.Heroes.FindOrCreate(1).CharSet = hero;
  DatabaseText(test::Lines(test::Encoded(test::TextSamples()[1].Long, "CP1252")));
  Write();
  WriteBytes(dir_ / "CharSet" / "主人公.png", "png");
  CodePageChoice choice = Detect();
  EXPECT_EQ(choice.TextPage, "CP1252") << choice.Describe();
  EXPECT_EQ(choice.NamePage, "CP932") << choice.Describe();
  ResourceLocator locator(dir_, {}, choice.TextPage, choice.NamePage);
  EXPECT_TRUE(locator.TryFindResourceFile(hero, kCharSetFolder, kPictureExtensions));

  // Text too short to tell: the page under which the names are found wins it too.
  GameTextSample sample;
  sample.Texts = {"\xC0\xCC"};
  // C0 CC is 이 in CP949, and the file of that name written below exists, which settles the page
  // for the text as well.
  sample.ResourceNames = {{"CharSet", "\xC0\xCC"}};
  WriteBytes(dir_ / "CharSet" / "이.png", "png");
  EXPECT_EQ(DetectCodePages(sample, dir_, {}).TextPage, "CP949");
}

TEST_F(GameText, TheUserAndTheGameCanNameThePage) {
  DatabaseText({test::Encoded("Новая игра", "CP1251")});
  Write();
  // The text is Cyrillic, so CP1250 can come only from the ini and not from detection.
  WriteBytes(dir_ / "VESKAN.ini", "[VESKAN]\nEncoding=1250\n");
  EXPECT_EQ(Detect().TextPage, "CP1250");
  EXPECT_EQ(Detect().Source, "VESKAN.ini");
  // The section carries the game folder's name. The ini still says 1250, so the answer CP1253
  // shows that the user's config goes before it.
  WriteBytes(config_ / "veskan" / "config.ini", "[game:" + dir_.filename().string() + "]\nencoding = greek\n");
  EXPECT_EQ(Detect().TextPage, "CP1253");
  EXPECT_EQ(ChooseCodePages("big5", db_, &tree_, dir_, {}).TextPage, "CP950");
  // An unknown page given by the caller is an error, unlike one in the game's ini.
  EXPECT_THROW(ChooseCodePages("no-such-page", db_, &tree_, dir_, {}), UsageError);
  // A page the game's ini names wrongly is passed over for detection.
  fs::remove(config_ / "veskan" / "config.ini");
  // With the config file gone the ini is asked again, and its unknown page falls through to
  // detection, which finds CP1251.
  WriteBytes(dir_ / "VESKAN.ini", "[VESKAN]\nEncoding=klingon\n");
  EXPECT_EQ(Detect().TextPage, "CP1251");
}

// Names as Windows machines of each locale and the tools that unpack their archives write them.
TEST_F(GameText, ANameOnDiskIsFoundInEachSpelling) {
  struct Spelling {
    const char* page;
    const char* name;
    // Raw bytes of the file name without its extension, not necessarily valid UTF-8.
    std::string onDisk;
    const char* how;
  };
  // For example, ü is FC in CP1252 but 81 in the DOS page. Ø is 9D in its DOS page, which the US
  // page shows as ¥. The literal with 8B is split in two because the following a is a hex digit
  // and would be taken into the escape.
  const std::vector<Spelling> cases = {
      {"CP1252", "Türen", "Türen", "UTF-8"},
      {"CP1252", "Türen", "T\xFCren", "the text page's bytes"},
      {"CP1252", "Türen", "T\x81ren", "the DOS page's bytes"},
      {"CP1252", "Türen", "TÜREN", "another letter case"},
      {"CP1252", "Øl", "¥l", "DOS bytes read as the US page"},
      {"CP1251", "Дверь", "Дверь", "UTF-8"},
      {"CP1251", "Дверь", "\xC4\xE2\xE5\xF0\xFC", "the text page's bytes"},
      {"CP1251", "Дверь", "\x84\xA2\xA5\xE0\xEC", "the DOS page's bytes"},
      {"CP1251", "Дверь", "ДВЕРЬ", "another letter case"},
      {"CP1250", "Főajtó", "Főajtó", "UTF-8"},
      {"CP1250", "Főajtó", "F\x8B" "ajt\xA2", "the DOS page's bytes"},
      {"CP1253", "Πόρτα", "Πόρτα", "UTF-8"},
      {"CP932", "扉", "扉", "UTF-8"},
      {"CP932", "扉", "\x94\xE0", "the text page's bytes"},
      {"CP932", "扉", "\xC3\xB6\xCE\xB1", "the page's bytes read as the US page"},
      {"CP950", "門", "門", "UTF-8"},
      {"CP936", "门", "门", "UTF-8"},
      {"CP949", "문", "문", "UTF-8"},
  };
  for (const Spelling& c : cases) {
    // Emptied for each case, or a file left by an earlier spelling of the same name could satisfy
    // the lookup.
    fs::remove_all(dir_ / "Picture");
    WriteBytes(dir_ / "Picture" / (c.onDisk + ".png"), "png");
    ResourceLocator locator(dir_, {}, c.page);
    // The name asked for is in the game's own page each time; only the spelling on disk varies.
    EXPECT_TRUE(locator.TryFindResourceFile(test::Encoded(c.name, c.page), kPictureFolder, kPictureExtensions))
        << c.name << " in " << c.page << " spelt with " << c.how;
  }
}

}  // namespace
}  // namespace veskan

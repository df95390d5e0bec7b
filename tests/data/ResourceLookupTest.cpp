/*
 * Builds real folders under the system's temporary directory and checks how names stored in game
 * data become files: case ignored, double-byte characters kept whole, game folder before package,
 * and names that lead outside refused. One fixture fills a game, a package and an outside folder
 * and asks ResourceLocator or GameFileSystem for names. The other steers the choice of package
 * folder and code page through options, environment variables and a config.ini. Log switches and
 * environment variables belong to the whole process, so the fixtures set them before each test and
 * clear them after it. Tests without a fixture check path splitting, case folding and small
 * helpers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "platform/GameFileSystem.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// "ソード" (its first character has 0x5C as trail byte) and "表" (likewise), in Shift-JIS.
const std::string kSwordSjis = "\x83\x5C\x81\x5B\x83\x68";
// Byte 0x5C is also the ASCII backslash, so splitting stored names byte by byte would cut both of
// these in the middle of a character.
const std::string kTableSjis = "\x95\x5C";

// A folder that exists as long as the object and is deleted with everything in it. Its name joins
// the process id and a counter, so neither parallel test processes nor several folders in one
// process collide.
class TempFolder {
 public:
  TempFolder() {
    path_ = fs::temp_directory_path() /
            ("veskan_lookup_" + std::to_string(::getpid()) + "_" + std::to_string(next_++));
    // Process ids come round again, so what a run that died before its destructor left behind is
    // cleared first.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  // Creates the parent folders as needed and returns the full path. A file that is already there
  // is replaced.
  fs::path Touch(const fs::path& relative, const std::string& bytes = "x") const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  fs::path path_;
  static inline int next_ = 0;
};

// Two search roots, game and package, beside a folder that belongs to neither. The tree is made
// anew for each test, since tests add and remove files and change folder times.
class ResourceLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // Forgets which once-only messages were given, so a name warned about in an earlier test can
    // be warned about again.
    Log::ResetOnce();
    game = root.path() / "game";
    package = root.path() / "package";
    // Folder and extension are in capitals: a lookup must ignore case and still return the
    // spelling on disk.
    root.Touch("game/CHIPSET/World.PNG");
    root.Touch("game/Picture/Sub/Deep.bmp");
    root.Touch("game/FaceSet/\xE3\x82\xBD\xE3\x83\xBC\xE3\x83\x89.png");  // ソード.png in UTF-8
    root.Touch("game/FaceSet/" + kTableSjis + ".png");                    // raw Shift-JIS on disk
    root.Touch(
        "game/FaceSet/\x81\x7F"
        "a.png");  // bytes that decode in no code page
    root.Touch("game/Title/title.xyz");
    root.Touch("package/Title/title.png");
    root.Touch("package/Title/title.bmp");
    root.Touch("package/Music/Theme.mid");
    root.Touch("game/CharSet/hero.png");
    root.Touch("game/CharSet/Hero.png");  // differs only in case, as Linux allows
    root.Touch("outside/secret.png");
    // A folder with a picture's extension. It matches by name but is no regular file, so asking
    // for "dir" must find nothing.
    fs::create_directories(game / "Picture" / "dir.png");
    // A relative link is resolved from the folder that holds it: two steps up from game/Picture is
    // the test root, so this target lies outside the game folder.
    fs::create_symlink("../../outside/secret.png", game / "Picture" / "escape.png");
    // This link leaves Picture but stays within the game folder, so it may be followed.
    fs::create_symlink("../CharSet/hero.png", game / "Picture" / "inner.png");
    fs::create_symlink(root.path() / "outside", game / "Linked");
  }
  // A test that ends early can leave strict on, which would turn the warnings of later tests into
  // exceptions.
  void TearDown() override {
    Log::SetStrict(false);
    Log::SetQuiet(false);
  }

  TempFolder root;
  fs::path game, package;
};

// Each name is looked up twice. TryFindResourceFile gives the path, but returns the same empty
// result for Missing and Refused; FindResourceFile under strict then tells those two apart by the
// wording of its error.
TEST_F(ResourceLookupTest, FindsNamesAsTheOriginalFileSystemDid) {
  ResourceLocator locator(game, package);
  enum Want { Found, Missing, Refused };
  struct {
    std::string name;
    std::string_view kind;
    Want want;
    std::string path;  // relative to the test folder
  } cases[] = {
      {"World", kChipSetFolder, Found, "game/CHIPSET/World.PNG"},
      {"wORLD", kChipSetFolder, Found, "game/CHIPSET/World.PNG"},
      {"Sub\\Deep", kPictureFolder, Found, "game/Picture/Sub/Deep.bmp"},
      {"SUB/deep", kPictureFolder, Found, "game/Picture/Sub/Deep.bmp"},
      {".\\Sub\\\\Deep", kPictureFolder, Found, "game/Picture/Sub/Deep.bmp"},
      {kSwordSjis, kFaceSetFolder, Found, "game/FaceSet/\xE3\x82\xBD\xE3\x83\xBC\xE3\x83\x89.png"},
      {kTableSjis, kFaceSetFolder, Found, "game/FaceSet/" + kTableSjis + ".png"},
      {"\x81\x7F"
       "a",
       kFaceSetFolder, Found,
       "game/FaceSet/\x81\x7F"
       "a.png"},
      {"\x82\x7F"
       "a",
       kFaceSetFolder, Missing, ""},  // not taken for the name above
      // Every extension of the game folder before the package: xyz here beats png there.
      {"Title", kTitleFolder, Found, "game/Title/title.xyz"},
      {"theme", kMusicFolder, Found, "package/Music/Theme.mid"},
      {"inner", kPictureFolder, Found, "game/CharSet/hero.png"},
      // Names differing only in case: the one spelt as asked, else the first in byte order.
      {"hero", kCharSetFolder, Found, "game/CharSet/hero.png"},
      {"Hero", kCharSetFolder, Found, "game/CharSet/Hero.png"},
      {"HERO", kCharSetFolder, Found, "game/CharSet/Hero.png"},
      {"dir", kPictureFolder, Missing, ""},
      {"nothing", kPictureFolder, Missing, ""},
      {"..\\..\\outside\\secret", kPictureFolder, Refused, ""},
      {"..\\CharSet\\hero", kPictureFolder, Refused, ""},
      {"Sub\\..\\..\\CharSet\\hero", kPictureFolder, Refused, ""},
      {"\\etc\\passwd", kPictureFolder, Refused, ""},
      {"/etc/passwd", kPictureFolder, Refused, ""},
      {"C:\\Windows\\win", kPictureFolder, Refused, ""},
      {"c:hero", kPictureFolder, Refused, ""},
      {"escape", kPictureFolder, Refused, ""},
      {"..\\Linked\\secret", kPictureFolder, Refused, ""},
      {std::string("hero\0x", 6), kCharSetFolder, Refused, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> found = locator.TryFindResourceFile(c.name, c.kind, ExtensionsOfKind(c.kind));
    if (c.want == Found) {
      // ASSERT, because the next line dereferences the result.
      ASSERT_TRUE(found.has_value());
      // Only the expected side is made canonical, so the locator itself must return the resolved
      // path: "inner" has to give game/CharSet/hero.png and not the link in Picture.
      EXPECT_EQ(fs::path(*found), fs::canonical(root.path() / c.path));
    } else {
      EXPECT_FALSE(found.has_value());
    }
    // Missing and refused names are errors under --strict, each saying which it is.
    Log::SetStrict(true);
    // Returning without an exception is right for found names alone, which the check after the
    // call states.
    try {
      locator.FindResourceFile(c.name, c.kind);
      EXPECT_EQ(c.want, Found);
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(c.want == Refused ? "refused" : "not found"), std::string::npos)
          << e.what();
    }
    Log::SetStrict(false);
  }
  // A symlinked folder leads outside too, reached without "..".
  EXPECT_EQ(platform::GameFileSystem(game).FindFile("Linked\\secret.png").status,
            platform::LookupStatus::Rejected);
}

// Names pieced together from the parts that escapes are made of: whatever is found must be a
// regular file inside the folder.
TEST_F(ResourceLookupTest, NoPieceOfANameLeadsOutside) {
  // The lone \x81 is a Shift-JIS lead byte: followed by a backslash it takes 0x5C as its trail
  // byte, and the separator disappears into a character.
  const char* pieces[] = {
      "..",       ".",          "\\",         "/",         "C:",      ":",       "\x81",
      "\x95\x5C", "Linked",     "escape.png", "inner.png", "Picture", "CharSet", "hero.png",
      "outside",  "secret.png", "dir.png",    "game",      " "};
  platform::GameFileSystem folder(game);
  fs::path inside = fs::canonical(game);
  // With a fixed seed and unsigned arithmetic that wraps, every run tries the same 20000 names, so
  // a failure can be repeated.
  uint32_t seed = 1;
  int foundCount = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    // One to six pieces a name: round 0 joins one, round 5 joins six, round 6 starts again with
    // one.
    for (int n = 1 + round % 6; n > 0; --n) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of such a generator repeat after a short period, so the index comes from the
      // upper ones.
      name += pieces[(seed >> 16) % std::size(pieces)];
    }
    platform::LookupResult found = folder.FindFile(name);
    // A name that gives nothing passes, whether missing or refused; only a found one can break the
    // rule.
    if (!found.Found()) continue;
    ++foundCount;
    std::string real = fs::canonical(found.path).string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The added slash keeps a neighbour such as "game2" from passing for "game".
    ASSERT_EQ(real.rfind(inside.string() + "/", 0), 0u) << name << " -> " << real;
    ASSERT_TRUE(fs::is_regular_file(found.path)) << name;
  }
  EXPECT_GT(foundCount, 0);  // the pieces do make real names too
}

TEST_F(ResourceLookupTest, WithoutPackageOnlyTheGameFolderIsSearched) {
  // An empty package path means there is no second root. Theme lies in the package alone and so
  // stays missing, while World is still found in the game folder.
  ResourceLocator locator(game, "");
  EXPECT_FALSE(locator.TryFindResourceFile("Theme", kMusicFolder, kMusicExtensions));
  EXPECT_TRUE(locator.TryFindResourceFile("world", kChipSetFolder, kPictureExtensions));
  EXPECT_FALSE(locator.FindResourceFile("", kMusicFolder).has_value());
}

TEST_F(ResourceLookupTest, MissingNameIsWarnedOncePerName) {
  // The fixture silences the log, but here the warnings themselves are what is counted.
  Log::SetQuiet(false);
  ResourceLocator locator(game, package);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) locator.FindResourceFile("Gone", kPictureFolder);
  locator.FindResourceFile("Other", kPictureFolder);
  std::string err = ::testing::internal::GetCapturedStderr();
  std::size_t first = err.find("Picture/Gone");
  ASSERT_NE(first, std::string::npos) << err;
  // Three requests may name the file once: this search starts one character past the first hit and
  // must find nothing. The warning for Other shows that the rule goes by name and does not silence
  // all later warnings.
  EXPECT_EQ(err.find("Picture/Gone", first + 1), std::string::npos) << err;
  EXPECT_NE(err.find("Picture/Other"), std::string::npos) << err;
}

TEST_F(ResourceLookupTest, ListingsAreCachedUntilForgotten) {
  ResourceLocator locator(game, package);
  // This miss makes the locator list Picture and keep the listing, so late.png stays unseen until
  // Forget drops it.
  EXPECT_FALSE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));
  root.Touch("game/Picture/late.png");
  EXPECT_FALSE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));
  locator.Forget();
  EXPECT_TRUE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));
}

// A refresh lists again only what its folder's times say has changed; a folder changed just
// before it was listed is never trusted to be the same.
TEST_F(ResourceLookupTest, RefreshListsAgainOnlyTheFoldersThatChanged) {
  const fs::path pictures = game / "Picture";
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Dated an hour back, the folder counts as settled. With the time SetUp has just given it,
  // Refresh would list it again in any case and the test would show nothing.
  fs::last_write_time(pictures, past);
  ResourceLocator locator(game, package);
  // The miss puts a listing without late.png in the cache, made while the folder's time was
  // "past".
  ASSERT_FALSE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));

  // Added with the folder's time put back: the cached listing stands.
  root.Touch("game/Picture/late.png");
  fs::last_write_time(pictures, past);
  locator.Refresh();
  EXPECT_FALSE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));

  // One second more is enough although the time is still about an hour old: what counts is that it
  // differs from the time of the listing.
  fs::last_write_time(pictures, past + std::chrono::seconds(1));
  locator.Refresh();
  EXPECT_TRUE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));

  // A folder changed a moment ago is listed again each time, whatever its time says.
  EXPECT_FALSE(locator.TryFindResourceFile("Fresh", kChipSetFolder, kPictureExtensions));
  root.Touch("game/CHIPSET/fresh.png");
  locator.Refresh();
  EXPECT_TRUE(locator.TryFindResourceFile("Fresh", kChipSetFolder, kPictureExtensions));
  fs::remove(game / "Picture" / "late.png");
  // The cached listing now dates from past plus one second, so the removal needs a third value;
  // setting the old one again would keep late.png listed.
  fs::last_write_time(pictures, past + std::chrono::seconds(2));
  locator.Refresh();
  EXPECT_FALSE(locator.TryFindResourceFile("Late", kPictureFolder, kPictureExtensions));
}

TEST(StoredPathSplit, DoubleByteTrailsAreNotSeparators) {
  using V = std::vector<std::string>;
  // The first 0x5C follows the lead byte 0x83 and stays in the name; the one before "a" follows a
  // complete character and splits.
  EXPECT_EQ(platform::SplitStoredPath(kSwordSjis + "\\a", "CP932"), (V{kSwordSjis, "a"}));
  EXPECT_EQ(platform::SplitStoredPath("a\\" + kTableSjis + "/b", "CP932"), (V{"a", kTableSjis, "b"}));
  // In a single-byte code page the same bytes do split.
  EXPECT_EQ(platform::SplitStoredPath(kTableSjis, "CP1252"), (V{"\x95", ""}));
  // Big5 "功" is A5 5C.
  EXPECT_EQ(platform::SplitStoredPath("\xA5\x5C\\x", "CP950"), (V{"\xA5\x5C", "x"}));
}

// FoldCase is given UTF-8 here. The tests compare folded forms with each other and do not fix what
// a folded form looks like.
TEST(StoredPathSplit, CaseFoldingCoversTheLettersWindowsFolds) {
  struct {
    const char* a;
    const char* b;
  } same[] = {
      {"Title.PNG", "title.png"},
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},  // ÉTÉ / été
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "\xC5\x82\xC3\xB3"
       "d\xC5\xBA"},                                             // Łódź
      {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},  // МИР / мир
      {"\xEF\xBC\xA1", "\xEF\xBD\x81"},                          // full-width A / a
      {"\xE3\x80\x9C", "\xEF\xBD\x9E"},                          // two mappings of one wave dash
  };
  for (const auto& c : same) EXPECT_EQ(platform::FoldCase(c.a), platform::FoldCase(c.b)) << c.a;
  EXPECT_NE(platform::FoldCase("\xE3\x81\x82"), platform::FoldCase("\xE3\x82\xA2"));  // あ and ア differ
}

// XDG_CONFIG_HOME points into the temporary folder, so the config.ini of whoever runs the tests is
// neither read nor changed, and VESKAN_PACKAGE is unset so that a value from their shell has no
// say.
class PackageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ResetOnce();
    ::setenv("XDG_CONFIG_HOME", (root.path() / "config").c_str(), 1);
    ::unsetenv("VESKAN_PACKAGE");
    game = root.path() / "game";
    fs::create_directories(game);
    // These two stay empty: to be taken as the package, a folder only has to exist.
    fs::create_directories(root.path() / "fromOption");
    fs::create_directories(root.path() / "fromEnv");
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("VESKAN_PACKAGE");
    Log::SetStrict(false);
    Log::SetQuiet(false);
  }
  // Replaces the whole config.ini, so a test passes every section it needs in one call.
  void WriteConfig(const std::string& text) const {
    fs::create_directories(root.path() / "config" / "veskan");
    std::ofstream(root.path() / "config" / "veskan" / "config.ini") << text;
  }
  std::string Config() const {
    std::ifstream in(root.path() / "config" / "veskan" / "config.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempFolder root;
  fs::path game;
};

TEST_F(PackageFolderTest, OptionThenEnvironmentThenConfig) {
  std::string option = (root.path() / "fromOption").string();
  ::setenv("VESKAN_PACKAGE", (root.path() / "fromEnv").c_str(), 1);
  EXPECT_EQ(ResolvePackageFolder(option, game), root.path() / "fromOption");
  // An empty option counts as not given, and the environment is asked next.
  EXPECT_EQ(ResolvePackageFolder("", game), root.path() / "fromEnv");
  // A value that is no folder is passed over.
  EXPECT_EQ(ResolvePackageFolder((root.path() / "nope").string(), game), root.path() / "fromEnv");
  ::unsetenv("VESKAN_PACKAGE");
  // With no source left the result is an empty path, the same value that stands for "no package"
  // in the startup check below.
  EXPECT_EQ(ResolvePackageFolder("", game), fs::path());

  // A folder recorded in config.ini that is gone gives none rather than a wrong path.
  fs::create_directories(root.path() / "recorded");
  WriteConfig("[paths]\npackage = " + (root.path() / "recorded").string() + "\n");
  EXPECT_EQ(ResolvePackageFolder("", game), root.path() / "recorded");
  fs::remove_all(root.path() / "recorded");
  EXPECT_EQ(ResolvePackageFolder("", game), fs::path());
}

// File name, section and key match in any case, CRLF line ends are accepted, and a line without an
// equals sign is passed over. The value counts as a number: 1 and 2 set the flag, 0 and "yes" do
// not. With the flag set no package is needed; without it, an empty package path throws under
// strict.
TEST_F(PackageFolderTest, FullPackageFlagAndTheStartupCheck) {
  struct {
    const char* fileName;
    const char* text;
    bool flag;
  } cases[] = {
      {"VESKAN.ini", "[VESKAN]\r\nFullPackageFlag=1\r\n", true},
      {"veskan.INI", "[veskan]\nfullpackageflag = 2\n", true},
      {"VESKAN.ini", "odd line without equals\n[VESKAN]\nFullPackageFlag=1\n", true},
      {"VESKAN.ini", "[VESKAN]\nFullPackageFlag=0\n", false},
      {"VESKAN.ini", "[VESKAN]\nFullPackageFlag=yes\n", false},
      {"VESKAN.ini", "[Other]\nFullPackageFlag=1\n", false},
  };
  for (const auto& c : cases) {
    // The file names differ in case, so without this an earlier VESKAN.ini would lie beside
    // veskan.INI and could be read in its place.
    fs::remove_all(game);
    fs::create_directories(game);
    std::ofstream(game / c.fileName) << c.text;
    EXPECT_EQ(FullPackageFlag(game), c.flag) << c.fileName << ": " << c.text;
    Log::SetStrict(true);
    if (c.flag)
      EXPECT_NO_THROW(CheckPackageAtStartup(game, ""));
    else
      EXPECT_THROW(CheckPackageAtStartup(game, ""), GameError);
    EXPECT_NO_THROW(CheckPackageAtStartup(game, root.path() / "fromEnv"));
    Log::SetStrict(false);
    EXPECT_NO_THROW(CheckPackageAtStartup(game, ""));  // a warning, and the game runs
  }
  // With no ini file in the folder the flag reads as not set.
  fs::remove_all(game);
  fs::create_directories(game);
  EXPECT_FALSE(FullPackageFlag(game));
}

// The option comes first, then config.ini, then a guess from the sample texts. The config file is
// written late, so the checks before it see only option and guess.
TEST_F(PackageFolderTest, CodePageFromOptionConfigOrDetection) {
  EXPECT_EQ(ResolveCodePage("gbk", {}), "CP936");
  EXPECT_EQ(ResolveCodePage("Big5", {}), "CP950");
  EXPECT_EQ(ResolveCodePage("windows-1252", {}), "CP1252");
  EXPECT_THROW(ResolveCodePage("no-such-page", {}), UsageError);
  // Shift-JIS text stays cp932; Latin-1 accents are not valid Shift-JIS.
  EXPECT_EQ(ResolveCodePage("", {"\x82\xA0\x82\xA2", "Hero"}), "CP932");
  // In Shift-JIS \xE9 is a lead byte, and here the string ends right after it, so this sample
  // cannot be CP932.
  EXPECT_EQ(ResolveCodePage("", {"Caf\xE9", "Hero"}), "CP1252");
  fs::create_directories(root.path() / "config" / "veskan");
  std::ofstream(root.path() / "config" / "veskan" / "config.ini") << "[text]\nencoding = cp1251\n";
  // Shift-JIS text gave CP932 by detection above; the config entry now overrules the guess, and an
  // option still overrules the entry.
  EXPECT_EQ(ResolveCodePage("", {"\x82\xA0"}), "CP1251");
  EXPECT_EQ(ResolveCodePage("sjis", {}), "CP932");
}

TEST(SmallFileRoutines, RiffCheckAndPathDelimiter) {
  TempFolder folder;
  std::string riff = folder.Touch("a.wav", "RIFF....WAVE").string();
  // One byte short of the RIFF mark: a file too small to hold it gives false, just as a missing
  // file does.
  std::string shortFile = folder.Touch("b.wav", "RIF").string();
  EXPECT_TRUE(IsRiffFile(riff));
  EXPECT_FALSE(IsRiffFile(shortFile));
  EXPECT_FALSE(IsRiffFile((folder.path() / "missing").string()));
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/b"), "a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/b/"), "a/b/");
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-1, 0, 3), 0);
  EXPECT_TRUE(IsAsciiLetter('q'));
  EXPECT_FALSE(IsAsciiLetter(0xC0));
}

}  // namespace
}  // namespace veskan

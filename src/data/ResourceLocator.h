#pragma once
// Where a resource named in the game's data lives: its kind folder in the game folder, then in
// the resource package folder, each extension of the kind's list in order. Names are found in any
// letter case and code page (platform/GameFileSystem.h) and never outside those two folders.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veskan {

namespace platform {
class GameFileSystem;
}

inline constexpr std::array<std::string_view, 3> kPictureExtensions = {"bmp", "png", "xyz"};
inline constexpr std::array<std::string_view, 3> kMusicExtensions = {"mid", "wav", "mp3"};
inline constexpr std::array<std::string_view, 1> kSoundExtensions = {"wav"};
inline constexpr std::array<std::string_view, 2> kMovieExtensions = {"avi", "mpg"};

inline constexpr std::string_view kChipSetFolder = "ChipSet";
inline constexpr std::string_view kCharSetFolder = "CharSet";
inline constexpr std::string_view kFaceSetFolder = "FaceSet";
inline constexpr std::string_view kSystemFolder = "System";
inline constexpr std::string_view kSystem2Folder = "System2";
inline constexpr std::string_view kFrameFolder = "Frame";
inline constexpr std::string_view kTitleFolder = "Title";
inline constexpr std::string_view kGameOverFolder = "GameOver";
inline constexpr std::string_view kPanoramaFolder = "Panorama";
inline constexpr std::string_view kPictureFolder = "Picture";
inline constexpr std::string_view kBackdropFolder = "Backdrop";
inline constexpr std::string_view kBattleFolder = "Battle";
inline constexpr std::string_view kBattle2Folder = "Battle2";
inline constexpr std::string_view kBattleCharSetFolder = "BattleCharSet";
inline constexpr std::string_view kBattleWeaponFolder = "BattleWeapon";
inline constexpr std::string_view kMonsterFolder = "Monster";
inline constexpr std::string_view kMusicFolder = "Music";
inline constexpr std::string_view kSoundFolder = "Sound";
inline constexpr std::string_view kMovieFolder = "Movie";

// The extension list of a kind folder (pictures for an unknown one).
std::span<const std::string_view> ExtensionsOfKind(std::string_view kindFolder);

class ResourceLocator {
 public:
  // An empty package folder means none: resources then come from the game folder only. Names
  // are decoded in `namePage` when given (a translated game may keep its makers' file names
  // under text in another page), else in `codePage`, and tried in the other one too.
  ResourceLocator(std::filesystem::path gameFolder, std::filesystem::path packageFolder,
                  std::string codePage = "CP932", std::string namePage = {});
  ~ResourceLocator();
  ResourceLocator(const ResourceLocator&) = delete;
  ResourceLocator& operator=(const ResourceLocator&) = delete;

  const std::filesystem::path& GameFolder() const { return gameFolder_; }
  const std::filesystem::path& PackageFolder() const { return packageFolder_; }
  const std::string& CodePage() const { return codePage_; }
  const std::string& NamePage() const { return namePage_; }

  // The real path of the resource `rawName` (bytes as stored in the data files), or nothing.
  // An empty name is nothing without a word; a missing or refused name is a warning once per
  // name, and an error under --strict.
  // Resource lookups so far: --stats names the frames that looked files up.
  mutable uint64_t Lookups = 0;
  std::optional<std::string> FindResourceFile(std::string_view rawName, std::string_view kindFolder,
                                              std::span<const std::string_view> extensions) const;
  std::optional<std::string> FindResourceFile(std::string_view rawName, std::string_view kindFolder) const;
  // The same search, silent: for callers that try alternatives themselves.
  std::optional<std::string> TryFindResourceFile(std::string_view rawName, std::string_view kindFolder,
                                                 std::span<const std::string_view> extensions) const;

  // A file of the game folder itself (the data files, the ini file), in any letter case.
  std::optional<std::string> FindGameFile(std::string_view rawName) const;

  // Forgets the cached folder listings (after files were added, as by saving).
  void Forget();
  // Keeps what is still true: only the folders changed since they were listed are listed again,
  // and the answers are kept when none was.
  void Refresh();
  // A folder whose kind folders are searched before the game's (a translation's pictures).
  void SetOverlayFolder(const std::filesystem::path& folder);

 private:
  struct SearchAnswer {
    std::optional<std::string> path;
    std::string refusal;  // why the name was refused, when it was
  };
  const SearchAnswer& Search(std::string_view rawName, std::string_view kindFolder,
                             std::span<const std::string_view> extensions) const;

  std::filesystem::path gameFolder_, packageFolder_;
  std::string codePage_, namePage_;
  std::unique_ptr<platform::GameFileSystem> game_, package_, overlay_;
  // Answers by kind, name and extension list: the same few names are asked for on every map.
  mutable std::unordered_map<std::string, SearchAnswer> answers_;
};

// The package folder, from the first of: the --package option's value, the environment variable
// VESKAN_PACKAGE, the key "package" of [paths] in config.ini. Empty when none.
std::filesystem::path ResolvePackageFolder(const std::string& optionValue,
                                           const std::filesystem::path& gameFolder);

// "FullPackageFlag" of [VESKAN] in the game's "VESKAN.ini": a game that says it carries every
// resource itself needs no package.
bool FullPackageFlag(const std::filesystem::path& gameFolder);

inline constexpr const char* kPackageMissingMessage =
    "The Velmora Runtime Package is not present or not registered.";

// The start-up check: when the game needs the package and there is none, warns with how to set
// it, and the game runs on (under --strict it is an error with the message above).
void CheckPackageAtStartup(const std::filesystem::path& gameFolder,
                           const std::filesystem::path& packageFolder);

// The code page of the game's text and file names: the --encoding option's value, else the key
// "encoding" of [text] in config.ini, else the first common code page in which every database
// string decodes (cp932 first). Names like "sjis", "gbk", "big5" or "cp1252" are accepted;
// an unknown one is a usage error.
std::string ResolveCodePage(const std::string& optionValue, const std::vector<std::string>& databaseStrings);
std::string NormalizeCodePageName(std::string_view name);

// True when the file opens and starts with "RIFF".
bool IsRiffFile(const std::string& path);
// The user's documents folder (else the desktop, else home), with a trailing slash.
std::string UserDocumentsFolder();
std::string IncludeTrailingPathDelimiter(std::string path);
inline int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
inline bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace veskan

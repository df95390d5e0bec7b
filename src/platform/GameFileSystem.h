#pragma once
// Windows-style file names inside one root folder (a game or package folder), resolved on Linux
// as the original file system did: any letter case, backslashes as separators, names stored in
// the game's code page. Every folder is listed once and cached.
//
// A name is outside input: absolute names, drive letters, ".." and symlinks that lead out of the
// root are refused, and only regular files are found.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/TextCodec.h"

namespace veskan::platform {

enum class LookupStatus { Found, Missing, Rejected };

struct LookupResult {
  LookupStatus status = LookupStatus::Missing;
  std::string path;    // when found: the real path of the file, inside the root
  std::string reason;  // when rejected: why, for the log
  bool Found() const { return status == LookupStatus::Found; }
};

// Splits a stored name at backslashes and slashes, character by character in its code page: the
// trail byte of a double-byte character may be 0x5C and is not a separator then.
std::vector<std::string> SplitStoredPath(std::string_view raw, std::string_view codePage);

// The DOS code page a Windows machine whose text page is `codePage` writes in archives and on
// the console: CP850 for CP1252, CP866 for CP1251...; the page itself for the double-byte ones.
std::string OemCodePageOf(std::string_view codePage);

// Folds letter case as the original file system compared names: ASCII, Latin-1, Latin
// Extended-A, Greek, Cyrillic and full-width Latin letters.
std::string FoldCase(std::string_view utf8);

class GameFileSystem {
 public:
  // A root that does not exist finds nothing. Names are decoded in `codePage`; a name not found
  // so is tried as the other spellings files copied from a Windows machine of that locale get
  // (its DOS code page, raw or read as the US one, which archive tools write) and as decoded in
  // each of `otherPages` (a translated game's text page, say).
  explicit GameFileSystem(std::filesystem::path root, std::string codePage = "CP932",
                          std::vector<std::string> otherPages = {});
  ~GameFileSystem();
  GameFileSystem(const GameFileSystem&) = delete;
  GameFileSystem& operator=(const GameFileSystem&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  bool Exists() const { return exists_; }
  const std::string& CodePage() const { return codec_.CodePage(); }

  // A regular file named by `rawName` (relative, in the game's code page).
  LookupResult FindFile(std::string_view rawName) const;
  // A folder, found the same way.
  LookupResult FindFolder(std::string_view rawName) const;
  // Why a stored name is refused before any lookup (absolute, a drive, "..", ...), or null.
  const char* Refusal(std::string_view rawName) const;

  // Forgets every folder listing, for when files were added or removed since.
  void Forget();
  // Lists again only the folders whose modification time changed since they were listed (a
  // stat per listed folder); true when one had.
  bool Refresh();

 private:
  enum class Kind : uint8_t { File, Folder, SymLink, Other };
  struct Listing;
  struct Entry {
    std::string name;  // as on disk
    Kind kind;
    std::unique_ptr<Listing> listing;  // a folder's, once it was needed
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct FoldedName {
    std::size_t entry;  // the first of the names folding alike, in byte order
    bool shared;        // more than one name folds alike: an exact match wins
  };
  struct FolderStamp {
    int64_t modified = 0;  // nanoseconds
    uint64_t inode = 0;
    // Changed so shortly before it was listed that a change right after could keep the same
    // time: listed again on every refresh until its time is safely past.
    bool unsettled = true;
    bool Same(const FolderStamp& o) const { return !unsettled && modified == o.modified && inode == o.inode; }
  };
  struct Listing {
    FolderStamp stamp;
    std::vector<Entry> entries;
    std::unordered_map<std::string, FoldedName, NameHash, std::equal_to<>> folded;  // folded UTF-8
  };

  LookupResult Find(std::string_view rawName, bool wantFolder) const;
  std::unique_ptr<Listing> Scan(const std::string& folder) const;
  static FolderStamp StampOf(const std::string& folder);
  bool RefreshListing(std::unique_ptr<Listing>& listing, const std::string& folder);
  std::string FoldedKey(std::string_view name, bool onDisk) const;
  const Entry* Match(const Listing& listing, std::string_view raw) const;
  std::vector<std::string> OtherSpellingKeys(std::string_view raw) const;

  std::filesystem::path root_;
  bool exists_ = false;
  TextCodec codec_;
  std::vector<TextCodec> otherCodecs_;
  uint8_t doubleByte_ = 0;  // how the code page marks two-byte characters
  mutable std::unique_ptr<Listing> rootListing_;
};

}  // namespace veskan::platform

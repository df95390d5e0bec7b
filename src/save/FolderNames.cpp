/*
 * Finds a file in a folder whatever the case of its letters, using name listings cached per
 * folder. A lookup stamps the folder, lists it afresh if the stamp differs, gathers the matching
 * names under the lock, and checks them on disk after releasing it. Forget drops a cached listing.
 */
#include "save/FolderNames.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "base/AsciiText.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// The inode joins the time so that another folder put at the same path is noticed even when the
// times are equal.
struct Stamp {
  int64_t modified = 0;
  uint64_t inode = 0;
  bool operator==(const Stamp&) const = default;
};

struct Listing {
  Stamp stamp;
  std::vector<std::string> names;
};

// Saves are looked up by the frames and written by a worker: one lock for all.
std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

// Hold Lock() while using the map or a reference into it.
std::map<std::string, Listing>& Listings() {
  static std::map<std::string, Listing> listings;
  return listings;
}

std::optional<Stamp> StampOf(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return Stamp{int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, uint64_t(info.st_ino)};
}

// "games/x/" and "games/x" are one folder.
std::string Key(const std::string& folder) {
  // A lone "/" stays as it is; "games/x//" becomes "games/x".
  std::string key = folder;
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

}  // namespace

std::optional<std::string> FolderNames::Find(const std::string& folder, const std::string& name) {
  const std::string key = Key(folder);
  // Taken before the names are read, so that a change made during the listing can still show as a
  // different stamp at the next lookup.
  std::optional<Stamp> stamp = StampOf(key);
  std::vector<std::string> matches;
  {
    std::lock_guard lock(Lock());
    if (!stamp) {
      Listings().erase(key);
      return std::nullopt;
    }
    Listing& listing = Listings()[key];
    // No names means a new entry or an empty folder, and both are listed.
    if (!(listing.stamp == *stamp) || listing.names.empty()) {
      listing.stamp = *stamp;
      listing.names.clear();
      std::error_code ec;
      for (fs::directory_iterator it(key, ec), end; !ec && it != end; it.increment(ec))
        listing.names.push_back(it->path().filename().string());
    }
    for (const std::string& entry : listing.names)
      if (SameLetters(entry, name)) matches.push_back(entry);
  }
  // The listing has names only: a file may have gone since, or be a folder.
  for (const std::string& entry : matches) {
    const fs::path path = fs::path(folder) / entry;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path.string();
  }
  return std::nullopt;
}

void FolderNames::Forget(const std::string& folder) {
  std::lock_guard lock(Lock());
  Listings().erase(Key(folder));
}

}  // namespace veskan

/*
 * Finds files and folders on a case-sensitive disk by names stored in a game's code page, with
 * either slash and any case. Find refuses names that could leave the root, then walks the
 * components, matching each one against a folder listing. Scan makes a listing when a walk first
 * needs it, and the listings form a tree under rootListing_ that later lookups reuse. Disk changes
 * are therefore noticed only through Refresh, which relists the folders whose stamps differ, or
 * Forget, which drops the tree. Folded names are the keys on both sides, so Scan and Match must
 * build them by the same rules.
 */
#include "platform/GameFileSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "base/AsciiText.h"

namespace veskan::platform {
namespace fs = std::filesystem;
namespace {

enum class DoubleByte { None, ShiftJis, Wide };

// Searches for parts of the name, so "CP932" and "windows-932" both give ShiftJis. A page that
// matches nothing is treated as single-byte.
DoubleByte DoubleByteKind(std::string_view codePage) {
  std::string cp = AsciiUpper(codePage);
  for (const char* name : {"932", "SJIS", "SHIFT"})
    if (cp.find(name) != std::string::npos) return DoubleByte::ShiftJis;
  for (const char* name : {"936", "950", "949", "GBK", "GB2312", "GB18030", "BIG5", "BIG-5", "UHC", "EUC"})
    if (cp.find(name) != std::string::npos) return DoubleByte::Wide;
  return DoubleByte::None;
}

// Tells whether c starts a two-byte character. The second byte may have the value of a backslash
// or a letter, so path splitting has to step over it.
bool IsLeadByte(unsigned char c, DoubleByte kind) {
  switch (kind) {
    case DoubleByte::ShiftJis:
      return IsSjisLeadByte(c);
    case DoubleByte::Wide:
      return c >= 0x81 && c <= 0xFE;
    case DoubleByte::None:
      return false;
  }
  return false;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the sequence length: 0xC3 is 110xxxxx, so 2 bytes. A continuation byte
    // in first place gives 0 and fails the test below.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    if (len == 2 && c < 0xC2) return false;  // overlong
    i += len;
  }
  return true;
}

// Maps a character to the form used for comparing names, mostly its lower case. It is applied to
// names on disk and to names asked for, so the result has to be consistent rather than fit for
// display.
char32_t FoldChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper and lower case on even and odd code points, except in its
    // stretch 0x139..0x148 and 0x179..0x17E, where the upper case is odd.
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // 0x139 is odd and becomes 0x13A, while 0x13A stays. Outside these stretches the even one
    // moves: 0x100 becomes 0x101.
    if (oddUpper) return (c & 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;  // Y with diaeresis, whose lower case is in Latin-1
    // These have no partner at the neighbouring code point, so the even and odd rule would join
    // them to an unrelated letter.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // Cyrillic has two distances: 0x410 goes to 0x430 (32 on), but 0x401 goes to 0x451 (80 on).
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  // Characters that code-page converters map differently from the same Shift-JIS bytes.
  switch (c) {
    case 0x301C:
      return 0xFF5E;  // wave dash
    case 0x2016:
      return 0x2225;  // double vertical line
    case 0x2212:
      return 0xFF0D;  // minus sign
    case 0x00A2:
      return 0xFFE0;
    case 0x00A3:
      return 0xFFE1;
    case 0x00AC:
      return 0xFFE2;
    default:
      return c;
  }
}

bool HasDriveLetter(std::string_view raw) {
  return raw.size() >= 2 && raw[1] == ':' &&
         ((raw[0] >= 'A' && raw[0] <= 'Z') || (raw[0] >= 'a' && raw[0] <= 'z'));
}

// Compares text only, so both paths must already be canonical. The added slash keeps "/games/ab"
// from counting as inside "/games/a".
bool IsInside(const fs::path& path, const fs::path& root) {
  std::string p = path.string(), r = root.string();
  if (p == r) return true;
  if (!r.empty() && r.back() != '/') r += '/';
  return p.compare(0, r.size(), r) == 0;
}

}  // namespace

namespace {

// Walks the components of a stored name without copying it.
class Components {
 public:
  Components(std::string_view raw, DoubleByte kind) : raw_(raw), kind_(kind) {}
  // Gives the next component, empty ones included: "a//b" yields "a", "" and "b", and "a/" ends
  // with an empty part. An empty name yields one empty part.
  bool Next(std::string_view& part) {
    if (pos_ > raw_.size()) return false;
    std::size_t i = pos_;
    for (; i < raw_.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(raw_[i]);
      // In Shift-JIS the bytes 0x83 0x5C are one katakana; without this step the 0x5C would be
      // taken for a backslash and split the name. A lead byte at the very end has no partner and
      // counts as an ordinary byte.
      if (IsLeadByte(c, kind_) && i + 1 < raw_.size()) {
        ++i;
      } else if (c == '\\' || c == '/') {
        break;
      }
    }
    part = raw_.substr(pos_, i - pos_);
    // Goes past the separator; after the last part this is size + 1, which ends the walk on the
    // next call.
    pos_ = i + 1;
    return true;
  }

 private:
  std::string_view raw_;
  DoubleByte kind_;
  std::size_t pos_ = 0;
};

bool Skipped(std::string_view part) { return part.empty() || part == "."; }

// Returns why a name is refused, or null when it is acceptable. An empty name is not refused here;
// Find treats it separately. The ".." test is made on whole components, so "a..b" passes.
const char* RefusalOf(std::string_view rawName, DoubleByte kind) {
  if (rawName.empty()) return nullptr;
  if (rawName.find('\0') != std::string_view::npos) return "a NUL byte in the name";
  if (rawName[0] == '\\' || rawName[0] == '/') return "an absolute path";
  if (HasDriveLetter(rawName)) return "a drive letter";
  Components parts(rawName, kind);
  for (std::string_view part; parts.Next(part);) {
    if (part == "..") return "a '..' component";
    if (part.find(':') != std::string_view::npos) return "a ':' in the name";
  }
  return nullptr;
}

}  // namespace

// Keeps empty and "." components as they are; only Find skips them.
std::vector<std::string> SplitStoredPath(std::string_view raw, std::string_view codePage) {
  std::vector<std::string> parts;
  Components components(raw, DoubleByteKind(codePage));
  for (std::string_view part; components.Next(part);) parts.emplace_back(part);
  return parts;
}

std::string FoldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {  // the common case, without decoding
      out += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
      ++pos;
      continue;
    }
    AppendUtf8(out, FoldChar(NextUtf8(utf8, pos)));
  }
  return out;
}

// The DOS page that goes with a Windows page, such as CP850 for CP1252. A page not listed comes
// back as itself in upper case, which OtherSpellingKeys takes to mean that there is no separate
// DOS page.
std::string OemCodePageOf(std::string_view codePage) {
  static const std::pair<const char*, const char*> kOem[] = {
      {"CP1252", "CP850"}, {"CP1250", "CP852"}, {"CP1251", "CP866"}, {"CP1253", "CP737"},
      {"CP1254", "CP857"}, {"CP1257", "CP775"}, {"CP874", "CP874"},
  };
  std::string cp = AsciiUpper(codePage);
  for (const auto& [ansi, oem] : kOem)
    if (cp == ansi) return oem;
  return cp;
}

GameFileSystem::GameFileSystem(fs::path root, std::string codePage, std::vector<std::string> otherPages)
    : codec_(std::move(codePage)) {
  // The main page is tried first anyway, so repeating it here would only add useless lookups.
  for (std::string& page : otherPages)
    if (AsciiUpper(page) != AsciiUpper(codec_.CodePage())) otherCodecs_.emplace_back(std::move(page));
  doubleByte_ = static_cast<uint8_t>(DoubleByteKind(codec_.CodePage()));
  std::error_code ec;
  // Links in the root are resolved once, so that Find can compare the canonical target of a link
  // with it. If that fails, the path stays as given and exists_ makes lookups return early.
  root_ = fs::canonical(root, ec);
  exists_ = !ec && fs::is_directory(root_, ec) && !ec;
  if (!exists_) root_ = std::move(root);
}

GameFileSystem::~GameFileSystem() = default;

void GameFileSystem::Forget() { rootListing_.reset(); }

// Before the first lookup there is no listing to compare, and the answer is false.
bool GameFileSystem::Refresh() { return rootListing_ && RefreshListing(rootListing_, root_.native()); }

GameFileSystem::FolderStamp GameFileSystem::StampOf(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return {};
  FolderStamp stamp;
  stamp.modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.inode = uint64_t(info.st_ino);
  // File times advance in coarse ticks (whole seconds on some file systems): a folder changed
  // within a tick of now may change again without its time moving.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // A time on a whole second suggests coarse file times and gets 2 s, others 50 ms. A folder
  // changed at 1000 s is still unsettled at 1001.5 s, since 1000 > 999.5, and settled at 1002.5 s.
  const int64_t tick = stamp.modified % 1000000000 == 0 ? 2000000000 : 50000000;
  stamp.unsettled = stamp.modified > int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - tick;
  return stamp;
}

// Brings a listing and the listed folders below it up to date, and returns whether any of them was
// read again. Replacing a listing destroys its old entries, so no Entry pointer may be kept across
// this call.
bool GameFileSystem::RefreshListing(std::unique_ptr<Listing>& listing, const std::string& folder) {
  bool changed = false;
  if (!StampOf(folder).Same(listing->stamp)) {
    // Listed again; the subfolders still there keep their listings, checked in turn below (a
    // save in the game folder must not cost every kind folder's listing).
    std::unique_ptr<Listing> fresh = Scan(folder);
    for (Entry& old : listing->entries) {
      if (!old.listing) continue;
      // The binary search relies on Scan having sorted the entries by name.
      auto same = std::lower_bound(fresh->entries.begin(), fresh->entries.end(), old.name,
                                   [](const Entry& e, const std::string& name) { return e.name < name; });
      // The kind must match too: a folder replaced by a file or a link of the same name must not
      // inherit the old contents.
      if (same != fresh->entries.end() && same->name == old.name && same->kind == old.kind)
        same->listing = std::move(old.listing);
    }
    listing = std::move(fresh);
    changed = true;
  }
  for (Entry& entry : listing->entries)
    if (entry.listing) changed = RefreshListing(entry.listing, folder + "/" + entry.name) || changed;
  return changed;
}

const char* GameFileSystem::Refusal(std::string_view rawName) const {
  return RefusalOf(rawName, static_cast<DoubleByte>(doubleByte_));
}

LookupResult GameFileSystem::FindFile(std::string_view rawName) const { return Find(rawName, false); }
LookupResult GameFileSystem::FindFolder(std::string_view rawName) const { return Find(rawName, true); }

std::unique_ptr<GameFileSystem::Listing> GameFileSystem::Scan(const std::string& folder) const {
  auto listing = std::make_unique<Listing>();
  // Stamped before it is read, so that a file added meanwhile changes the stamp after it.
  listing->stamp = StampOf(folder);
  std::error_code ec;
  // An error ends the loop, so a folder that cannot be opened gives an empty listing rather than
  // an exception.
  for (fs::directory_iterator dir(folder, ec), end; !ec && dir != end; dir.increment(ec)) {
    std::string name = dir->path().filename().native();
    // The listing's own file types, without a stat per entry.
    std::error_code typeError;
    // The link test comes first because is_directory and is_regular_file follow links and would
    // hide them. Find works out a link's target when it is needed.
    Kind kind = dir->is_symlink(typeError)        ? Kind::SymLink
                : dir->is_directory(typeError)    ? Kind::Folder
                : dir->is_regular_file(typeError) ? Kind::File
                                                  : Kind::Other;
    listing->entries.push_back(Entry{std::move(name), kind, nullptr});
  }
  // Sorted, so that of two names differing only in case the same one wins on every run.
  std::sort(listing->entries.begin(), listing->entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  listing->folded.reserve(listing->entries.size());
  for (std::size_t i = 0; i < listing->entries.size(); ++i) {
    const std::string& name = listing->entries[i].name;
    // emplace keeps the first entry. With "Map.png" and "map.png", the capital sorts first and
    // holds the key, and the second only marks it as shared.
    auto [slot, added] = listing->folded.emplace(FoldedKey(name, true), FoldedName{i, false});
    if (!added) slot->second.shared = true;
  }
  return listing;
}

// The key under which a name is listed and looked up. Names asked for are decoded from the code
// page even if they happen to be valid UTF-8; names on disk are tried as UTF-8 first.
std::string GameFileSystem::FoldedKey(std::string_view name, bool onDisk) const {
  bool ascii =
      std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Names on disk not in UTF-8 were copied from Windows as raw code-page bytes.
  if (ascii || (onDisk && IsValidUtf8(name))) return FoldCase(name);
  bool clean = true;
  std::string decoded = codec_.ToUtf8(name, &clean);
  if (clean) return FoldCase(decoded);
  // Bytes that do not decode match only themselves, never another name's replacement marks.
  std::string key(1, '\x01');
  key.append(name);
  return key;
}

// Further keys to try when the main one finds nothing, in order of preference: the DOS page's
// bytes, the same bytes read as the US page, then the other code pages.
std::vector<std::string> GameFileSystem::OtherSpellingKeys(std::string_view raw) const {
  std::vector<std::string> keys;
  bool clean = true;
  std::string decoded = codec_.ToUtf8(raw, &clean);
  // The locale's DOS page: archives made on Windows store names in it. Unpacked without
  // conversion the bytes stay; unpacked by tools that assume the US page they become its letters.
  std::vector<std::string> dosBytes;
  const std::string oem = OemCodePageOf(codec_.CodePage());
  std::string encoded;
  if (clean && oem != AsciiUpper(codec_.CodePage()) && TextCodec(oem).FromUtf8(decoded, encoded)) {
    // Uses the on-disk rule because Scan would have made the key of such raw bytes in just this
    // way.
    keys.push_back(FoldedKey(encoded, true));
    dosBytes.push_back(encoded);
  }
  dosBytes.emplace_back(raw);
  const TextCodec us("CP437");
  for (const std::string& bytes : dosBytes) keys.push_back(FoldCase(us.ToUtf8(bytes)));
  for (const TextCodec& other : otherCodecs_) {
    bool ok = true;
    std::string name = other.ToUtf8(raw, &ok);
    if (ok) keys.push_back(FoldCase(name));
  }
  return keys;
}

// Finds the entry for one component, or null. Other spellings are tried only for names with
// non-ASCII bytes, and only after the main key has failed, so they cannot displace a direct match.
const GameFileSystem::Entry* GameFileSystem::Match(const Listing& listing, std::string_view raw) const {
  auto it = listing.folded.find(std::string_view(FoldedKey(raw, false)));
  if (it == listing.folded.end()) {
    bool ascii =
        std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return nullptr;
    for (const std::string& key : OtherSpellingKeys(raw))
      if (auto other = listing.folded.find(std::string_view(key)); other != listing.folded.end())
        return &listing.entries[other->second.entry];
    return nullptr;
  }
  if (it->second.shared) {
    // Several names differ only in case here (possible on Linux): the one spelt as asked wins.
    std::string decoded = codec_.ToUtf8(raw);
    // If neither spelling matches exactly, the first in sorted order is returned below.
    for (const Entry& entry : listing.entries)
      if (entry.name == raw || entry.name == decoded) return &entry;
  }
  return &listing.entries[it->second.entry];
}

LookupResult GameFileSystem::Find(std::string_view rawName, bool wantFolder) const {
  LookupResult result;
  auto reject = [&](const char* why) {
    result.status = LookupStatus::Rejected;
    result.reason = why;
    return result;
  };
  if (rawName.empty() || !exists_) return result;
  if (const char* why = RefusalOf(rawName, static_cast<DoubleByte>(doubleByte_))) return reject(why);
  auto kind = static_cast<DoubleByte>(doubleByte_);
  std::size_t count = 0;
  Components check(rawName, kind);
  // Counted ahead so that the walk knows which component is the last: "pic\.\a.png" counts 2. The
  // limit below also keeps chain from overflowing.
  for (std::string_view part; check.Next(part);) count += !Skipped(part);
  // No game nests folders this deep; a longer chain is simply not found.
  constexpr std::size_t kMaxDepth = 32;
  if (count == 0 || count > kMaxDepth) return result;

  if (!rootListing_) rootListing_ = Scan(root_.native());
  Listing* listing = rootListing_.get();
  // The entries walked so far. The pointers stay valid because the walk adds listings to entries
  // but does not add or remove entries.
  Entry* chain[kMaxDepth];
  std::size_t depth = 0;
  // Built from the names as spelt on disk, not as asked for, so the path can be opened on a
  // case-sensitive system.
  auto pathSoFar = [&] {
    std::string path = root_.native();
    for (std::size_t k = 0; k < depth; ++k) path.append("/").append(chain[k]->name);
    return path;
  };
  bool throughLink = false;
  Components walk(rawName, kind);
  for (std::string_view part; walk.Next(part);) {
    if (Skipped(part)) continue;
    const Entry* found = Match(*listing, part);
    if (!found) return result;
    // The cast lets this lookup store a subfolder's listing in the entry for later ones.
    Entry& entry = const_cast<Entry&>(*found);
    chain[depth++] = &entry;
    bool last = depth == count;
    Kind type = entry.kind;
    if (type == Kind::SymLink) {
      throughLink = true;
      std::error_code ec;
      // Follows the link. A link whose target is gone becomes Other and so is not found.
      fs::file_status target = fs::status(pathSoFar(), ec);
      type = ec                            ? Kind::Other
             : fs::is_directory(target)    ? Kind::Folder
             : fs::is_regular_file(target) ? Kind::File
                                           : Kind::Other;
    }
    // Only the last component of a file lookup must be a file; the ones before it, and the last of
    // a folder lookup, must be folders.
    bool wanted = last && !wantFolder ? type == Kind::File : type == Kind::Folder;
    if (!wanted) return result;
    if (!last) {
      if (!entry.listing) entry.listing = Scan(pathSoFar());
      listing = entry.listing.get();
    }
  }
  std::string path = pathSoFar();
  if (throughLink) {
    std::error_code ec;
    // Only paths that went through a link need resolving; the others were built from plain entries
    // below the root. The caller gets the resolved path, the same one that was compared with the
    // root.
    fs::path real = fs::canonical(path, ec);
    if (ec) return result;
    if (!IsInside(real, root_)) return reject("a symbolic link that leads outside the folder");
    result.status = LookupStatus::Found;
    result.path = real.native();
    return result;
  }
  result.status = LookupStatus::Found;
  result.path = std::move(path);
  return result;
}

}  // namespace veskan::platform

#include "platform/GameFileSystem.h"

#include <algorithm>
#include <system_error>

namespace veskan::platform {
namespace fs = std::filesystem;
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

enum class TDoubleByte { None, ShiftJis, Wide };

TDoubleByte DoubleByteKind(std::string_view codePage) {
  std::string cp = Upper(codePage);
  for (const char* name : {"932", "SJIS", "SHIFT"})
    if (cp.find(name) != std::string::npos) return TDoubleByte::ShiftJis;
  for (const char* name : {"936", "950", "949", "GBK", "GB2312", "GB18030", "BIG5", "BIG-5", "UHC", "EUC"})
    if (cp.find(name) != std::string::npos) return TDoubleByte::Wide;
  return TDoubleByte::None;
}

bool IsLeadByte(unsigned char c, TDoubleByte kind) {
  switch (kind) {
    case TDoubleByte::ShiftJis: return IsSjisLeadByte(c);
    case TDoubleByte::Wide: return c >= 0x81 && c <= 0xFE;
    case TDoubleByte::None: return false;
  }
  return false;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    if (len == 2 && c < 0xC2) return false;  // overlong
    i += len;
  }
  return true;
}

char32_t FoldChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper and lower case on even and odd code points, except in its
    // stretch 0x139..0x148 and 0x179..0x17E, where the upper case is odd.
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper) return (c & 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;  // Y with diaeresis, whose lower case is in Latin-1
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  // Characters that code-page converters map differently from the same Shift-JIS bytes.
  switch (c) {
    case 0x301C: return 0xFF5E;  // wave dash
    case 0x2016: return 0x2225;  // double vertical line
    case 0x2212: return 0xFF0D;  // minus sign
    case 0x00A2: return 0xFFE0;
    case 0x00A3: return 0xFFE1;
    case 0x00AC: return 0xFFE2;
    default: return c;
  }
}

bool HasDriveLetter(std::string_view raw) {
  return raw.size() >= 2 && raw[1] == ':' && ((raw[0] >= 'A' && raw[0] <= 'Z') || (raw[0] >= 'a' && raw[0] <= 'z'));
}

bool IsInside(const fs::path& path, const fs::path& root) {
  std::string p = path.string(), r = root.string();
  if (p == r) return true;
  if (!r.empty() && r.back() != '/') r += '/';
  return p.compare(0, r.size(), r) == 0;
}

}  // namespace

std::vector<std::string> SplitStoredPath(std::string_view raw, std::string_view codePage) {
  TDoubleByte kind = DoubleByteKind(codePage);
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    if (IsLeadByte(c, kind) && i + 1 < raw.size()) {
      parts.back() += raw.substr(i, 2);
      ++i;
    } else if (c == '\\' || c == '/') {
      parts.emplace_back();
    } else {
      parts.back() += char(c);
    }
  }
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

TGameFileSystem::TGameFileSystem(fs::path root, std::string codePage) : codec_(std::move(codePage)) {
  std::error_code ec;
  root_ = fs::canonical(root, ec);
  exists_ = !ec && fs::is_directory(root_, ec) && !ec;
  if (!exists_) root_ = std::move(root);
}

TGameFileSystem::~TGameFileSystem() = default;

void TGameFileSystem::Forget() { listings_.clear(); }

TLookupResult TGameFileSystem::FindFile(std::string_view rawName) const { return Find(rawName, false); }
TLookupResult TGameFileSystem::FindFolder(std::string_view rawName) const { return Find(rawName, true); }

const TGameFileSystem::TListing& TGameFileSystem::Listing(const fs::path& folder) const {
  auto it = listings_.find(folder.native());
  if (it != listings_.end()) return *it->second;
  auto listing = std::make_unique<TListing>();
  std::error_code ec;
  for (fs::directory_iterator dir(folder, ec), end; !ec && dir != end; dir.increment(ec)) {
    std::string name = dir->path().filename().native();
    std::error_code typeError;
    fs::file_status status = dir->symlink_status(typeError);
    TKind kind = fs::is_symlink(status)     ? TKind::SymLink
                 : fs::is_directory(status) ? TKind::Folder
                 : fs::is_regular_file(status) ? TKind::File
                                               : TKind::Other;
    TEntry entry{name, kind};
    // Names not in UTF-8 were copied from Windows as raw code-page bytes.
    std::string key = FoldCase(IsValidUtf8(name) ? name : codec_.ToUtf8(name));
    auto [slot, inserted] = listing->folded.emplace(key, entry);
    if (!inserted && name < slot->second.name) slot->second = entry;  // same answer on every run
    listing->exact.emplace(name, std::move(entry));
  }
  return *listings_.emplace(folder.native(), std::move(listing)).first->second;
}

const TGameFileSystem::TEntry* TGameFileSystem::Match(const TListing& listing, const std::string& raw) const {
  if (auto it = listing.exact.find(raw); it != listing.exact.end()) return &it->second;
  std::string decoded = codec_.ToUtf8(raw);
  if (auto it = listing.exact.find(decoded); it != listing.exact.end()) return &it->second;
  if (auto it = listing.folded.find(FoldCase(decoded)); it != listing.folded.end()) return &it->second;
  return nullptr;
}

TLookupResult TGameFileSystem::Find(std::string_view rawName, bool wantFolder) const {
  TLookupResult result;
  auto reject = [&](const char* why) {
    result.status = TLookupStatus::Rejected;
    result.reason = why;
    return result;
  };
  if (rawName.empty() || !exists_) return result;
  if (rawName.find('\0') != std::string_view::npos) return reject("a NUL byte in the name");
  if (rawName[0] == '\\' || rawName[0] == '/') return reject("an absolute path");
  if (HasDriveLetter(rawName)) return reject("a drive letter");

  std::vector<std::string> parts;
  for (std::string& part : SplitStoredPath(rawName, codec_.CodePage())) {
    if (part == "..") return reject("a '..' component");
    if (part.find(':') != std::string::npos) return reject("a ':' in the name");
    if (part.empty() || part == ".") continue;
    parts.push_back(std::move(part));
  }
  if (parts.empty()) return result;

  fs::path path = root_;
  bool throughLink = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TEntry* entry = Match(Listing(path), parts[i]);
    if (!entry) return result;
    path /= entry->name;
    bool last = i + 1 == parts.size();
    TKind kind = entry->kind;
    if (kind == TKind::SymLink) {
      throughLink = true;
      std::error_code ec;
      fs::file_status target = fs::status(path, ec);
      kind = ec ? TKind::Other
                : fs::is_directory(target) ? TKind::Folder
                : fs::is_regular_file(target) ? TKind::File
                                              : TKind::Other;
    }
    bool wanted = last && !wantFolder ? kind == TKind::File : kind == TKind::Folder;
    if (!wanted) return result;
  }
  if (throughLink) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (ec) return result;
    if (!IsInside(real, root_)) return reject("a symbolic link that leads outside the folder");
    path = real;
  }
  result.status = TLookupStatus::Found;
  result.path = std::move(path);
  return result;
}

}  // namespace veskan::platform

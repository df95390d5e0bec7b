#pragma once
// A PO file (the translators' text format) in memory: its header and its entries, read and
// written through the gettext PO library so that every tool's files read alike.
#include <cstdint>
#include <string>
#include <vector>

namespace veskan {

// Far above a translation of the largest game (its database's texts are a few MB).
inline constexpr uint64_t kPoFileLimit = 64 * 1024 * 1024;

struct PoEntry {
  std::string Context;              // empty when the entry has none
  std::string Original;             // UTF-8
  std::string Translation;          // UTF-8; empty when untranslated
  std::vector<std::string> Places;  // where the words are used, shown to translators
  bool Fuzzy = false;
  bool Obsolete = false;

  bool Translated() const { return !Translation.empty() && !Fuzzy && !Obsolete; }
};

class PoFile {
 public:
  // Header fields in the order written ("Language", "Content-Type", ...).
  std::vector<std::pair<std::string, std::string>> Header;
  std::vector<PoEntry> Entries;

  // A ReadError naming the file and line for a missing or malformed file.
  static PoFile Read(const std::string& path);
  void Write(const std::string& path) const;

  std::string HeaderField(const std::string& name) const;
  void SetHeaderField(const std::string& name, const std::string& value);
  // A header a new template starts with: UTF-8, no language yet.
  static PoFile Template();

 private:
  // Texts in another charset than UTF-8, as the header names it, are converted on reading.
  void ToUtf8(const std::string& path);
};

}  // namespace veskan

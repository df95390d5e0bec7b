#pragma once
// A translation folder: one PO file per data file, named after it ("VESKAN.ldb.po",
// "Map0001.lmu.po"), a display name, and resource folders used in place of the game's.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/PoFile.h"

namespace veskan {

class Translation {
 public:
  // Reads every PO file of `folder`; a ReadError names the file that is malformed.
  static Translation Load(const std::filesystem::path& folder);
  // The translation named `name` in the game's "Language" folder, found in any letter case;
  // a ReadError when there is none.
  static std::filesystem::path FindInGame(const std::filesystem::path& gameFolder, const std::string& name);
  // The names of the game's translations, sorted.
  static std::vector<std::string> ListInGame(const std::filesystem::path& gameFolder);
  // The display name of the translation in `folder` (as DisplayName) without reading all of it;
  // the folder's name when nothing better can be read.
  static std::string NameOf(const std::filesystem::path& folder);

  Translation() = default;
  // For tests and tools: the entries of one data file.
  void Add(const std::string& dataFile, const PoFile& po);

  const std::filesystem::path& Folder() const { return folder_; }
  // meta.ini's name, else the PO header's "Language", else the folder's name.
  const std::string& DisplayName() const { return displayName_; }
  const std::string& Author() const { return author_; }

  // The translated text (UTF-8) of `original` shown in `context` of `dataFile` ("Map0001.lmu",
  // any letter case), or null when the translation has none. An entry with the same context
  // wins; one with no context, or a context of another tool, applies by its original alone.
  const std::string* Find(std::string_view dataFile, std::string_view context,
                          const std::string& original) const;

  // Every translated text, for choosing a code page that can show them all.
  std::vector<const std::string*> AllTranslations() const;

 private:
  struct FileEntries {
    std::map<std::pair<std::string, std::string>, std::string> byContext;
    std::map<std::string, std::string> byOriginal;
  };
  static std::string Key(std::string_view dataFile);

  std::filesystem::path folder_;
  std::string displayName_;
  std::string author_;
  std::map<std::string, FileEntries> files_;
};

}  // namespace veskan

#pragma once
// Translation templates: the game's strings as PO entries with empty translations, one file per
// data file; merging a new template into a translation; and the checks a translator runs.
#include <string>
#include <vector>

#include "data/PoFile.h"

namespace veskan {

class Database;
class MapTree;
class MapRecord;
class TextCodec;

class TranslationTemplate {
 public:
  static PoFile FromDatabase(Database& database, const TextCodec& codec);
  static PoFile FromMapTree(MapTree& tree, const TextCodec& codec);
  // `file` names the map in places ("Map0003").
  static PoFile FromMap(MapRecord& map, const std::string& file, const TextCodec& codec);

  // `translation` brought up to `fresh`: entries found in both keep their translation; an entry
  // whose original changed at the same place keeps it as fuzzy; entries no longer in the game
  // are kept as obsolete when translated. The translation's header is kept.
  static PoFile Merge(const PoFile& translation, const PoFile& fresh);

  // The control codes of a text ("\C[2]", "\N[1]", "\$", ...), in order, letters upper-cased.
  static std::vector<std::string> ControlCodes(const std::string& text);
  // True when the translation uses the same control codes as its original, in any order.
  static bool SameControlCodes(const std::string& original, const std::string& translation);
};

}  // namespace veskan

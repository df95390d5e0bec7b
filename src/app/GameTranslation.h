#pragma once
// The translation a game is played in: --translation DIR, else --language NAME, else the
// language remembered for the game, each a folder of PO files; none means the game's own text.
#include <memory>
#include <string>

#include "data/Translation.h"
#include "data/TranslationApplier.h"

namespace veskan {

struct PlayerOptions;
class Database;
class MapTree;
class MapRecord;

class GameTranslation {
 public:
  // Null when no translation is chosen. A missing or malformed folder named on the command
  // line is an error; a remembered one that is gone is a warning, and the game plays untranslated.
  static std::unique_ptr<GameTranslation> Choose(const PlayerOptions& options, const std::string& remembered,
                                                 const std::string& gameFolder);

  explicit GameTranslation(Translation translation) : translation_(std::move(translation)) {}

  // Translates the data read so far and every map `map` reads from now on; returns the code
  // page the game's text is then in.
  std::string Apply(Database& database, MapTree& tree, MapRecord& map, const std::string& gamePage);

  const Translation& Get() const { return translation_; }

 private:
  Translation translation_;
  std::unique_ptr<TranslationApplier> applier_;
};

}  // namespace veskan

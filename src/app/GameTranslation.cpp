/*
 * Picks the translation for a run, then puts it over the game's data. Choose settles which folder
 * is loaded, or gives null for the game's own text; Apply then rewrites the database and map tree
 * at once and leaves a filter on the map record for maps read later.
 */
#include "app/GameTranslation.h"

#include <exception>

#include "app/CommandLine.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {

std::unique_ptr<GameTranslation> GameTranslation::Choose(const PlayerOptions& options,
                                                         const std::string& remembered,
                                                         const std::string& gameFolder) {
  if (!options.TranslationDir.empty())
    return std::make_unique<GameTranslation>(Translation::Load(options.TranslationDir));
  if (!options.Language.empty())
    return std::make_unique<GameTranslation>(
        Translation::Load(Translation::FindInGame(gameFolder, options.Language)));
  // Only this remembered choice is guarded: a load that throws here becomes a warning and null,
  // while the two command-line branches above let the exception reach the caller.
  if (remembered.empty()) return nullptr;
  try {
    return std::make_unique<GameTranslation>(
        Translation::Load(Translation::FindInGame(gameFolder, remembered)));
  } catch (const std::exception& e) {
    Log::Warn(std::string(e.what()) + "; the game plays in its own language");
    return nullptr;
  }
}

std::string GameTranslation::Apply(Database& database, MapTree& tree, MapRecord& map,
                                   const std::string& gamePage) {
  applier_ = std::make_unique<TranslationApplier>(translation_, gamePage);
  applier_->ApplyToDatabase(database);
  applier_->ApplyToMapTree(tree);
  // The map gets a bare pointer to an object owned here, so this GameTranslation must outlive the
  // map's reads.
  map.TextFilter = applier_.get();
  Log::Info("translation " + translation_.DisplayName() + " from " + translation_.Folder().string() +
            ", text in " + applier_->TextPage());
  return applier_->TextPage();
}

}  // namespace veskan

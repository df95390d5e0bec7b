#pragma once
// Puts a translation into the game's text as its data files are read. Game text is kept in one
// code page; the translated texts are encoded into it, and when the game's own page lacks some
// of their letters the whole game's text moves to a page that has them (the fallback faces
// draw them), the untranslated originals re-encoded along.
#include <string>
#include <string_view>

#include "base/TextCodec.h"
#include "data/MapTextFilter.h"
#include "data/Translation.h"

namespace veskan {

class Database;
class MapTree;

class TranslationApplier : public MapTextFilter {
 public:
  // `gamePage` is the code page the game's files are written in.
  TranslationApplier(const Translation& translation, const std::string& gamePage);

  // The code page of the game's text once translated.
  const std::string& TextPage() const { return target_.CodePage(); }
  // The game's page when it holds every translated letter, else the first common page that
  // does, else the game's page (letters it lacks then show as "?").
  static std::string ChoosePage(const Translation& translation, const std::string& gamePage);

  void ApplyToDatabase(Database& database) const;
  void ApplyToMapTree(MapTree& tree) const;
  void ApplyToMap(MapRecord& map, const std::string& path) const override;

  // Entries applied and originals kept so far, for the log.
  mutable int Translated = 0;
  mutable int Kept = 0;

 private:
  const Translation& translation_;
  TextCodec source_;
  TextCodec target_;
};

}  // namespace veskan

#pragma once
// Every string of a data file that the player shows, visited in file order with its kind of
// place and its exact place, so that one walk serves both extracting a translation template and
// applying a translation. A message's lines are visited as one text joined by '\n': a visitor
// that changes it may give more or fewer lines, and the message then takes as many windows of
// four lines as it needs.
#include <string>
#include <string_view>

namespace veskan {

class Database;
class MapTree;
class MapRecord;
class EventCommandList;
class TextCodec;

class GameTextVisitor {
 public:
  virtual ~GameTextVisitor() = default;
  // `raw` is in the game's code page and may be replaced.
  virtual void Visit(std::string_view context, const std::string& place, std::string& raw) = 0;
};

class GameText {
 public:
  static constexpr int kWindowLines = 4;

  // `codec` decodes the record names that appear in places; without `places` the visitor is
  // given empty ones, which spares their making where nobody reads them.
  GameText(const TextCodec& codec, GameTextVisitor& visitor, bool places = true)
      : codec_(codec), visitor_(visitor), places_(places) {}

  void WalkDatabase(Database& database);
  void WalkMapTree(MapTree& tree);
  // `file` names the map in places ("Map0003").
  void WalkMap(MapRecord& map, std::string_view file);

 private:
  // `where` is the place of the list with "line " to be appended by its line number.
  template <typename PlaceOf>
  void WalkCommands(EventCommandList& list, PlaceOf placeOf);
  void Field(std::string_view context, const std::string& place, std::string& raw);
  std::string Name(const std::string& raw) const;

  const TextCodec& codec_;
  GameTextVisitor& visitor_;
  bool places_;
};

}  // namespace veskan

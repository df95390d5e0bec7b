// The order the field draws its characters in: layer, then screen row, the party after others
// on its row, then screen column; ties keep the order they were listed in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Random.h"
#include "data/MapRecord.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Panorama.h"
#include "map/FieldCharacters.h"
#include "map/GameMap.h"

namespace veskan {
namespace {

// A character with nothing but the values the sort can ask for. MapX and MapY answer 0 for every
// one, so an order taken from map positions instead of screen positions would fail the cases.
struct Placed : MapCharacter {
  Placed(char name, int layer, int x, int y, bool party = false)
      : name(name), layer(layer), x(x), y(y), party(party) {}
  void Update() override {}
  void Draw(ScreenBoard&) override {}
  int32_t MapX() const override { return 0; }
  int32_t MapY() const override { return 0; }
  int Layer() const override { return layer; }
  int ScreenX() const override { return x; }
  int ScreenY() const override { return y; }
  bool IsParty() const override { return party; }
  char name;
  int layer, x, y;
  bool party;
};

TEST(DrawOrder, LayerThenRowThenPartyThenColumnWithTiesInListOrder) {
  MapRecord unit;
  unit.Resize(20, 15);
  ChipSetGraphic chipSet;
  Panorama panorama;
  GameMap map(unit, chipSet, panorama);
  Random random(1);
  FieldCharacters characters(map, random);
  struct Case {
    const char* name;
    std::vector<Placed> list;
    std::string drawn;
  } cases[] = {
      {"rows", {{'a', 1, 0, 30}, {'b', 1, 0, 10}, {'c', 1, 0, 20}}, "bca"},
      {"layer before row", {{'a', 2, 0, 0}, {'b', 0, 0, 90}, {'c', 1, 0, 50}}, "bca"},
      {"party last on its row", {{'p', 1, 0, 10, true}, {'a', 1, 50, 10}, {'b', 1, -5, 10}}, "bap"},
      {"columns", {{'a', 1, 30, 10}, {'b', 1, -30, 10}, {'c', 1, 0, 10}}, "bca"},
      {"ties keep their order", {{'a', 1, 5, 5}, {'b', 1, 5, 5}, {'c', 1, 5, 5}, {'d', 1, 5, 4}}, "dabc"},
      {"far off the screen", {{'a', 1, 0, 2147483647}, {'b', 1, 0, -2147483647 - 1}, {'c', 1, 0, 0}}, "bca"},
  };
  // The last case uses both ends of the int range: comparing rows by subtraction would overflow
  // there, and b at the minimum must still come before c at 0.
  for (Case& c : cases) {
    std::vector<MapCharacter*> list;
    // The pointers go into c.list, which must not grow while they are in use.
    for (Placed& p : c.list) list.push_back(&p);
    // In the party case all three share layer 1 and row 10: b at column -5 comes before a at 50,
    // and p goes last although its column 0 lies between them, giving "bap".
    characters.SortForDrawing(list);
    std::string drawn;
    for (MapCharacter* m : list) drawn += static_cast<Placed*>(m)->name;
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
}

}  // namespace
}  // namespace veskan

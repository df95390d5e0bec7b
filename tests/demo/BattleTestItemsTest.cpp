// The battle test gives the party 99 of every item it can use in battle, and nothing else: a
// table of item kinds added to the demo, checked in the running battle test's party.
#include <gtest/gtest.h>

#include <string>

#include "DemoVariant.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// Two switch skills, usable in battle or not, and an ordinary one aimed at an enemy.
constexpr const char* kSkills = R"(
  item 5 {
    name = "Lever"
    type = [3]
    usable_in_battle = true
  }
  item 6 {
    name = "Field Lever"
    type = [3]
  }
  item 7 {
    name = "Spark"
    scope = [0]
    base_effect = 10
    affects_hp = true
  }
)";

struct Kind {
  int id;
  const char* what;
  const char* fields;
  bool given;
};

const Kind kKinds[] = {
    {11, "medicine for the field only", "type = [6]\n hp_points = 10\n map_only = true", false},
    {12, "a weapon that invokes a skill", "type = [1]\n skill = 7\n invokes_skill = true", true},
    {13, "armour that invokes a skill", "type = [3]\n skill = 1\n invokes_skill = true", true},
    {14, "a plain weapon", "type = [1]\n skill = 7", false},
    {15, "a switch item for battle", "type = [10]\n switch_in_battle = true", true},
    {16, "a switch item for the field", "type = [10]", false},
    {17, "a skill item with an ordinary skill", "type = [9]\n skill = 7", true},
    {18, "a skill item with a switch skill for battle", "type = [9]\n skill = 5", true},
    {19, "a skill item with a switch skill for the field", "type = [9]\n skill = 6", false},
    {20, "a skill book", "type = [7]\n skill = 1", false},
    {21, "a skill item whose skill is gone", "type = [9]\n skill = 99", false},
};

// The count of item `id` in the dump's party items, 0 when the party has none.
int ItemCount(const std::string& state, int id) {
  const size_t begin = state.find("\"items\":{");
  if (begin == std::string::npos) return -1;
  const std::string items = state.substr(begin, state.find('}', begin) - begin);
  const std::string key = "\"" + std::to_string(id) + "\":";
  const size_t at = items.find(key);
  return at == std::string::npos ? 0 : std::atoi(items.c_str() + at + key.size());
}

TEST(BattleTestItems, EveryItemUsableInBattleAndNoOther) {
  const fs::path game = test::EditedDemo("battle-test-items", [](std::string& text) {
    std::string items;
    for (const Kind& k : kKinds)
      items += "  item " + std::to_string(k.id) + " {\n name = \"Kind" + std::to_string(k.id) + "\"\n " +
               k.fields + "\n  }\n";
    test::ReplaceOnce(text, "\n}\n\nmonsters = {", "\n" + items + "}\n\nmonsters = {");
    test::ReplaceOnce(text, "\n}\n\nitems = {", std::string(kSkills) + "}\n\nitems = {");
  });
  const std::string state = test::PlayedState(game, "--battle 1 --seed 1 --frames 30", "");
  fs::remove_all(game);
  ASSERT_NE(state.find("\"battle\":{\"troop\":1"), std::string::npos) << state;
  // The demo's own: the potion and ether, the keepsake, and the feather whose skill teleports.
  EXPECT_EQ(ItemCount(state, 1), 99) << "medicine";
  EXPECT_EQ(ItemCount(state, 3), 0) << "a common item";
  EXPECT_EQ(ItemCount(state, 10), 0) << "a skill item whose skill teleports";
  for (const Kind& k : kKinds) EXPECT_EQ(ItemCount(state, k.id), k.given ? 99 : 0) << k.what;
}

}  // namespace
}  // namespace veskan

// Random encounters: the step multipliers, the battle chosen, and fixed seeds giving the same
// battles at the same steps.
#include <gtest/gtest.h>

#include "CharsFixture.h"
#include "map/Encounter.h"

namespace veskan::test {
namespace {

// With 30 steps the thresholds lie at 20, 40, 60, 100, 140, 160 and 180 times the step count; each
// is tested with the last value below it and the first at it. Results are sixteenths, so 1 means a
// sixteenth of the base chance and 256 sixteen times it.
TEST(Encounter, MultiplierByProgress) {
  const struct {
    int64_t progress;
    int32_t sixteenths;
  } cases[] = {{0, 1},      {599, 1},    {600, 2},    {1199, 2},     {1200, 4},  {1799, 4},
               {1800, 8},   {2999, 8},   {3000, 32},  {4199, 32},    {4200, 64}, {4799, 64},
               {4800, 128}, {5399, 128}, {5400, 256}, {1 << 30, 256}};
  for (const auto& c : cases) EXPECT_EQ(EncounterMultiplier16(c.progress, 30), c.sixteenths) << c.progress;
}

TEST(Encounter, ChanceStartsAtOneIn480AndReachesSixteenThirtieths) {
  // Thresholds against the draw of 0..65535: 65536 / 480 and 65536 * 16 / 30.
  // A generator whose next draw is exactly `draw`: the state that makes the high word of
  // state * 65536 equal to it.
  auto dueFor = [](int64_t progress, int32_t draw) {
    Random random(((static_cast<uint32_t>(draw) << 16) - 1u) * 0xd94fa8cdu);
    // The check draws from a copy, so that `random` itself still has the wanted draw ahead of it.
    Random check = random;
    EXPECT_EQ(check.Next(65536), draw);
    return EncounterDue(100, progress, 30, random);
  };
  // 65536 / 480 is 136.5 and 65536 * 16 / 30 is 34952.5, so 136 and 34952 are the last draws that
  // bring a battle.
  EXPECT_TRUE(dueFor(100, 136));
  EXPECT_FALSE(dueFor(100, 137));
  EXPECT_TRUE(dueFor(5400, 34952));
  EXPECT_FALSE(dueFor(5400, 34953));
}

TEST(Encounter, NoStepsMeansNoDraw) {
  Random random(7);
  EXPECT_FALSE(EncounterDue(100, 1000000, 0, random));
  EXPECT_FALSE(EncounterDue(100, 1000000, -5, random));
}

struct EncounterWorld : CharsWorld {
  // Map 1 meets troop 3; area 2, a child of it starting at row 10, meets troop 4. The party starts
  // at row 2, outside the area.
  EncounterWorld() : CharsWorld(30, 30) {
    MapInfo& map = Tree.FindOrCreate(1);
    map.EncounterSteps = 10;
    map.Encounters.FindOrCreate(1).TroopId = 3;
    MapInfo& area = Tree.FindOrCreate(2);
    area.EntryKind = MapInfo::kKindArea;
    area.ParentId = 1;
    area.AreaRect = {0, 10, 30, 20};
    area.Encounters.FindOrCreate(1).TroopId = 4;
    // A troop must have a database record to be chosen.
    for (int32_t id : {3, 4}) Db.Troops.FindOrCreate(id);
    Party().MoveTo(1, 15, 2);
  }
  // Walks down and up the map until `steps` steps were taken; the steps at which a battle came.
  std::vector<std::pair<int, int32_t>> Walk(int steps) {
    std::vector<std::pair<int, int32_t>> battles;
    int taken = 0;
    bool down = true;
    while (taken < steps) {
      // Turning at rows 28 and 1 keeps the party off the map's edges and takes it through the area
      // and out again.
      if (Party().Y >= 28) down = false;
      if (Party().Y <= 1) down = true;
      Hold(down ? 2 : 8);
      Frame();
      // Remaining has this value only after the first frame of a step, so a step that lasts
      // several frames is counted once.
      if (Party().Remaining == 256 - Character::MoveStepTable(Party().Speed)) ++taken;
      if (Field->Battles.size() > battles.size()) battles.push_back({taken, Field->Battles.back().TroopId});
    }
    return battles;
  }
};

TEST(Encounter, FixedSeedGivesTheSameBattlesAtTheSameSteps) {
  EncounterWorld a, b;
  a.Random.Seed(99);
  b.Random.Seed(99);
  const auto first = a.Walk(400), second = b.Walk(400);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EncounterWorld c;
  c.Random.Seed(100);
  EXPECT_NE(c.Walk(400), first);
}

TEST(Encounter, AreaTroopsOnlyInsideTheArea) {
  EncounterWorld w;
  w.Random.Seed(5);
  w.Walk(1500);
  ASSERT_FALSE(w.Field->Battles.empty());
  bool sawArea = false, sawMap = false;
  for (const auto& b : w.Field->Battles) {
    sawArea |= b.TroopId == 4;
    sawMap |= b.TroopId == 3;
    EXPECT_EQ(b.Background, "Plains");
    EXPECT_EQ(b.TerrainId, 1);
    EXPECT_TRUE(b.EscapeAllowed);
    EXPECT_FALSE(b.DefeatSurvived);
  }
  EXPECT_TRUE(sawArea);
  EXPECT_TRUE(sawMap);
}

TEST(Encounter, TroopsThatDoNotMeetOnTheTerrainOrAreGoneAreNeverChosen) {
  EncounterWorld w;
  // Troop 3 is barred from terrain 1 and the area's entry now names troop 9, which has no record,
  // so neither row has a candidate left.
  w.Db.Troops.FindOrCreate(3).Terrain.Set(1, 0, 1);
  w.Tree.FindOrCreate(2).Encounters.FindOrCreate(1).TroopId = 9;
  Random random(1);
  for (int y : {2, 15}) EXPECT_FALSE(ChooseEncounterBattle(w.Tree, &w.Db, 1, 15, y, 1, "", 0, random)) << y;
}

TEST(Encounter, MapBackgroundOverridesTheTerrains) {
  EncounterWorld w;
  Random random(1);
  auto battle = ChooseEncounterBattle(w.Tree, &w.Db, 1, 15, 2, 1, "Castle", 0, random);
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Background, "Castle");
  // With the map's own background the battle names no terrain, where the walk above gave 1.
  EXPECT_EQ(battle->TerrainId, 0);
}

}  // namespace
}  // namespace veskan::test

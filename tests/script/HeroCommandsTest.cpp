#include <gtest/gtest.h>

#include <climits>

#include "StateFixture.h"
#include "base/Log.h"

namespace veskan::test {
namespace {

constexpr int kAllMembers = 0, kHeroId = 1, kHeroInVariable = 2;

std::vector<int32_t> Members(const Party& party) {
  std::vector<int32_t> ids;
  for (int slot = 0; slot < party.MemberCount(); ++slot) ids.push_back(party.MemberId(slot));
  return ids;
}

// The error of the commands under --strict, where a record the database lacks is fatal (in
// play it is a warning and the command takes its fallback).
std::string ErrorOf(StateFixture& f, std::vector<EventCommand> commands) {
  Log::SetStrict(true);
  std::string error;
  try {
    f.Run(std::move(commands));
  } catch (const std::exception& e) {
    error = e.what();
  }
  Log::SetStrict(false);
  return error;
}

TEST(PartyCommands, MembersAtTheLimit) {
  StateFixture f("members-limit", {1, 2, 3, 4});
  f.System().SetVariable(9, 5);
  f.Run({Cmd(10330, 0, {0, 0, 5}),    // a fifth member: refused
         Cmd(10330, 0, {0, 0, 3}),    // already a member
         Cmd(10330, 0, {1, 0, 2}),    // remove from the middle
         Cmd(10330, 0, {0, 1, 9}),    // now hero 5 fits (id from a variable)
         Cmd(10330, 0, {1, 0, 4}),    // remove
         Cmd(10330, 0, {1, 0, 4})});  // not a member any more: nothing
  EXPECT_EQ(Members(f.Party()), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(ErrorOf(f, {Cmd(10330, 0, {0, 0, 77})}), "Event script referenced a hero that does not exist.");
  EXPECT_EQ(Members(f.Party()), (std::vector<int32_t>{1, 3, 5}));
}

TEST(PartyCommands, NewLeaderGivesThePartyCharacterItsSprite) {
  StateFixture f("members-sprite", {1});
  f.Run({Cmd(10630, 0, {2, 6, 0}, "Knight"), Cmd(10330, 0, {0, 0, 2}), Cmd(10330, 0, {1, 0, 1})});
  EXPECT_EQ(f.world->Characters->Party->SpriteName, "Knight");
  EXPECT_EQ(f.world->Characters->Party->SpriteIndex, 6);
  f.Run({Cmd(10630, 0, {2, 1, 1}, "Mage")});
  EXPECT_EQ(f.world->Characters->Party->SpriteName, "Mage");
  EXPECT_EQ(f.world->Characters->Party->Transparency, 3);
}

TEST(HeroCommands, ExperienceAndLevelsLearnSkills) {
  StateFixture f("levels", {1, 2});
  Hero& hero = f.RuntimeHero(1);
  // Levels need 15, 35, 60, 90 experience; hero 1 learns skill 2 at level 3, skill 3 at 5.
  f.Run({Cmd(10410, 0, {kHeroId, 1, 0, 0, 35, 0})});
  EXPECT_EQ(hero.Level, 3);
  EXPECT_EQ(hero.Experience, 35);
  EXPECT_TRUE(hero.KnowsSkill(2));
  EXPECT_FALSE(hero.KnowsSkill(3));

  f.System().SetVariable(3, 2);
  f.Run({Cmd(10420, 0, {kHeroId, 1, 0, 1, 3, 0})});  // two levels, from variable 3
  EXPECT_EQ(hero.Level, 5);
  EXPECT_EQ(hero.Experience, hero.ExpForLevel(5));
  EXPECT_TRUE(hero.KnowsSkill(3));

  f.Run({Cmd(10420, 0, {kHeroId, 1, 1, 0, 3, 0})});
  EXPECT_EQ(hero.Level, 2);
  EXPECT_TRUE(hero.KnowsSkill(3));  // skills stay when levels go

  // Every member, with an amount far past the limit.
  f.Run({Cmd(10410, 0, {kAllMembers, 0, 0, 0, INT32_MAX, 0})});
  EXPECT_EQ(hero.Experience, 9999999);
  EXPECT_EQ(hero.Level, 50);
  EXPECT_EQ(f.RuntimeHero(2).Experience, 9999999);
  EXPECT_EQ(f.RuntimeHero(3).Experience, 0);  // not a member

  f.Run({Cmd(10410, 0, {kHeroId, 1, 1, 0, INT32_MAX, 0})});
  EXPECT_EQ(hero.Experience, 0);
  EXPECT_EQ(hero.Level, 1);
}

TEST(HeroCommands, HeroByVariableNeedNotBeAMember) {
  StateFixture f("hero-by-variable", {1});
  f.System().SetVariable(4, 3);
  f.Run({Cmd(10440, 0, {kHeroInVariable, 4, 0, 0, 5}), Cmd(10440, 0, {kHeroInVariable, 4, 0, 0, 6}),
         Cmd(10440, 0, {kHeroInVariable, 4, 1, 0, 5})});
  EXPECT_FALSE(f.RuntimeHero(3).KnowsSkill(5));
  EXPECT_TRUE(f.RuntimeHero(3).KnowsSkill(6));
  f.System().SetVariable(4, 0);
  EXPECT_EQ(ErrorOf(f, {Cmd(10490, 0, {kHeroInVariable, 4})}),
            "Event script referenced a hero that does not exist.");
}

TEST(HeroCommands, ParametersRaiseAndLowerBonuses) {
  StateFixture f("parameters", {1});
  Hero& hero = f.RuntimeHero(1);
  f.Run({Cmd(10430, 0, {kHeroId, 1, 0, 0, 0, 40}),     // max HP + 40
         Cmd(10430, 0, {kHeroId, 1, 0, 3, 0, 11}),     // defense + 11
         Cmd(10430, 0, {kHeroId, 1, 1, 2, 0, INT32_MIN}),  // attack - (-2^31): clamps
         Cmd(10430, 0, {kHeroId, 1, 0, 6, 0, 50})});   // no such parameter
  EXPECT_EQ(hero.MaxHp(), 150);
  EXPECT_EQ(hero.BaseDefense(), 20);
  EXPECT_EQ(hero.BaseAttack(), 999);
}

TEST(HeroCommands, EquipmentWithFixedEquipmentAndTwoWeapons) {
  StateFixture f("equipment", {1, 2});
  Hero& fixed = f.RuntimeHero(1);
  fixed.LockEquipment = true;  // binds the menu, not events
  Hero& dual = f.RuntimeHero(2);
  dual.TwoWeapons = true;
  f.Party().GainItem(2, 2);
  f.Party().GainItem(3, 1);
  f.Party().GainItem(5, 1);

  f.Run({Cmd(10450, 0, {kHeroId, 1, 0, 0, 2}), Cmd(10450, 0, {kHeroId, 1, 0, 0, 5})});
  EXPECT_EQ(fixed.EquipmentAt(0), 2);
  EXPECT_EQ(fixed.EquipmentAt(1), 5);
  EXPECT_EQ(f.Party().ItemCount(2), 1);
  EXPECT_EQ(f.Party().ItemCount(5), 0);

  // A second one-handed weapon goes to the free second hand; a third replaces the first.
  f.Run({Cmd(10450, 0, {kHeroId, 2, 0, 0, 2}), Cmd(10450, 0, {kHeroId, 2, 0, 0, 3})});
  EXPECT_EQ(dual.EquipmentAt(0), 2);
  EXPECT_EQ(dual.EquipmentAt(1), 3);
  f.Run({Cmd(10450, 0, {kHeroId, 2, 1, 1})});
  EXPECT_EQ(dual.EquipmentAt(1), 0);
  EXPECT_EQ(f.Party().ItemCount(3), 1);

  // A two-handed weapon empties the other hand; what follows a two-handed weapon replaces it.
  f.Run({Cmd(10450, 0, {kHeroId, 2, 0, 0, 4}), Cmd(10450, 0, {kHeroId, 2, 0, 0, 3})});
  EXPECT_EQ(dual.EquipmentAt(0), 3);
  EXPECT_EQ(dual.EquipmentAt(1), 0);

  // Unknown ids and items that are no equipment are ignored.
  f.Run({Cmd(10450, 0, {kHeroId, 1, 0, 0, 99}), Cmd(10450, 0, {kHeroId, 1, 0, 0, 1}),
         Cmd(10450, 0, {kHeroId, 1, 1, 7})});
  EXPECT_EQ(fixed.EquipmentAt(0), 2);
  EXPECT_EQ(fixed.EquipmentAt(1), 5);

  // Removing everything from every member returns it all.
  f.Run({Cmd(10450, 0, {kAllMembers, 0, 1, 5})});
  for (int slot = 0; slot < Hero::kEquipSlots; ++slot) {
    EXPECT_EQ(fixed.EquipmentAt(slot), 0);
    EXPECT_EQ(dual.EquipmentAt(slot), 0);
  }
  EXPECT_EQ(f.Party().ItemCount(2), 2);
  EXPECT_EQ(f.Party().ItemCount(5), 1);
}

TEST(HeroCommands, CursedTwoHandedWeaponHoldsTheOtherHand) {
  StateFixture f("equipment-cursed", {1});
  Hero& hero = f.RuntimeHero(1);
  hero.TwoWeapons = true;
  hero.SetEquipmentDirect(1, 7);
  f.Party().GainItem(2, 1);
  f.Run({Cmd(10450, 0, {kHeroId, 1, 0, 0, 2})});
  EXPECT_EQ(hero.EquipmentAt(0), 0);
  EXPECT_EQ(hero.EquipmentAt(1), 7);
  EXPECT_EQ(f.Party().ItemCount(2), 1);
}

TEST(HeroCommands, HpSpConditionsAndRecovery) {
  StateFixture f("hp-sp", {1, 2});
  Hero& a = f.RuntimeHero(1);
  Hero& b = f.RuntimeHero(2);
  f.Run({Cmd(10460, 0, {kHeroId, 1, 1, 0, 500, 0}),   // may not kill: 1 HP left
         Cmd(10470, 0, {kAllMembers, 0, 1, 0, 5}),
         Cmd(10480, 0, {kHeroId, 2, 0, 2})});
  EXPECT_EQ(a.Hp, 1);
  EXPECT_EQ(a.Sp, a.MaxSp() - 5);
  EXPECT_EQ(b.Sp, b.MaxSp() - 5);
  EXPECT_TRUE(b.HasCondition(2));
  EXPECT_EQ(f.System().CurrentScene, scField);

  f.Run({Cmd(10460, 0, {kHeroId, 1, 0, 0, 30, 0}), Cmd(10490, 0, {kHeroId, 2})});
  EXPECT_EQ(a.Hp, 31);
  EXPECT_FALSE(b.HasCondition(2));
  EXPECT_EQ(b.Hp, b.MaxHp());

  // A loss that may kill: death, and the dead are not healed.
  f.Run({Cmd(10460, 0, {kHeroId, 1, 1, 0, 500, 1}), Cmd(10460, 0, {kHeroId, 1, 0, 0, 30, 0})});
  EXPECT_EQ(a.Hp, 0);
  EXPECT_TRUE(a.HasCondition(1));
  EXPECT_EQ(f.System().CurrentScene, scField);  // hero 2 still stands
  EXPECT_EQ(ErrorOf(f, {Cmd(10480, 0, {kHeroId, 2, 0, 42})}),
            "Event script referenced a condition that does not exist.");
}

TEST(HeroCommands, KillingTheLastStandingMemberEndsTheGame) {
  StateFixture f("game-over", {1});
  f.Run({Cmd(10460, 0, {kAllMembers, 0, 1, 0, 9999, 1})});
  EXPECT_EQ(f.System().CurrentScene, scGameOver);
}

TEST(HeroCommands, RemovingTheLastMemberIsNoGameOver) {
  StateFixture f("no-game-over", {1});
  f.Run({Cmd(10330, 0, {1, 0, 1}), Cmd(10460, 0, {kAllMembers, 0, 1, 0, 9999, 1})});
  EXPECT_EQ(f.Party().MemberCount(), 0);
  EXPECT_EQ(f.System().CurrentScene, scField);
  EXPECT_EQ(f.RuntimeHero(1).Hp, f.RuntimeHero(1).MaxHp());
}

TEST(HeroCommands, SimulatedAttack) {
  struct AttackCase {
    const char* name;
    int32_t power, defenseEffect, spiritEffect, variance;
    int32_t expectedLow, expectedHigh;
  };
  // Hero 1 at level 1 with 191 defense bonus: defense 200, spirit 7, 110 HP.
  const AttackCase cases[] = {
      {"defense halves", 100, 100, 0, 0, 50, 50},
      {"spirit counts an eighth", 100, 0, 800, 0, 93, 93},
      {"never below 0", 10, 400, 0, 0, 0, 0},
      {"power past the limit", INT32_MAX, 0, 0, 0, 9999999, 9999999},
      {"huge effects do not overflow", INT32_MIN, INT32_MIN, INT32_MIN, 0, 0, 0},
      {"variance", 100, 100, 0, 10, 25, 75},
      {"variance at the limit", INT32_MAX, 0, 0, INT32_MAX, 0, 9999999},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    StateFixture f("attack", {1, 2});
    f.RuntimeHero(1).AddBonus(Hero::bnDefense, 191);
    f.Run({Cmd(10500, 0, {kHeroId, 1, c.power, c.defenseEffect, c.spiritEffect, c.variance, 1, 8})});
    const int32_t damage = f.System().GetVariable(8);
    EXPECT_GE(damage, c.expectedLow);
    EXPECT_LE(damage, c.expectedHigh);
    EXPECT_EQ(f.RuntimeHero(1).Hp, std::max(0, 110 - damage));
  }
  // Without the store flag in the low byte the variable is left alone.
  StateFixture f("attack-no-store", {1});
  f.System().SetVariable(8, -1);
  f.Run({Cmd(10500, 0, {kHeroId, 1, 100, 0, 0, 0, 0x100, 8})});
  EXPECT_EQ(f.System().GetVariable(8), -1);
  EXPECT_EQ(f.RuntimeHero(1).Hp, 10);
}

TEST(HeroCommands, ComboNeedsAHeroIdFromOne) {
  StateFixture f("combo", {1});
  f.Run({Cmd(1007, 0, {0, 3, 4}), Cmd(1007, 0, {-1, 3, 4}), Cmd(1007, 0, {6, 3, 4}), Cmd(1007, 0, {2, 5, 3})});
  EXPECT_EQ(f.RuntimeHero(2).ComboCommand, 5);
  EXPECT_EQ(f.RuntimeHero(2).StrikeMultiplier, 3);
  EXPECT_EQ(f.RuntimeHero(1).StrikeMultiplier, 1);
}

TEST(HeroCommands, ClassAndBattleCommands) {
  StateFixture f("class", {1});
  Hero& hero = f.RuntimeHero(1);
  f.Run({Cmd(1009, 0, {kHeroId, 1, 0, 0}), Cmd(1009, 0, {kHeroId, 1, 4, 1}), Cmd(1009, 0, {kHeroId, 1, 2, 1}),
         Cmd(1009, 0, {kHeroId, 1, 2, 1})});
  EXPECT_EQ(hero.CommandAt(0), 4);
  EXPECT_EQ(hero.CommandAt(1), 2);
  EXPECT_LT(hero.CommandAt(2), 1);

  f.Run({Cmd(10410, 0, {kHeroId, 1, 0, 0, 35, 0}), Cmd(1008, 0, {kHeroId, 1, 1, 0, 0, 3, 0})});
  EXPECT_EQ(hero.ClassId(), 1);
  EXPECT_EQ(hero.Level, 3);
  EXPECT_EQ(ErrorOf(f, {Cmd(1008, 0, {kHeroId, 1, 9, 0, 0, 0, 0})}),
            "Event script referenced a job class that does not exist.");
}

TEST(HeroCommands, NameTitleAndFace) {
  StateFixture f("names", {2, 1});
  f.Run({Cmd(10610, 0, {1}, "Rin"), Cmd(10620, 0, {1}, "Captain"), Cmd(10640, 0, {1, 5}, "Faces"),
         Cmd(10610, 0, {2}, "Hero2")});
  const Hero& hero = f.RuntimeHero(1);
  EXPECT_EQ(hero.Name(), "Rin");
  EXPECT_EQ(hero.Title(), "Captain");
  EXPECT_EQ(hero.FaceFile(), "Faces");
  EXPECT_EQ(hero.FaceIndex(), 5);
  // The database's own name is stored as the marker that follows the database.
  EXPECT_EQ(f.RuntimeHero(2).NameRaw, Hero::kDatabaseMarker);
  EXPECT_EQ(ErrorOf(f, {Cmd(10610, 0, {0}, "Nobody")}), "Event script referenced a hero that does not exist.");
}

}  // namespace
}  // namespace veskan::test

// What items and skills do when used from the main menu: whether they can be chosen, which
// target screen they lead to, their effect on a hero and their cost.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ui/MenuUse.h"

namespace veskan::test {
namespace {

using Cursor = MenuTargetKind;
using Step = MenuItemKind;
// Scope numbers as stored in skill records; they must agree with what the menu rules read. An
// item's own Scope counts differently: 1 there means the whole party, not all enemies.
enum : uint8_t { scEnemy = 0, scEnemies = 1, scUser = 2, scAlly = 3, scAllies = 4 };
// Skill types as stored in the record. A kSubset skill is expected to follow the same rules as a
// kNormal one.
enum : uint8_t { kNormal = 0, kTeleport = 1, kEscape = 2, kSwitch = 3, kSubset = 4 };

// Each helper makes a new database record and returns a reference to it, so a test can change
// single fields before it passes the id to the rules. Most tests then run a table of cases,
// resetting whatever state a row depends on.
class MenuUse : public ::testing::Test, public MenuFixture {
 protected:
  // Affects[0] makes BaseEffect act on HP: with the default amount a hero at 50 HP goes to 70.
  SkillRecord& Heal(uint8_t scope, int32_t amount = 20) {
    SkillRecord& s = NewSkill(kNormal, scope, "Heal");
    s.Affects[0] = true;
    s.BaseEffect = amount;
    return s;
  }
  // ConditionEffect is left alone, and the listed condition is then removed; a skill that sets it
  // to 1 inflicts the condition instead.
  SkillRecord& Cure(int32_t condition, uint8_t scope = scAlly) {
    SkillRecord& s = NewSkill(kNormal, scope, "Cure");
    s.Conditions.Set(condition, 1, 0);
    return s;
  }
  // Both parts add up, the percentage being taken from maximum HP: 5 points and 50 percent restore
  // 55 to a hero whose maximum is 100.
  ItemRecord& Potion(int32_t points, int32_t percent = 0) {
    ItemRecord& i = NewItem(ItemRecord::Medicine, "Potion");
    i.HpPoints = points;
    i.HpPercent = percent;
    return i;
  }
  // An armour that halves SP costs, worn in the shield slot.
  void HalveCosts(veskan::Hero& hero) {
    ItemRecord& charm = NewItem(ItemRecord::Shield, "Charm");
    charm.Specials[6] = true;
    hero.SetEquipmentDirect(1, charm.Id);
    // A failed ASSERT leaves only this helper, not the calling test. It checks that special flag 6
    // really halves costs before any case relies on it.
    ASSERT_TRUE(hero.HalfSpCost());
  }
  // Death is given as a condition, which must bring HP to 0 by itself. Setting Hp to 0 alone would
  // not show that the condition is there for revival to remove.
  void Kill(veskan::Hero& hero) {
    hero.AddCondition(kDeath);
    ASSERT_EQ(hero.Hp, 0);
  }
};

// Every kind of item in the menu: usable or greyed, and the screen it leads to.
TEST_F(MenuUse, ItemKindsDecideUsabilityAndTheNextScreen) {
  SkillRecord& heal = Heal(scAlly);
  SkillRecord& healAll = Heal(scAllies);
  SkillRecord& healSelf = Heal(scUser);
  SkillRecord& fire = NewSkill(kNormal, scEnemy, "Fire");
  fire.Affects[0] = true;
  SkillRecord& blank = NewSkill(kNormal, scAlly, "Blank");  // changes nothing
  SkillRecord& clearHead = Cure(kDaze);
  SkillRecord& subsetHeal = Heal(scAlly);
  subsetHeal.Type = kSubset;
  SkillRecord& fieldSwitch = NewSkill(kSwitch, scUser, "Lamp");
  SkillRecord& battleSwitch = NewSkill(kSwitch, scUser, "Drum");
  // The lamp and the lever keep the defaults of a new record, which the table expects to mean
  // field use only; the drum and the bell swap both flags.
  battleSwitch.UsableOnMap = false;
  battleSwitch.UsableInBattle = true;

  ItemRecord& mapOnly = Potion(30);
  mapOnly.MapOnly = true;
  ItemRecord& everyone = Potion(30);
  everyone.Scope = 1;
  ItemRecord& fieldLever = NewItem(ItemRecord::SwitchItem, "Lever");
  ItemRecord& battleLever = NewItem(ItemRecord::SwitchItem, "Bell");
  battleLever.SwitchOnMap = false;
  battleLever.SwitchInBattle = true;

  // `menu` and `battle` are the answers of CanUseItem in those scenes. `cursor` is compared only
  // when `step` is Target, so in the other rows its value has no effect.
  struct Case {
    const char* what;
    int32_t item;
    bool menu, battle;
    Step step;
    Cursor cursor;
  };
  // The next screen does not depend on whether the item can be used: the fire scroll leads to
  // Target although the menu refuses it. Code that asks for the step must therefore ask CanUseItem
  // separately.
  const std::vector<Case> cases = {
      {"medicine for one", Potion(30).Id, true, true, Step::Target, Cursor::OneMember},
      {"medicine for all", everyone.Id, true, true, Step::Target, Cursor::WholeParty},
      {"medicine of the field only", mapOnly.Id, true, false, Step::Target, Cursor::OneMember},
      {"skill book", NewItem(ItemRecord::SkillBook).Id, true, false, Step::Target, Cursor::OneMember},
      {"material", NewItem(ItemRecord::Material).Id, true, false, Step::Target, Cursor::OneMember},
      {"switch item of the field", fieldLever.Id, true, false, Step::SwitchItem, Cursor::OneMember},
      {"switch item of battle", battleLever.Id, false, true, Step::SwitchItem, Cursor::OneMember},
      {"common item", NewItem(ItemRecord::Common).Id, false, false, Step::Nothing, Cursor::OneMember},
      {"weapon", NewItem(ItemRecord::Weapon).Id, false, false, Step::Nothing, Cursor::OneMember},
      {"weapon invoking a heal", ItemFor(heal, ItemRecord::Weapon).Id, true, true, Step::Target,
       Cursor::OneMember},
      {"weapon invoking fire", ItemFor(fire, ItemRecord::Weapon).Id, false, true, Step::Target,
       Cursor::OneMember},
      {"scroll: heal one", ItemFor(heal).Id, true, true, Step::Target, Cursor::OneMember},
      {"scroll: heal all", ItemFor(healAll).Id, true, true, Step::Target, Cursor::WholeParty},
      {"scroll: heal the user", ItemFor(healSelf).Id, true, true, Step::Target, Cursor::UserOnly},
      {"scroll: heal of a command subset", ItemFor(subsetHeal).Id, true, true, Step::Target,
       Cursor::OneMember},
      {"scroll: fire", ItemFor(fire).Id, false, true, Step::Target, Cursor::OneMember},
      {"scroll: changes nothing", ItemFor(blank).Id, false, true, Step::Target, Cursor::OneMember},
      // Any listed condition will do for an item, even one that ends with the battle.
      {"scroll: cures daze", ItemFor(clearHead).Id, true, true, Step::Target, Cursor::OneMember},
      {"scroll: switch of the field", ItemFor(fieldSwitch).Id, true, false, Step::SpecialSkill,
       Cursor::UserOnly},
      {"scroll: switch of battle", ItemFor(battleSwitch).Id, false, true, Step::SpecialSkill,
       Cursor::UserOnly},
  };
  for (const Case& k : cases) {
    // CanUseItem reads the current scene, so the same item is asked about once in each of three
    // scenes.
    c.System->CurrentScene = scMenu;
    EXPECT_EQ(c.Party->CanUseItem(k.item), k.menu) << k.what;
    EXPECT_EQ(MenuItemStep(c, k.item), k.step) << k.what;
    if (k.step == Step::Target) {
      EXPECT_EQ(MenuTargetCursor(c, k.item, MenuItemSkill(c, k.item)), k.cursor) << k.what;
    }
    c.System->CurrentScene = scBattle;
    EXPECT_EQ(c.Party->CanUseItem(k.item), k.battle) << k.what;
    // On the map itself every item is refused, including those for field use, which are used
    // through the menu scene.
    c.System->CurrentScene = scField;
    EXPECT_FALSE(c.Party->CanUseItem(k.item)) << k.what;
  }
}

// A healing skill item needs someone who may use it and can act.
TEST_F(MenuUse, SkillItemNeedsAMemberWhoMayUseItAndCanAct) {
  ItemRecord& scroll = ItemFor(Heal(scAlly));
  // Raising Arel above Bryn makes the choice of user depend on level.
  Hero(kArel).Level = 5;
  EXPECT_EQ(SkillItemUser(c, scroll.Id), &Hero(kArel)) << "the highest level uses it";
  Kill(Hero(kArel));
  EXPECT_TRUE(c.Party->CanUseItem(scroll.Id));
  EXPECT_EQ(SkillItemUser(c, scroll.Id), &Hero(kBryn));
  // A 0 entry bars the hero. Arel is dead and Bryn barred, so no user is left and the result is
  // null.
  scroll.HeroUsable.Set(kBryn, 0, 1);
  EXPECT_FALSE(c.Party->CanUseItem(scroll.Id)) << "the only one alive may not use it";
  EXPECT_EQ(SkillItemUser(c, scroll.Id), nullptr);
  // Bryn is allowed again first, so that only her death can explain the refusal.
  scroll.HeroUsable.Set(kBryn, 1, 1);
  Kill(Hero(kBryn));
  EXPECT_FALSE(c.Party->CanUseItem(scroll.Id)) << "all members dead";
}

// Teleport and escape, as a skill a hero knows and as a scroll, by the state of the world.
TEST_F(MenuUse, TeleportAndEscapeAreOfferedOnlyWhereTheyLead) {
  SkillRecord& teleport = NewSkill(kTeleport, scUser, "Warp");
  SkillRecord& escape = NewSkill(kEscape, scUser, "Flee");
  const int32_t warpScroll = ItemFor(teleport).Id, fleeScroll = ItemFor(escape).Id;
  veskan::Hero& arel = Hero(kArel);
  arel.LearnSkill(teleport.Id);
  arel.LearnSkill(escape.Id);

  // The first four flags describe the world, the last two the expected answer, which must be the
  // same for the skill and for its scroll.
  struct Case {
    const char* what;
    bool teleportAllowed, hasTarget, escapeAllowed, hasEscape;
    bool teleportUsable, escapeUsable;
  };
  // Permission and destination are both needed: the first row has permission without a
  // destination, the third the reverse. The last row shows that the two skills are judged apart.
  const Case cases[] = {
      {"nothing set", true, false, true, false, false, false},
      {"a target and an escape point", true, true, true, true, true, true},
      {"both forbidden", false, true, false, true, false, false},
      {"teleport only", true, true, false, true, true, false},
  };
  for (const Case& k : cases) {
    // Drops the targets of the previous row, so a row without a target really has none.
    c.Teleports->Reset();
    if (k.hasTarget) c.Teleports->AddTarget(2, 5, 6, false, 0);
    // A map number is all this test sets for the escape point to count as present.
    if (k.hasEscape) c.Teleports->EscapeTarget().MapId = 3;
    c.System->TeleportAllowed = k.teleportAllowed;
    c.System->EscapeAllowed = k.escapeAllowed;
    EXPECT_EQ(arel.CanUseSkill(teleport.Id), k.teleportUsable) << k.what;
    EXPECT_EQ(c.Party->CanUseItem(warpScroll), k.teleportUsable) << k.what;
    EXPECT_EQ(arel.CanUseSkill(escape.Id), k.escapeUsable) << k.what;
    EXPECT_EQ(c.Party->CanUseItem(fleeScroll), k.escapeUsable) << k.what;
  }
  // Escape is still forbidden from the last row, yet both scrolls give the same step: the kind of
  // skill decides it, not the state of the world.
  EXPECT_EQ(MenuItemStep(c, warpScroll), Step::SpecialSkill);
  EXPECT_EQ(MenuItemStep(c, fleeScroll), Step::SpecialSkill);
}

// Skills a hero uses from the menu: SP, scope and kind decide, and only lasting cures count.
TEST_F(MenuUse, SkillUsabilityInTheMenuAndInBattle) {
  veskan::Hero& arel = Hero(kArel);  // 50 SP
  auto fixed = [&](int32_t cost) {
    SkillRecord& s = Heal(scAlly);
    s.SpCost = cost;
    return s.Id;
  };
  // The flag makes the cost a share of maximum SP, not of what is left: 100 percent of 50 is 50,
  // so a hero with 49 is refused.
  auto percent = [&](int32_t p) {
    SkillRecord& s = Heal(scAlly);
    s.SpPercentFlag = 1;
    s.SpPercent = p;
    return s.Id;
  };
  SkillRecord& fire = NewSkill(kNormal, scEnemies, "Fire");
  fire.Affects[0] = true;
  SkillRecord& fieldSwitch = NewSkill(kSwitch, scUser, "Lamp");
  SkillRecord& battleSwitch = NewSkill(kSwitch, scUser, "Drum");
  battleSwitch.UsableOnMap = false;
  battleSwitch.UsableInBattle = true;
  struct Case {
    const char* what;
    int32_t skill;
    int32_t sp;
    bool menu, battle;
  };
  // A cost equal to the SP left is still allowed. The daze cure is refused in the menu here, while
  // a scroll with such a cure is accepted there. Id 0 stands for no skill and is refused in both
  // scenes.
  const std::vector<Case> cases = {
      {"no skill", 0, 50, false, false},
      {"cost within SP", fixed(50), 50, true, true},
      {"cost above SP", fixed(51), 50, false, false},
      {"all of the SP as a percentage", percent(100), 50, true, true},
      {"a percentage above the SP left", percent(100), 49, false, false},
      {"an enemy skill", fire.Id, 50, false, true},
      {"a lasting cure", Cure(kPoison).Id, 50, true, true},
      {"a cure of what ends with the battle", Cure(kDaze).Id, 50, false, true},
      {"a cure for the whole party", Cure(kPoison, scAllies).Id, 50, true, true},
      {"changes nothing", NewSkill(kNormal, scAlly).Id, 50, false, true},
      {"switch of the field", fieldSwitch.Id, 50, true, false},
      {"switch of battle", battleSwitch.Id, 50, false, true},
  };
  // The test teaches Arel none of these skills, so the answers rest on scene, SP and the skill
  // record alone.
  for (const Case& k : cases) {
    arel.Sp = k.sp;
    c.System->CurrentScene = scMenu;
    EXPECT_EQ(arel.CanUseSkill(k.skill), k.menu) << k.what;
    c.System->CurrentScene = scBattle;
    EXPECT_EQ(arel.CanUseSkill(k.skill), k.battle) << k.what;
  }
}

TEST_F(MenuUse, SkillTargetCursorFollowsTheScope) {
  // Item 0 means that the skill is used directly, so the scope of the skill record decides.
  EXPECT_EQ(MenuTargetCursor(c, 0, Heal(scAlly).Id), Cursor::OneMember);
  EXPECT_EQ(MenuTargetCursor(c, 0, Heal(scAllies).Id), Cursor::WholeParty);
  EXPECT_EQ(MenuTargetCursor(c, 0, Heal(scUser).Id), Cursor::UserOnly);
  // A medicine goes by its own scope, not by the skill number it happens to carry.
  ItemRecord& potion = Potion(10);
  potion.SkillId = Heal(scAllies).Id;
  EXPECT_EQ(MenuTargetCursor(c, potion.Id, 0), Cursor::OneMember);
}

// One medicine on one hero, from the states that matter.
TEST_F(MenuUse, MedicineRuleOnOneHero) {
  // No points, only half of maximum HP. DeadOnly makes it refuse a living hero even when hurt, and
  // the death condition has to be listed for it to be removed.
  ItemRecord& revive = Potion(0, 50);
  revive.DeadOnly = true;
  revive.Conditions.Set(kDeath, 1, 0);
  ItemRecord& antidote = NewItem(ItemRecord::Medicine, "Antidote");
  antidote.Conditions.Set(kPoison, 1, 0);
  ItemRecord& ether = NewItem(ItemRecord::Medicine, "Ether");
  ether.SpPoints = 20;
  ItemRecord& forbidden = Potion(30);
  // The hero in this case is hurt, so only this bar can explain why nothing happens.
  forbidden.HeroUsable.Set(kArel, 0, 1);
  // `before` brings a hero with full HP and SP into the starting state; `effect` is the expected
  // return value, and the rest is the hero's state afterwards.
  struct Case {
    const char* what;
    int32_t item;
    std::function<void(veskan::Hero&)> before;
    bool effect;
    int32_t hp, sp;
    bool dead, poisoned;
  };
  // Returns a function that sets HP later, when the row runs; `n` is captured by value because the
  // outer call has ended by then.
  const auto hp = [](int32_t n) { return [n](veskan::Hero& h) { h.Hp = n; }; };
  const auto dead = [this](veskan::Hero& h) { Kill(h); };
  const auto poisoned = [](veskan::Hero& h) { h.AddCondition(kPoison); };
  // With maxima of 100 HP and 50 SP: 40 + 30 gives 70, 90 + 30 stops at 100, 10 + 50 + 5 gives 65,
  // and the ether takes SP from 10 to 30. A medicine that would change nothing returns false.
  const std::vector<Case> cases = {
      {"hurt", Potion(30).Id, hp(40), true, 70, 50, false, false},
      {"nearly full: up to the maximum", Potion(30).Id, hp(90), true, 100, 50, false, false},
      {"full", Potion(30).Id, hp(100), false, 100, 50, false, false},
      {"percent and points", Potion(5, 50).Id, hp(10), true, 65, 50, false, false},
      {"the dead are not healed", Potion(30).Id, dead, false, 0, 50, true, false},
      {"revival: half the maximum", revive.Id, dead, true, 50, 50, false, false},
      {"revival on the living", revive.Id, hp(40), false, 40, 50, false, false},
      {"antidote on poison", antidote.Id, poisoned, true, 100, 50, false, false},
      {"antidote on the healthy", antidote.Id, hp(100), false, 100, 50, false, false},
      {"ether at full SP", ether.Id, hp(100), false, 100, 50, false, false},
      {"ether", ether.Id, [](veskan::Hero& h) { h.Sp = 10; }, true, 100, 30, false, false},
      {"a hero who may not use it", forbidden.Id, hp(40), false, 40, 50, false, false},
  };
  for (const Case& k : cases) {
    // Clears death and poison left by the previous row; the hero is looked up again after the
    // reset.
    c.Heroes->Reset();
    veskan::Hero& arel = Hero(kArel);
    Settle(arel, 100, 50);
    k.before(arel);
    // The last argument is a position in the party, not a hero id; 0 is Arel.
    EXPECT_EQ(ApplyItemToTarget(c, k.item, 0), k.effect) << k.what;
    EXPECT_EQ(arel.Hp, k.hp) << k.what;
    EXPECT_EQ(arel.Sp, k.sp) << k.what;
    EXPECT_EQ(arel.HasCondition(kDeath), k.dead) << k.what;
    EXPECT_EQ(arel.HasCondition(kPoison), k.poisoned) << k.what;
    // The item was never put into the inventory, so applying it does not require the party to hold
    // one.
    EXPECT_EQ(c.Party->ItemCount(k.item), 0) << k.what << ": applying spends nothing";
  }
}

TEST_F(MenuUse, MedicineForAllReachesEveryMemberWhicheverSlotIsChosen) {
  ItemRecord& tonic = Potion(30);
  tonic.Scope = 1;
  Hero(kArel).Hp = 10;
  Hero(kBryn).Hp = 95;
  // Bryn's slot is chosen, yet Arel goes from 10 to 40 as well, while Bryn's 95 + 30 stops at 100.
  EXPECT_TRUE(ApplyItemToTarget(c, tonic.Id, 1));
  EXPECT_EQ(Hero(kArel).Hp, 40);
  EXPECT_EQ(Hero(kBryn).Hp, 100);
  // Bryn is already at 100, so filling Arel up leaves nobody to change and the call must return
  // false.
  Hero(kArel).Hp = 100;
  EXPECT_FALSE(ApplyItemToTarget(c, tonic.Id, 0)) << "everyone full";
  // The party has two members, so slot 4 names nobody; the call reports no effect instead of
  // failing.
  EXPECT_FALSE(ApplyItemToTarget(c, Potion(30).Id, 4)) << "a slot past the party";
}

TEST_F(MenuUse, SkillBookAndMaterialNeedALivingHeroWhoMayUseThem) {
  SkillRecord& heal = Heal(scAlly);
  ItemRecord& book = NewItem(ItemRecord::SkillBook, "Primer");
  book.SkillId = heal.Id;
  ItemRecord& seed = NewItem(ItemRecord::Material, "Seed");
  // Entry 2 raises attack and entry 5 agility, as the checks below show; the zero entries raise
  // nothing.
  seed.Raises = {0, 0, 3, 0, 0, 2};
  veskan::Hero& arel = Hero(kArel);
  const int32_t attack = arel.Attack(), agility = arel.Agility();

  EXPECT_TRUE(ApplyItemToTarget(c, book.Id, 0));
  EXPECT_TRUE(arel.KnowsSkill(heal.Id));
  EXPECT_FALSE(ApplyItemToTarget(c, book.Id, 0)) << "already known";
  EXPECT_TRUE(ApplyItemToTarget(c, seed.Id, 0));
  EXPECT_EQ(arel.Attack(), attack + 3);
  EXPECT_EQ(arel.Agility(), agility + 2);

  // Bryn does not know the skill and has not used the seed, so her death is the only reason for
  // both refusals.
  Kill(Hero(kBryn));
  EXPECT_FALSE(ApplyItemToTarget(c, book.Id, 1));
  EXPECT_FALSE(Hero(kBryn).KnowsSkill(heal.Id));
  EXPECT_FALSE(ApplyItemToTarget(c, seed.Id, 1));
  seed.HeroUsable.Set(kArel, 0, 1);
  EXPECT_FALSE(ApplyItemToTarget(c, seed.Id, 0));
  // Still only one raise: the refused call left the hero untouched.
  EXPECT_EQ(arel.Attack(), attack + 3);
}

// A skill reaches its scope; it counts as used when any target changed.
TEST_F(MenuUse, SkillEffectsByScope) {
  // With Affects[0] set, BaseEffect is in points: it raises a dead hero to 30 HP and takes a
  // living one from 40 to 70.
  SkillRecord& raise = Cure(kDeath);
  raise.Affects[0] = true;
  raise.BaseEffect = 30;
  SkillRecord& raiseOnly = Cure(kDeath);  // revives without healing: amount as a percentage
  raiseOnly.BaseEffect = 20;
  SkillRecord& daze = NewSkill(kNormal, scAlly, "Daze");
  daze.Conditions.Set(kDaze, 1, 0);
  // Turns the listed condition from one that is removed into one that is inflicted.
  daze.ConditionEffect = 1;
  struct Case {
    const char* what;
    int32_t skill;
    int targetSlot;
    int32_t arelBefore, brynBefore;  // 0: dead
    bool effect;
    int32_t arelAfter, brynAfter;
  };
  // Arel is the user in every row, and the slot matters only for a skill on one ally. The skill on
  // the user heals Arel from 50 to 70 although slot 1 is chosen; for the whole party Bryn's 90 +
  // 20 stops at 100, and one changed member is enough for true.
  const std::vector<Case> cases = {
      {"one ally", Heal(scAlly).Id, 1, 50, 50, true, 50, 70},
      {"one ally at full HP", Heal(scAlly).Id, 1, 50, 100, false, 50, 100},
      {"every member", Heal(scAllies).Id, 1, 50, 90, true, 70, 100},
      {"every member, all full", Heal(scAllies).Id, 0, 100, 100, false, 100, 100},
      {"the user whatever the cursor", Heal(scUser).Id, 1, 50, 50, true, 70, 50},
      {"raise with healing", raise.Id, 1, 100, 0, true, 100, 30},
      {"raise by a share of the maximum", raiseOnly.Id, 1, 100, 0, true, 100, 20},
      {"raise on the living", raise.Id, 1, 100, 40, true, 100, 70},
      {"heal on the dead", Heal(scAlly).Id, 1, 100, 0, false, 100, 0},
  };
  for (const Case& k : cases) {
    c.Heroes->Reset();
    for (int32_t id : {kArel, kBryn}) Settle(Hero(id), 100, 50);
    for (auto [id, hp] : {std::pair{kArel, k.arelBefore}, std::pair{kBryn, k.brynBefore}}) {
      // A starting value of 0 goes through Kill, since the raising skills act on the death
      // condition and not on an HP value of 0.
      if (hp == 0)
        Kill(Hero(id));
      else
        Hero(id).Hp = hp;
    }
    EXPECT_EQ(ApplySkillByScope(c, Hero(kArel), k.skill, k.targetSlot), k.effect) << k.what;
    EXPECT_EQ(Hero(kArel).Hp, k.arelAfter) << k.what;
    EXPECT_EQ(Hero(kBryn).Hp, k.brynAfter) << k.what;
  }
  // The last row leaves Bryn dead; the reset gives a living target for the daze.
  c.Heroes->Reset();
  EXPECT_TRUE(ApplySkillByScope(c, Hero(kArel), daze.Id, 1));
  EXPECT_TRUE(Hero(kBryn).HasCondition(kDaze));
  EXPECT_FALSE(ApplySkillByScope(c, Hero(kArel), daze.Id, 1)) << "already dazed";
}

// What a skill costs and how the target screen shows it, with and without halved costs.
TEST_F(MenuUse, SkillCostsChargedAndShown) {
  veskan::Hero& arel = Hero(kArel);  // 50 maximum SP
  veskan::Hero& bryn = Hero(kBryn);
  // Only Bryn wears the charm, so each row compares Arel's full cost with her halved one for the
  // same skill.
  HalveCosts(bryn);
  Settle(bryn, 100, 50);
  struct Case {
    bool percent;
    int32_t value;
    int32_t cost, halfCost;
    const char* text;
    int x;
    const char* halfText;
    int halfX;
  };
  // A flat cost of 5 halves to 3, but percentages round down: 10 percent of 50 is 5 and its half
  // 2; 3 percent is 1 and its half 0. The text halves the percentage itself, so 3 shows as 1. The
  // four characters of 100% start 6 further left than the three-character texts.
  const Case cases[] = {
      {false, 5, 5, 3, "  5", 110, "  3", 110},  // the odd half rounds up, and shows what it takes
      {false, 4, 4, 2, "  4", 110, "  2", 110}, {false, 0, 0, 0, "  0", 110, "  0", 110},
      {true, 10, 5, 2, "10%", 110, " 5%", 110}, {true, 100, 50, 25, "100%", 104, "50%", 110},
      {true, 3, 1, 0, " 3%", 110, " 1%", 110},
  };
  for (const Case& k : cases) {
    // Each row gets a new skill, so no cost from an earlier row remains in the field that is not
    // set.
    SkillRecord& s = Heal(scAlly);
    s.SpPercentFlag = k.percent ? 1 : 0;
    (k.percent ? s.SpPercent : s.SpCost) = k.value;
    // MenuSkillCostText writes the drawing position here. The second call overwrites it, so Arel's
    // value has to be checked before Bryn's text is asked for.
    int x = 0;
    EXPECT_EQ(MenuSkillCost(arel, s.Id), k.cost) << k.value;
    EXPECT_EQ(MenuSkillCostText(arel, s, x), k.text) << k.value;
    EXPECT_EQ(x, k.x) << k.value;
    EXPECT_EQ(MenuSkillCost(bryn, s.Id), k.halfCost) << k.value;
    EXPECT_EQ(MenuSkillCostText(bryn, s, x), k.halfText) << k.value;
    EXPECT_EQ(x, k.halfX) << k.value;
  }
}

}  // namespace
}  // namespace veskan::test

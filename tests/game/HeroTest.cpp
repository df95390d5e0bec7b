/*
 * Exercises a runtime hero against database records that the fixture and the tests build in
 * memory. The base class fills the vocabulary and a learning list, starts a new game and keeps a
 * pointer to hero 1; the derived classes then add items or a class record on top. Results are read
 * back from the hero, from the party's item counts, which show where equipment went, and from the
 * hooks, which record messages, message groups and flashes. Database records stay live: several
 * tests change one after the game has started and expect the hero to follow it.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "base/Log.h"

namespace veskan::testing {
namespace {

class HeroTest : public BattleFixture {
 protected:
  // NewGame comes after the learning list is filled, because a hero gets the skills of his
  // starting level at that moment. Hero 1 begins with skill 2 and learns 3 and 4 on reaching
  // levels 3 and 5.
  HeroTest() {
    vocabulary.Texts[123] = "Lv";
    vocabulary.Texts[36] = " up!";
    vocabulary.Texts[37] = " learned.";
    HeroRecord& arel = *heroTable.FindById(1);
    Learn(arel.Learning, 1, 1, 2);
    Learn(arel.Learning, 2, 3, 3);
    Learn(arel.Learning, 3, 5, 4);
    NewGame();
    hero = &RuntimeHero(1);
  }
  static void Learn(HeroLearningCatalog& list, int entry, int level, int skill) {
    // The entry number identifies the record within the list, so a second call with the same
    // number changes that record instead of adding another.
    HeroLearningRecord& item = list.FindOrCreate(entry);
    item.Level = level;
    item.SkillId = skill;
  }
  std::vector<uint16_t> Skills() const { return hero->Skills; }
  veskan::Hero* hero = nullptr;
};

TEST_F(HeroTest, NewGameHeroStartsFromItsRecord) {
  HeroRecord& cato = *heroTable.FindById(3);
  cato.InitialLevel = 4;
  cato.TwoWeapons = true;
  // One entry lies at the starting level of 4 and one a level above it, so the hero must know
  // skill 5 at once but not yet 6.
  Learn(cato.Learning, 1, 4, 5);
  Learn(cato.Learning, 2, 5, 6);
  ItemRecord& sword = Item(1, ItemRecord::Weapon);
  sword.Attack = 7;
  Item(2, ItemRecord::Helmet);
  cato.InitialEquipment = {1, 1, 2, 2, 0};  // a second sword fits a two-weapon hero; a helmet is no armour
  // The constructor has already started a game from the unchanged record, so a new one is needed
  // for these settings to take effect.
  NewGame();
  veskan::Hero& h = RuntimeHero(3);
  EXPECT_EQ(h.Level, 4);
  EXPECT_EQ(h.Experience, 60);  // 30 + 5 + 10 + 15
  EXPECT_EQ(h.Hp, 140);
  EXPECT_EQ(h.Sp, 28);
  EXPECT_EQ(h.Skills, (std::vector<uint16_t>{5}));
  // The helmet is refused in slot 2 and kept in slot 3: a piece that does not fit leaves a 0 and
  // does not stop the ones after it.
  EXPECT_EQ(h.Equipment, (std::array<uint16_t, 5>{1, 1, 0, 2, 0}));
  // The curve gives 14 at level 4, and both swords add their 7.
  EXPECT_EQ(h.BaseAttack(), 14 + 7 + 7);
  EXPECT_TRUE(h.TwoWeapons);
  EXPECT_EQ(h.Name(), "Cato");
  EXPECT_EQ(heroes.Count(), heroTable.Count());
}

// The first level costs 10 + 5 and every further one 5 more than the last, so levels 2 to 5 need
// 15, 35, 60 and 90 experience in total.
TEST_F(HeroTest, LevelsRiseAndFallWithExperienceLearningSkills) {
  EXPECT_EQ(hero->Level, 1);
  EXPECT_EQ(Skills(), (std::vector<uint16_t>{2}));
  EXPECT_EQ(hero->NextLevelExp(), 15);

  hero->GainExp(40, true);  // 35 <= 40 < 60
  EXPECT_EQ(hero->Level, 3);
  EXPECT_EQ(Skills(), (std::vector<uint16_t>{2, 3}));
  EXPECT_EQ(hero->MaxHp(), 130);
  // Climbing two levels gives one line, naming the level reached, and then one for the skill. The
  // literal is split after the escape because a hex escape takes in all the hex digits that follow
  // it, so the 3 would otherwise become part of the character.
  EXPECT_EQ(hooks.Messages, (std::vector<std::string>{"Arel  Lv\x01"
                                                      "3\x01 up!",
                                                      "Skill3 learned."}));
  EXPECT_EQ(hooks.Groups, 1);

  hero->Hp = hero->MaxHp();
  hero->LoseExp(20);  // 15 <= 20 < 35
  EXPECT_EQ(hero->Level, 2);
  EXPECT_EQ(hero->Hp, 120);                            // cut to the new maximum
  EXPECT_EQ(Skills(), (std::vector<uint16_t>{2, 3}));  // skills stay

  // The climb passes level 3 again, but skill 3 was never forgotten and must not be listed twice.
  // Experience becomes exactly what level 5 needs.
  hero->RaiseLevel(3, false);
  EXPECT_EQ(hero->Level, 5);
  EXPECT_EQ(hero->Experience, 90);
  EXPECT_EQ(Skills(), (std::vector<uint16_t>{2, 3, 4}));
  EXPECT_EQ(hooks.Groups, 1);  // no messages asked for

  // Lowering also sets experience to the bare requirement, 35 for level 3. Asking for more levels
  // than there are stops at level 1 with 0.
  hero->LowerLevel(2);
  EXPECT_EQ(hero->Level, 3);
  EXPECT_EQ(hero->Experience, 35);
  hero->LowerLevel(500);
  EXPECT_EQ(hero->Level, 1);
  EXPECT_EQ(hero->Experience, 0);
}

TEST_F(HeroTest, ExperienceStopsAtItsLimitAndTheHighestReachableLevel) {
  hero->GainExp(2147483647, false);
  EXPECT_EQ(hero->Experience, 9999999);
  EXPECT_EQ(hero->Level, 99);
  hero->GainExp(5, false);
  EXPECT_EQ(hero->Experience, 9999999);
  // The lowest 32-bit value has no positive counterpart, so it cannot simply be negated and added.
  // Losing a negative amount would raise the total, and the limit has to hold here too.
  hero->LoseExp(-2147483647 - 1);
  EXPECT_EQ(hero->Experience, 9999999);

  // The level reached is bounded by the record's maximum, by 99 and by what 9999999 experience can
  // pay for. In the first row level 50 costs 49 * 200000 = 9800000, which still fits; in the last
  // even level 2 is out of reach.
  struct Case {
    int32_t base, maxLevel, expected;
  } cases[] = {
      {200000, 99, 50},                 // level 51 would need 10000000
      {10, 20, 20},        {10, 0, 1},  // a maximum below 1 from data
      {10, 5000, 99},                   // and one past the curves
      {2147483647, 99, 1},
  };
  veskan::Hero& bryn = RuntimeHero(2);
  for (const Case& c : cases) {
    heroTable.FindById(2)->ExpBase = c.base;
    heroTable.FindById(2)->MaxLevel = c.maxLevel;
    EXPECT_EQ(bryn.MaxLevel(), c.expected) << c.base << " " << c.maxLevel;
    // The climb starts again from level 1 for each row, so the result depends on the constants
    // just set and not on the level the row before reached.
    bryn.Experience = 0;
    bryn.Level = 1;
    bryn.GainExp(9999999, false);
    EXPECT_EQ(bryn.Level, c.expected);
  }
}

TEST_F(HeroTest, NamesAndGraphicsFollowTheDatabaseUnlessChanged) {
  // Setting the name the database already has stores the marker instead of the text, which is why
  // the later rename shows through. A differing name is stored as it is and hides the database's.
  hero->SetName("Arel");
  EXPECT_EQ(hero->NameRaw, Hero::kDatabaseMarker);
  heroTable.FindById(1)->Name = "Arelia";  // the database hero is renamed later
  EXPECT_EQ(hero->Name(), "Arelia");
  hero->SetName("Zed");
  EXPECT_EQ(hero->Name(), "Zed");
  hero->SetTitle("TArel");
  EXPECT_EQ(hero->Title(), "TArel");
  EXPECT_EQ(hero->TitleRaw, Hero::kDatabaseMarker);

  hero->SetFace("Other", 3);
  EXPECT_EQ(hero->FaceFile(), "Other");
  EXPECT_EQ(hero->FaceIndex(), 3);
  // Going back to the database's face empties the raw file name, whereas name and title hold the
  // marker for the same purpose.
  hero->SetFace("FaceArel", 0);
  EXPECT_TRUE(hero->FaceFileRaw.empty());
  hero->SetCharacter("Walker", 2, true);
  EXPECT_EQ(hero->CharacterFile(), "Walker");
  EXPECT_TRUE(hero->CharacterTransparent());
  EXPECT_EQ(hero->CharacterFlags, 3);
  hero->SetCharacter("", 0, false);  // the database's own graphic
  EXPECT_TRUE(hero->CharacterFileRaw.empty());
}

TEST_F(HeroTest, BonusesAreClampedAndCutHpAndSp) {
  hero->AddBonus(Hero::bnMaxHp, 20000);
  // Two limits apply: the stored bonus stops at 9999, and so does the sum of curve and bonus that
  // MaxHp returns.
  EXPECT_EQ(hero->Bonuses[0], 9999);
  EXPECT_EQ(hero->MaxHp(), 9999);
  hero->Hp = 9999;
  hero->AddBonus(Hero::bnMaxHp, -2147483647);
  EXPECT_EQ(hero->Bonuses[0], -9999);
  EXPECT_EQ(hero->MaxHp(), 1);
  // AddBonus itself cuts the current HP from 9999 to the new maximum; no other call comes between.
  EXPECT_EQ(hero->Hp, 1);
  hero->AddBonus(Hero::bnAttack, 5000);
  EXPECT_EQ(hero->Bonuses[2], 999);
  EXPECT_EQ(hero->BaseAttack(), 999);
  // Maximum SP may fall to 0, while maximum HP above stopped at 1.
  hero->AddBonus(Hero::bnMaxSp, -5000);
  EXPECT_EQ(hero->MaxSp(), 0);
  EXPECT_EQ(hero->Sp, 0);
}

class HeroEquipment : public HeroTest {
 protected:
  HeroEquipment() {
    Item(1, ItemRecord::Weapon).Attack = 5;
    ItemRecord& axe = Item(2, ItemRecord::Weapon);
    axe.Attack = 20;
    axe.TwoHanded = 1;
    ItemRecord& shield = Item(3, ItemRecord::Shield);
    shield.Defense = 4;
    shield.Agility = 1;
    Item(4, ItemRecord::Armor).Defense = 6;
    Item(5, ItemRecord::Helmet).Defense = 2;
    Item(6, ItemRecord::Accessory).Agility = 3;
    ItemRecord& cursed = Item(7, ItemRecord::Weapon);
    cursed.TwoHanded = 1;
    cursed.Cursed = true;
    ItemRecord& dagger = Item(8, ItemRecord::Weapon);
    dagger.Attack = 3;
    dagger.HitRate = -1;
    // The records must exist before this loop, since the party does not take an id that names no
    // item. With two of each, one can be worn while the other stays in the inventory to be
    // counted.
    for (int id = 1; id <= 8; ++id) party.GainItem(id, 2);
  }
};

TEST_F(HeroEquipment, EquippingMovesItemsAndChangesParameters) {
  const int32_t attack = hero->BaseAttack(), defense = hero->BaseDefense(), agility = hero->BaseAgility();
  hero->Equip(0, 1);
  hero->Equip(1, 3);
  hero->Equip(2, 4);
  hero->Equip(3, 5);
  hero->Equip(4, 6);
  EXPECT_EQ(hero->BaseAttack(), attack + 5);
  EXPECT_EQ(hero->BaseDefense(), defense + 4 + 6 + 2);
  EXPECT_EQ(hero->BaseAgility(), agility + 1 + 3);
  EXPECT_EQ(hero->HandAgility(), agility + 1 + 3);
  // Putting a piece on takes one unit out of the inventory, 2 - 1.
  for (int id : {1, 3, 4, 5, 6}) EXPECT_EQ(party.ItemCount(id), 1) << id;
  EXPECT_EQ(party.EquippedCount(3), 1);

  // Wrong slots and unknown items change nothing.
  hero->Equip(2, 1);
  hero->Equip(0, 99);
  EXPECT_EQ(hero->EquipmentAt(2), 4);
  EXPECT_EQ(hero->EquipmentAt(0), 1);

  // A two-handed weapon in slot 0 sends the shield back to the inventory.
  hero->Equip(0, 2);
  EXPECT_EQ(hero->EquipmentAt(0), 2);
  EXPECT_EQ(hero->EquipmentAt(1), 0);
  EXPECT_EQ(party.ItemCount(3), 2);
  // The sword that the axe replaced has come back as well, so its 5 attack is gone and only the
  // axe's 20 counts.
  EXPECT_EQ(party.ItemCount(1), 2);
  EXPECT_EQ(hero->BaseAttack(), attack + 20);

  hero->Unequip(0);
  EXPECT_EQ(party.ItemCount(2), 2);
  hero->Equip(-1, 1);  // an item type without a slot
  hero->Equip(5, 1);
  EXPECT_EQ(party.ItemCount(1), 2);
  // Equip ignores a slot outside 0 to 4, but these two raise an error for it.
  EXPECT_THROW(hero->CanEquip(5, 1), GameError);
  EXPECT_THROW(hero->SetEquipmentDirect(-1, 1), GameError);
}

TEST_F(HeroEquipment, CursedTwoHandedWeaponHoldsTheOtherHand) {
  // Slot 1 takes a weapon only for a hero with two weapons, so this must be set before the cursed
  // one goes there.
  hero->TwoWeapons = true;
  hero->Equip(1, 7);
  ASSERT_EQ(hero->EquipmentAt(1), 7);
  // A weapon in slot 0 would push the two-handed one out of slot 1. The curse forbids that, so the
  // whole change is refused and the sword stays in the inventory.
  hero->Equip(0, 1);
  EXPECT_EQ(hero->EquipmentAt(0), 0);
  EXPECT_EQ(party.ItemCount(1), 2);
  hero->Unequip(1);  // the curse does not stop the hand that holds it
  EXPECT_EQ(hero->EquipmentAt(1), 0);
}

TEST_F(HeroEquipment, TwoWeaponsUseTheAttackingHand) {
  hero->TwoWeapons = true;
  EXPECT_FALSE(hero->CanEquip(1, 3));  // no shields for a hero with two weapons
  hero->Equip(0, 1);
  hero->Equip(1, 8);
  // The value without equipment, used as the base: the attacking hand adds its own weapon, 5 or 3,
  // while BaseAttack adds both, 8.
  const int32_t table = hero->TableValue(2);
  hero->AttackingHand = 0;
  EXPECT_EQ(hero->HandAttack(), table + 5);
  EXPECT_EQ(hero->HitRate(), 90);
  hero->AttackingHand = 1;
  EXPECT_EQ(hero->HandAttack(), table + 3);
  EXPECT_EQ(hero->HitRate(), 90);  // a rate of -1 counts as 90
  EXPECT_EQ(hero->BaseAttack(), table + 8);

  // The equipment screen lists weapons for the second hand: the empty choice and four weapons.
  EXPECT_EQ(hero->EquippableCount(1), 1 + 4);
  // The choices come in id order, 1, 2, 7 and 8, with the empty choice, 0, after them.
  EXPECT_EQ(hero->EquippableAt(1, 0), 1);
  EXPECT_EQ(hero->EquippableAt(1, 3), 8);
  EXPECT_EQ(hero->EquippableAt(1, 4), 0);
}

TEST_F(HeroEquipment, UsabilityPerHeroOrPerClass) {
  ItemRecord& sword = *itemTable.FindById(1);
  // A 1 in this table forbids the item. It is set for hero 1, so hero 2 can still use the sword.
  sword.HeroUsable.Set(1, 0, 1);
  EXPECT_FALSE(hero->CanEquip(0, 1));
  EXPECT_TRUE(RuntimeHero(2).CanEquip(0, 1));
  // Once usability goes by class the hero table is no longer asked, and hero 1 may use the sword
  // again.
  systemRecord.EquipByClass = 1;
  EXPECT_TRUE(hero->CanEquip(0, 1));
  sword.ClassUsable.Set(1, 0, 1);  // index 1: heroes without a class
  EXPECT_FALSE(hero->CanEquip(0, 1));
  EXPECT_FALSE(RuntimeHero(2).CanEquip(0, 1));
}

TEST_F(HeroEquipment, BattleItemListAddsEquippedSkillItemsOnce) {
  ItemRecord& staff = Item(9, ItemRecord::Weapon);
  staff.InvokesSkill = true;
  hero->TwoWeapons = true;
  // Sets the slot without needing the item in the inventory, so the staff can enter the list only
  // through being worn.
  hero->SetEquipmentDirect(0, 9);
  hero->SetEquipmentDirect(1, 9);
  auto list = hero->BattleItemList();
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list.back(), (std::pair<int32_t, int32_t>{9, 1}));
  party.GainItem(9, 2);
  list = hero->BattleItemList();
  // Two carried and one for being worn; the second hand holding the same staff adds nothing.
  EXPECT_EQ(list.back(), (std::pair<int32_t, int32_t>{9, 3}));
}

TEST_F(HeroTest, BattleCommandEdits) {
  const auto visible = [this] {
    std::vector<int32_t> v;
    for (int i = 0; i < 7; ++i) v.push_back(hero->CommandAt(i));
    return v;
  };
  EXPECT_EQ(visible(), (std::vector<int32_t>{1, 2, 3, 0, -1, -1, -1}));
  // An edit that leaves the list as it was still marks the commands as the hero's own.
  hero->EditCommands(2, true);  // already there
  EXPECT_TRUE(hero->CustomCommands);
  EXPECT_EQ(visible(), (std::vector<int32_t>{1, 2, 3, 0, -1, -1, -1}));
  // The new command takes the place of the 0, which moves one entry on and stays behind the
  // commands; -1 marks a free entry.
  hero->EditCommands(5, true);
  EXPECT_EQ(visible(), (std::vector<int32_t>{1, 2, 3, 5, 0, -1, -1}));
  hero->EditCommands(1, false);  // removing the first moves the others up
  EXPECT_EQ(visible(), (std::vector<int32_t>{2, 3, 5, 0, -1, -1, -1}));
  hero->EditCommands(9, true);  // past the battle commands
  hero->EditCommands(-3, true);
  EXPECT_EQ(visible(), (std::vector<int32_t>{2, 3, 5, 0, -1, -1, -1}));

  // The free entry is the last one: the command goes there and nothing is written past it.
  hero->Commands = {1, 2, 3, 4, 5, 6, 0};
  hero->EditCommands(7, true);
  EXPECT_EQ(hero->Commands, (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));
  hero->EditCommands(8, true);  // full: unchanged
  EXPECT_EQ(hero->Commands, (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));

  // Removing command 0 clears the whole list: a 0 comes first and the rest become free.
  hero->EditCommands(0, false);
  EXPECT_EQ(hero->Commands, (std::array<int32_t, 7>{0, -1, -1, -1, -1, -1, -1}));
}

class HeroClass : public HeroTest {
 protected:
  HeroClass() {
    ClassRecord& knight = classTable.FindOrCreate(1);
    knight.TwoWeapons = true;
    knight.ExpBase = 20;
    // Without an increase the curve is a straight line: level L needs (L - 1) * 20, which gives 40
    // at level 3.
    knight.ExpIncrease = 0;
    for (int level = 1; level <= 99; ++level) {
      // Every parameter value shows its level, so a test can tell which one was read: 503 is
      // maximum HP at level 3 and 501 at level 1. The curve for maximum SP stays at 0.
      knight.Curves.Set(0, level, static_cast<uint16_t>(500 + level));
      knight.Curves.Set(1, level, 0);
      for (int p = 2; p <= 5; ++p) knight.Curves.Set(p, level, static_cast<uint16_t>(50 + level));
    }
    knight.BattleCommands.Ids = {4, 5, 0, -1, -1, -1, 0};
    Learn(knight.Learning, 1, 1, 5);
    Learn(knight.Learning, 2, 2, 6);
    Item(1, ItemRecord::Weapon).Attack = 5;
    party.GainItem(1, 1);
    hero->Equip(0, 1);
    hero->RaiseLevel(2, false);  // level 3, skills 2 and 3
  }
};

TEST_F(HeroClass, NewClassKeepsTheLevelOnItsOwnCurve) {
  // The second argument is false to keep the level. Of the last two, 3 takes the parameters from
  // the class at the current level and 1 drops the old skills before learning again.
  hero->ChangeClass(1, false, true, 3, 1);
  EXPECT_EQ(hero->ClassId(), 1);
  EXPECT_EQ(hero->Level, 3);
  EXPECT_EQ(hero->Experience, 40);  // the knight's requirement for level 3
  EXPECT_EQ(hero->MaxHp(), 503);
  EXPECT_EQ(hero->MaxSp(), 0);
  // Skills 2 and 3 are gone, and the knight's skill 5 is missing because it belongs to level 1,
  // where the climb starts; 6 comes with level 2.
  EXPECT_EQ(hero->Skills, (std::vector<uint16_t>{6}));  // learned again on the way from 1 to 3
  EXPECT_EQ(hero->EquipmentAt(0), 0);
  EXPECT_EQ(party.ItemCount(1), 1);
  EXPECT_TRUE(hero->TwoWeapons);
  EXPECT_EQ(hero->CommandAt(0), 4);
  EXPECT_EQ(hero->Sp, 0);
  EXPECT_FALSE(hooks.Messages.empty());

  // The same class again, with skills kept: nothing moves.
  hero->ChangeClass(1, false, false, 3, 0);
  EXPECT_EQ(hero->Level, 3);
  EXPECT_EQ(hero->Skills, (std::vector<uint16_t>{6}));
}

TEST_F(HeroClass, ModesCarrySkillsAndParameters) {
  // Taken with the sword on, so keeping the attack through the change, which takes the sword off,
  // needs a bonus for its 5 points.
  const int32_t maxHp = hero->MaxHp(), attack = hero->Attack();
  hero->ChangeClass(1, true, false, 0, 2);  // back to level 1, skills added back, parameters kept
  EXPECT_EQ(hero->Level, 1);
  EXPECT_EQ(hero->Skills, (std::vector<uint16_t>{2, 3, 5}));
  EXPECT_EQ(hero->MaxHp(), maxHp);
  EXPECT_EQ(hero->Attack(), attack);  // the bonus makes up for the sword that went back
  EXPECT_EQ(party.ItemCount(1), 1);

  // The calls build on one another: half is taken of the maximum that the change before this one
  // kept.
  hero->ChangeClass(0, true, false, 1, 0);  // no class, half the parameters
  EXPECT_EQ(hero->MaxHp(), maxHp / 2);
  hero->ChangeClass(1, true, false, 2, 0);  // parameters of the class at level 1
  EXPECT_EQ(hero->MaxHp(), 501);
  EXPECT_EQ(hero->BaseAttack(), 51);
  // A class the database lacks changes nothing; under --strict it is the fixed error.
  hero->ChangeClass(9, true, false, 0, 0);
  EXPECT_EQ(hero->ClassId(), 1);
  EXPECT_EQ(hero->MaxHp(), 501);
  Log::SetStrict(true);
  EXPECT_THROW(hero->ChangeClass(9, true, false, 0, 0), GameError);
  // The setting is shared by the whole program, so left on it would reach the tests that run after
  // this one.
  Log::SetStrict(false);
  EXPECT_EQ(hero->ClassId(), 1);
}

TEST_F(HeroClass, DeadHeroStaysDead) {
  // Adding condition 1 brings HP to 0. The class change must neither refill HP nor remove the
  // condition.
  hero->AddCondition(1);
  hero->ChangeClass(1, false, false, 0, 0);
  EXPECT_EQ(hero->Hp, 0);
  EXPECT_TRUE(hero->HasCondition(1));
}

TEST_F(HeroTest, StepEffectsOfConditions) {
  ConditionRecord& poison = Condition(2);
  poison.Persistence = 1;
  poison.Changes = {0, 0, 5, 3, 0, 0, 2, 1};  // lose 3 HP every 5 steps, 1 SP every 2
  hero->AddCondition(2);
  hero->Hp = 4;
  hero->Sp = 10;
  for (int step = 1; step <= 10; ++step) {
    party.CountStep();
    hero->StepConditionEffects();
  }
  // HP is due at steps 5 and 10, SP at 2, 4, 6, 8 and 10, so SP goes from 10 to 5. The two flashes
  // match the two HP steps; SP losses do not flash.
  EXPECT_EQ(hero->Hp, 1);  // 4 - 3, then a loss that may not kill
  EXPECT_EQ(hero->Sp, 5);
  EXPECT_EQ(hooks.Flashes, 2);
}

TEST_F(HeroTest, SaveRoundTripFillsInHeroesTheSaveLacks) {
  hero->SetName("Zed");
  // 40 lies between the 35 of level 3 and the 60 of level 4, so a total worked out again from the
  // level on loading would show up as 35.
  hero->GainExp(40, false);
  hero->AddBonus(Hero::bnAgility, 7);
  Condition(2).Persistence = 1;
  hero->AddCondition(2);
  hero->Row = 1;
  CatalogWriter out;
  heroes.WriteToStream(out);

  // The save knows three heroes; the database has five by now.
  Heroes loaded(&env);
  CatalogReader in(out.Bytes(), "Save01.lsd");
  loaded.ReadFromStream(in);
  loaded.Loaded();
  ASSERT_EQ(loaded.Count(), 5u);
  const veskan::Hero& back = loaded.LookupById(1);
  EXPECT_EQ(back.Name(), "Zed");
  EXPECT_EQ(back.Level, 3);
  EXPECT_EQ(back.Experience, 40);
  EXPECT_EQ(back.Bonuses[5], 7);
  EXPECT_EQ(back.Skills, hero->Skills);
  EXPECT_TRUE(back.HasCondition(2));
  EXPECT_EQ(back.Row, 1);
  EXPECT_EQ(back.Hp, hero->Hp);
  EXPECT_EQ(loaded.LookupById(5).Level, 1);
}

}  // namespace
}  // namespace veskan::testing

namespace veskan::testing {
namespace {

TEST_F(HeroTest, SavedValuesOutsideTheirRangesAreBroughtBack) {
  std::string bytes;
  // Builds a save record by hand: packed id, packed payload length in bytes, then the payload. The
  // single zero byte appended at the end closes the record.
  auto chunk = [&bytes](uint32_t id, const std::string& payload) {
    AppendPackedInt(bytes, id);
    AppendPackedInt(bytes, static_cast<uint32_t>(payload.size()));
    bytes += payload;
  };
  auto packed = [](int32_t v) {
    std::string s;
    AppendPackedInt(s, static_cast<uint32_t>(v));
    return s;
  };
  chunk(31, packed(2147483647));  // level
  chunk(32, packed(-5));          // experience
  chunk(51, packed(40));          // 40 skills claimed, 3 held
  // The length is passed because the text holds zero bytes, at which a plain literal would end.
  // These are 16-bit ids, low byte first: 3, 1, 3, which are read as the sorted list 1, 3 without
  // the repeat.
  chunk(52, std::string("\x03\0\x01\0\x03\0", 6));
  chunk(81, packed(20));  // 20 counters, 10 held, 6 conditions
  // Twenty bytes make ten 16-bit counters, and the reader cuts them to the six conditions the
  // database has.
  chunk(82, std::string(20, '\x01'));
  bytes += '\0';
  veskan::Hero& h = RuntimeHero(2);
  CatalogReader in(bytes, "Save03.lsd");
  h.ReadFromStream(in);
  EXPECT_EQ(h.Level, 99);
  EXPECT_EQ(h.Experience, 0);
  EXPECT_EQ(h.Skills, (std::vector<uint16_t>{1, 3}));
  EXPECT_EQ(h.ConditionCounters.size(), 6u);
  // Reading brings level and experience into range separately, leaving 99 beside 0. Losing nothing
  // still works the level out again, and 0 experience means level 1.
  h.LoseExp(0);  // and the level loop ends at once
  EXPECT_EQ(h.Level, 1);
}

}  // namespace
}  // namespace veskan::testing

namespace veskan::testing {
namespace {

TEST_F(HeroEquipment, HandAttackTakesTheConditionEffect) {
  hero->Equip(0, 1);
  const int32_t plain = hero->HandAttack();
  Condition(2).ParameterEffect = 0;
  // The first flag stands for attack. An effect of 0 halves it and, as further down, 1 doubles it.
  Condition(2).AffectsParameter = {true, false, false, false};
  hero->AddCondition(2);
  EXPECT_EQ(hero->HandAttack(), plain / 2);
  // Even when the attack itself is already at its floor of 1.
  hero->Modifiers[0] = -1000;
  EXPECT_EQ(hero->Attack(), 1);
  // Half of 1 is 0 in whole numbers, so the floor has to be applied again after the condition.
  EXPECT_EQ(hero->HandAttack(), 1);
  hero->Modifiers[0] = 0;
  Condition(3).ParameterEffect = 1;
  Condition(3).AffectsParameter = {true, false, false, false};
  hero->AddCondition(3);
  EXPECT_EQ(hero->HandAttack(), plain);  // halving and doubling cancel
}

}  // namespace
}  // namespace veskan::testing

#pragma once
// A headless game with two heroes in the party and the main form's own menu scene, for the
// menu's rules and its screens. Records are made by the tests; the scene is the real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ShellHarness.h"
#include "data/ConditionRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "map/TeleportTargets.h"
#include "ui/MenuScene.h"

namespace veskan::test {

// Tests run in parallel processes: each gets its own game folder, removed once the player on
// it is gone (declared before the harness).
struct MenuFolder {
  std::string Name = "menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "-" + std::to_string(getpid());
  ~MenuFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("veskan-test-" + Name), ignored);
  }
};

constexpr int32_t kArel = 1, kBryn = 2;
constexpr int32_t kDeath = 1, kPoison = 2, kDaze = 3;

struct MenuFixture {
  MenuFixture() : harness(folder.Name), c(harness.form->Context()), db(*c.Database) {
    db.Conditions.ResetToCount(3);
    ConditionRecord& death = *db.Conditions.FindById(kDeath);
    death.Name = "Dead";
    death.Restriction = 1;
    death.Persistence = 1;
    db.Conditions.FindById(kPoison)->Name = "Poison";
    db.Conditions.FindById(kPoison)->Persistence = 1;
    db.Conditions.FindById(kDaze)->Name = "Daze";  // ends with the battle
    db.Heroes.ResetToCount(2);
    db.Heroes.FindById(kArel)->Name = "Arel";
    db.Heroes.FindById(kBryn)->Name = "Bryn";
    db.Items.ResetToCount(0);
    db.Skills.ResetToCount(0);
    c.Heroes->Reset();
    c.Party->Reset();
    c.Party->AddMember(kArel);
    c.Party->AddMember(kBryn);
    for (int32_t id : {kArel, kBryn}) Settle(Hero(id), 100, 50);
    c.System->CurrentScene = scMenu;
  }

  // Maximum HP and SP made round, both full.
  static void Settle(veskan::Hero& hero, int32_t maxHp, int32_t maxSp) {
    hero.AddBonus(0, maxHp - hero.MaxHp());
    hero.AddBonus(1, maxSp - hero.MaxSp());
    hero.Hp = hero.MaxHp();
    hero.Sp = hero.MaxSp();
  }

  veskan::Hero& Hero(int32_t id) { return c.Heroes->LookupById(id); }
  ItemRecord& NewItem(uint8_t type, const std::string& name = "Thing") {
    ItemRecord& item = db.Items.FindOrCreate(static_cast<int32_t>(db.Items.Count()) + 1);
    item.Name = name;
    item.ItemType = type;
    return item;
  }
  SkillRecord& NewSkill(uint8_t type, uint8_t scope, const std::string& name = "Art") {
    SkillRecord& skill = db.Skills.FindOrCreate(static_cast<int32_t>(db.Skills.Count()) + 1);
    skill.Name = name;
    skill.Type = type;
    skill.Scope = scope;
    // No variance and no parameter share: the effect is the base value.
    skill.PhysicalRating = skill.MagicalRating = skill.Variance = 0;
    return skill;
  }
  // A skill item (or equipment invoking a skill) for `skill`.
  ItemRecord& ItemFor(const SkillRecord& skill, uint8_t type = ItemRecord::SkillItem) {
    ItemRecord& item = NewItem(type, "Scroll of " + skill.Name);
    item.SkillId = skill.Id;
    item.InvokesSkill = type != ItemRecord::SkillItem;
    return item;
  }

  MenuScene& Scene() { return static_cast<MenuScene&>(*c.Scene(scMenu)); }
  // One frame of the menu with `input` newly pressed.
  void Frame(int input = -1) {
    c.Input->Pressed = c.Input->Repeat = input >= 0 ? 1u << input : 0u;
    Scene().Update();
    Scene().Draw();
    c.Input->Pressed = c.Input->Repeat = 0;
  }

  MenuFolder folder;
  Harness harness;
  GameContext& c;
  Database& db;
};

}  // namespace veskan::test

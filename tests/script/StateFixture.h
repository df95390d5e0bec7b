#pragma once
// The script fixture with a small database of heroes, classes, skills, items and conditions,
// the runtime heroes and party built from it, and a one-shot runner for command lists.
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "data/BattleCommandRecord.h"
#include "data/BattleSettings.h"
#include "data/ClassRecord.h"
#include "data/ConditionRecord.h"
#include "data/HeroRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "map/PartyCharacter.h"

namespace veskan::test {

// Heroes 1..5: experience base 10, extra 5 (level 2 at 15, level 3 at 35, level 4 at 60); max HP
// 100 + 10 x level, defense 8 + level, spirit 6 + level. Hero 1 learns skill 2 at level 3 and
// skill 3 at level 5. Items: 1 medicine, 2 and 3 one-handed weapons, 4 a two-handed weapon,
// 5 a shield, 6 armour, 7 a cursed two-handed weapon. Conditions: 1 death, 2 poison.
struct StateFixture : ScriptFixture {
  explicit StateFixture(const std::string& name, std::vector<uint16_t> party = {1})
      : ScriptFixture(name) {
    Database& db = *world->Database;
    db.Vocabulary.Reset();
    db.Battle.Reset();
    db.Battle.Commands.ResetToCount(8);
    ConditionRecord& death = db.Conditions.FindOrCreate(1);
    death.Name = "Dead";
    death.Persistence = 1;
    death.Priority = 100;
    death.Restriction = 1;
    db.Conditions.FindOrCreate(2).Name = "Poison";
    db.Skills.ResetToCount(6);
    for (SkillRecord& s : db.Skills) s.Name = "Skill" + std::to_string(s.Id);
    db.Classes.ResetToCount(1);
    for (int id = 1; id <= 5; ++id) Hero(db, id);
    HeroRecord& first = *db.Heroes.FindById(1);
    first.Learning.FindOrCreate(1).Level = 3;
    first.Learning.FindById(1)->SkillId = 2;
    first.Learning.FindOrCreate(2).Level = 5;
    first.Learning.FindById(2)->SkillId = 3;
    Item(db, 1, ItemRecord::Medicine);
    Item(db, 2, ItemRecord::Weapon).Attack = 5;
    Item(db, 3, ItemRecord::Weapon).Attack = 7;
    Item(db, 4, ItemRecord::Weapon).TwoHanded = 1;
    Item(db, 5, ItemRecord::Shield).Defense = 4;
    Item(db, 6, ItemRecord::Armor).Defense = 6;
    ItemRecord& cursed = Item(db, 7, ItemRecord::Weapon);
    cursed.TwoHanded = 1;
    cursed.Cursed = true;
    db.System.InitialParty = party;
    db.System.PartyCount = static_cast<int32_t>(party.size());

    GameContext& game = Game();
    game.BattleEnv->Database = BattleTablesOf(db);
    game.Heroes->Reset();
    game.Party->Reset();
    world->Characters->Members = game.Party;
    world->Characters->System = game.System;
    status = std::make_unique<Status>(*game.Party);
    field->SetPartyStatus(status.get());
  }

  static HeroRecord& Hero(Database& db, int id) {
    HeroRecord& h = db.Heroes.FindOrCreate(id);
    h.Name = "Hero" + std::to_string(id);
    h.ExpBase = 10;
    h.ExpIncrease = 5;
    h.ExpCorrection = 0;
    h.InitialLevel = 1;
    h.MaxLevel = 50;
    for (int level = 1; level <= 99; ++level) {
      h.Curves.Set(0, level, static_cast<uint16_t>(100 + 10 * level));
      h.Curves.Set(1, level, static_cast<uint16_t>(20 + 2 * level));
      h.Curves.Set(2, level, static_cast<uint16_t>(10 + level));
      h.Curves.Set(3, level, static_cast<uint16_t>(8 + level));
      h.Curves.Set(4, level, static_cast<uint16_t>(6 + level));
      h.Curves.Set(5, level, static_cast<uint16_t>(5 + level));
    }
    return h;
  }

  static ItemRecord& Item(Database& db, int id, uint8_t type) {
    ItemRecord& item = db.Items.FindOrCreate(id);
    item.ItemType = type;
    item.Name = "Item" + std::to_string(id);
    return item;
  }

  veskan::Hero& RuntimeHero(int id) { return Game().Heroes->LookupById(id); }
  SystemState& System() { return *Game().System; }
  veskan::Party& Party() { return *Game().Party; }

  // Runs the commands once from an autorun event that erases itself at the end; the map's other
  // events go unless kept.
  void Run(std::vector<EventCommand> commands, bool keepEvents = false) {
    Prepare(std::move(commands), keepEvents);
    RunFrames(1);
  }
  // Run without the frame: the runtime events exist and the list starts with the next frame.
  void Prepare(std::vector<EventCommand> commands, bool keepEvents = false) {
    if (!keepEvents) map.Unit().Events.Clear();
    commands.push_back(Cmd(12320));
    AddEvent(1, 1, {{EventPageRecord::kTriggerAutorun, commands}});
    Enter();
  }

  // The field's game-over check over the real party.
  struct Status : FieldPartyStatus {
    explicit Status(const veskan::Party& p) : party(p) {}
    bool HasMembers() const override { return party.MemberCount() > 0; }
    bool AnyMemberCanAct() const override {
      for (int i = 0; i < party.MemberCount(); ++i)
        if (const veskan::Hero* hero = party.Member(i); hero && hero->CanAct()) return true;
      return false;
    }
    const veskan::Party& party;
  };
  std::unique_ptr<Status> status;
};

}  // namespace veskan::test

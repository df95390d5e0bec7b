#pragma once
// The battle tests' small database in the battle scene, with a party and a troop of one monster.
#include <initializer_list>

#include "battle/BattleCore.h"
#include "battle/Monster.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleFixture.h"

namespace veskan::testing {

class TroopFixture : public BattleFixture {
 protected:
  // Heroes `members` join the party; troop 1 is one monster 1, "Slime", of `monsterHp` HP.
  explicit TroopFixture(std::initializer_list<int> members, int32_t monsterHp) {
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    system.CurrentScene = scBattle;
    NewGame();
    for (int id : members) party.AddMember(id);
    MonsterRecord& monster = monsterTable.FindOrCreate(1);
    monster.Name = "Slime";
    monster.MaxHp = monsterHp;
    troopTable.FindOrCreate(1).Members.Append().MonsterId = 1;
  }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
};

}  // namespace veskan::testing

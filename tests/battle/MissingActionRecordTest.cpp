// A battle action whose record the database lacks (the skill of an item, deleted since) does
// nothing, with one warning; under --strict it is the fixed error.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "battle/BattleCore.h"
#include "battle/Monster.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

using Act = BattlerAction;

class MissingActionRecord : public BattleFixture {
 protected:
  MissingActionRecord() {
    Log::SetQuiet(true);
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    system.CurrentScene = scBattle;
    NewGame();
    party.AddMember(1);
    MonsterRecord& slime = monsterTable.FindOrCreate(1);
    slime.Name = "Slime";
    slime.MaxHp = 500;
    troopTable.FindOrCreate(1).Members.Append().MonsterId = 1;
    BattleRequest request;
    request.TroopId = 1;
    core.Start(request);
  }
  ~MissingActionRecord() override {
    Log::SetStrict(false);
    Log::SetQuiet(false);
  }
  // Hero 1 uses `itemId` on the slime at once.
  void UseItem(int32_t itemId) {
    veskan::Hero& hero = *core.Hero(0);
    hero.Action.Reset();
    hero.Action.Kind = Act::akItem;
    hero.Action.ItemId = itemId;
    hero.Action.TargetKind = Act::tgMonster;
    hero.Action.TargetIndex = 0;
    core.Queue.push_back(&hero);
    core.ServeQueue();
  }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
  BattleView view;
  BattleCore core{env, view};
};

TEST_F(MissingActionRecord, ItemWhoseSkillIsMissingDoesNothing) {
  ItemRecord& scroll = Item(1, ItemRecord::SkillItem);
  scroll.SkillId = 99;
  party.GainItem(1, 2);
  const int32_t hp = core.Troop().ItemAt(0)->Hp;
  UseItem(1);
  EXPECT_EQ(core.Troop().ItemAt(0)->Hp, hp);
  Log::SetStrict(true);
  EXPECT_THROW(UseItem(1), GameError);
}

}  // namespace
}  // namespace veskan::testing

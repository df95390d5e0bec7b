/*
 * Runs the steps after a battle in a fixed order: event pages, armour conditions, then the defeat
 * handling, which needs both a boDefeat outcome and a battle that no event started. The first two
 * work on the BattleEnv and are passed over when the context has none. The defeat step reads the
 * database, the field scene and the interpreter from the context instead, and checks each before
 * using it. No state is kept here between calls.
 */
#include "battle/BattleAftermath.h"

#include <string>

#include "base/Log.h"
#include "data/BattleSettings.h"
#include "data/ConditionRecord.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/ItemRecord.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "script/MainInterpreter.h"

namespace veskan {

void BattleAftermath::Apply(GameContext& context, const BattleRequest& request, int32_t outcome) {
  if (context.BattleEnv) {
    context.BattleEnv->Hook().RefreshMapEventPages();
    DropBattleArmorConditions(*context.BattleEnv);
  }
  if (outcome == boDefeat && !request.StartedByEvent) SendDefeatedParty(context);
}

void BattleAftermath::DropBattleArmorConditions(BattleEnv& env) {
  if (!env.Party) return;
  Party& party = *env.Party;
  for (int m = 0; m < party.MemberCount(); ++m) {
    Hero& hero = *party.Member(m);
    for (int slot = Hero::slShield; slot < Hero::kEquipSlots; ++slot) {
      const ItemRecord* item = FindItemRecord(env, hero.EquipmentAt(slot));
      if (!item || !item->IsArmor() || item->InflictsOnWearer == 0) continue;
      // Condition ids start at 1, so the bound is inclusive: with Usable() at 3 the ids 1, 2 and 3
      // are tested. The 64-bit counter cannot overflow at the upper end.
      for (int64_t c = 1; c <= static_cast<int64_t>(item->Conditions.Usable()); ++c) {
        const ConditionRecord* condition = FindConditionRecord(env, static_cast<int32_t>(c));
        if (item->HasCondition(c) && condition && condition->Persistence != 1)
          hero.RemoveCondition(static_cast<int32_t>(c));
      }
    }
  }
}

void BattleAftermath::SendDefeatedParty(GameContext& context) {
  const Database* db = context.Database;
  if (!db) return;
  const BattleSettings& settings = db->Battle;
  // The screen is still dark: the party stands on the destination before the field shows.
  if (FieldScene* field = FieldSceneOf(context); field && settings.DefeatMoves) {
    field->RequestTeleport(settings.DefeatMap, settings.DefeatX, settings.DefeatY, settings.DefeatDirection);
    field->PerformTeleport();
  }
  // The event does not depend on the move: it still starts when DefeatMoves is off, and an id of 0
  // or less means there is none to run.
  const int32_t id = settings.DefeatCommonEvent;
  if (id <= 0 || !context.Interpreter) return;
  const CommonEventRecord* common = db->CommonEvents.FindById(id);
  if (!common) {
    Log::WarnOnce("defeat-common-event",
                  "the common event " + std::to_string(id) + " to run after a lost battle does not exist");
    return;
  }
  context.Interpreter->PushCall(0, common->Commands);
}

}  // namespace veskan

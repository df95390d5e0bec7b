#pragma once
// What a battle that returns to the field leaves behind: the map's events choose their pages
// again, the conditions armour gave only for the battle go, and a lost battle that no event
// handles sends the party where the battle settings say and starts their common event.
#include <cstdint>

#include "game/SceneRequests.h"

namespace veskan {

struct BattleEnv;
struct GameContext;

class BattleAftermath {
 public:
  // Called once the current scene is the field again, before the field is shown.
  static void Apply(GameContext& context, const BattleRequest& request, int32_t outcome);
  // Conditions that end with the battle stay while it runs when a member's armour inflicts
  // them; they go now.
  static void DropBattleArmorConditions(BattleEnv& env);

 private:
  static void SendDefeatedParty(GameContext& context);
};

}  // namespace veskan

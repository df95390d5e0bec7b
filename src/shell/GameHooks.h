#pragma once
// What the party and the heroes ask of the running game, answered from the game's context.
#include "battle/BattleEnv.h"

namespace veskan {

struct GameContext;

class TGameHooks : public IPartyHooks {
 public:
  explicit TGameHooks(GameContext& context) : context_(context) {}
  void RefreshMapEventPages() override;

 private:
  GameContext& context_;
};

}  // namespace veskan

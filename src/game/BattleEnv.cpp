/*
 * Answers scene, service and chance questions from the wired pointers, with a do-nothing answer
 * where one is null.
 */
#include "game/BattleEnv.h"

#include "base/Random.h"
#include "game/GameContext.h"
#include "game/SystemState.h"

namespace veskan {

bool BattleEnv::InMenu() const { return System && System->CurrentScene == scMenu; }
bool BattleEnv::InBattle() const { return System && System->CurrentScene == scBattle; }
IPartyHooks& BattleEnv::Hook() const {
  static IPartyHooks none;  // stateless: stands in when nothing is wired
  return Hooks ? *Hooks : none;
}
// Without a generator the roll is 0, which passes every "roll < chance" test above 0.
int32_t BattleEnv::RandomBelow(int32_t n) const { return Random ? Random->Next(n) : 0; }
int32_t BattleEnv::Random100() const { return RandomBelow(100); }

}  // namespace veskan

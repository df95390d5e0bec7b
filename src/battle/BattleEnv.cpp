/*
 * Answers scene checks, hook access and random draws through optional pointers: without System the
 * checks are false, without Random a draw is 0, and without Hooks a shared default object serves.
 */
#include "battle/BattleEnv.h"

#include "audio/LGD_System.h"
#include "shell/GameContext.h"
#include "shell/Random.h"

namespace veskan {

bool TBattleEnv::InMenu() const { return System && System->CurrentScene == scMenu; }
bool TBattleEnv::InBattle() const { return System && System->CurrentScene == scBattle; }
IPartyHooks& TBattleEnv::Hook() const {
  static IPartyHooks none;  // stateless: stands in when nothing is wired
  return Hooks ? *Hooks : none;
}
int32_t TBattleEnv::RandomBelow(int32_t n) const { return Random ? Random->Next(n) : 0; }
int32_t TBattleEnv::Random100() const { return RandomBelow(100); }

}  // namespace veskan

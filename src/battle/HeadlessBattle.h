#pragma once
// A battle environment of its own over a loaded database, for battles fought without a game
// around them: the battle simulator, the golden-trace test and the benchmarks.
#include <cstdint>

#include "base/Random.h"
#include "battle/BattleCore.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan {

struct HeadlessBattle {
  explicit HeadlessBattle(const Database& database) {
    System.CurrentScene = scBattle;
    Env.Database = BattleTablesOf(database);
    Env.System = &System;
    Env.Random = &Random;
    Env.Heroes = &Heroes;
    Env.Party = &Party;
  }
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // A fresh battle-test party and the generator at `seed`, before each battle.
  void Restart(uint32_t seed) {
    Heroes.Reset();
    Party.Reset();
    SetupBattleTestParty(Env);
    Random.Seed(seed);
  }

  SystemState System;
  veskan::Random Random;
  BattleEnv Env;
  veskan::Heroes Heroes{&Env};
  veskan::Party Party{&Env};
  BattleView View;
};

}  // namespace veskan

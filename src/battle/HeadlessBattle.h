#pragma once
// A battle environment of its own over a loaded database, for battles fought without a game
// around them: the battle simulator, the golden-trace test and the benchmarks.
#include <cstdint>

#include "audio/LGD_System.h"
#include "battle/BattleCore.h"
#include "battle/BattleEnv.h"
#include "battle/DbAccess.h"
#include "battle/LGD_PartyInfo.h"
#include "battle/LGD_Player.h"
#include "shell/GameContext.h"
#include "shell/Random.h"

namespace veskan {

struct THeadlessBattle {
  explicit THeadlessBattle(const TLcfDatabaseFile& database) {
    System.CurrentScene = scBattle;
    Env.Database = BattleTablesOf(database);
    Env.System = &System;
    Env.Random = &Random;
    Env.Heroes = &Heroes;
    Env.Party = &Party;
  }
  THeadlessBattle(const THeadlessBattle&) = delete;
  THeadlessBattle& operator=(const THeadlessBattle&) = delete;

  // A fresh battle-test party and the generator at `seed`, before each battle.
  void Restart(uint32_t seed) {
    Heroes.Reset();
    Party.Reset();
    SetupBattleTestParty(Env);
    Random.Seed(seed);
  }

  TLcfgSystem System;
  TRandom Random;
  TBattleEnv Env;
  TLcfgPlayer Heroes{&Env};
  TLcfgPartyInfo Party{&Env};
  TBattleView View;
};

}  // namespace veskan

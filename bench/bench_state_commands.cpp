// Variable commands through the interpreter's step: a range over 100,000 variables, and loops of
// 10,000 commands with constant, item and hero operands. Reported per command (or per variable
// for the range).
#include <benchmark/benchmark.h>

#include <memory>

#include "data/Database.h"
#include "data/HeroRecord.h"
#include "data/ItemRecord.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

EventCommand Line(int32_t code, std::vector<int32_t> params) {
  EventCommand line;
  line.Code = code;
  line.Params = std::move(params);
  return line;
}

// The game state the commands touch, without a map: pages have nothing to refresh.
struct StateBench {
  StateBench() {
    HeroRecord& hero = database.Heroes.FindOrCreate(1);
    hero.Name = "Bench";
    for (int level = 1; level <= 99; ++level)
      for (int p = 0; p < 6; ++p) hero.Curves.Set(p, level, static_cast<uint16_t>(10 * level + p));
    database.Items.FindOrCreate(1).ItemType = ItemRecord::Medicine;
    database.Items.FindOrCreate(2).ItemType = ItemRecord::Weapon;
    database.System.InitialParty = {1};
    database.System.PartyCount = 1;
    env.Database = BattleTablesOf(database);
    env.System = &system;
    env.Random = &game.Random;
    env.Party = &party;
    env.Heroes = &heroes;
    heroes.Reset();
    party.Reset();
    party.GainItem(1, 50);
    game.System = &system;
    game.Database = &database;
    game.BattleEnv = &env;
    game.Heroes = &heroes;
    game.Party = &party;
    game.Interpreter = &interpreter;
    system.CurrentScene = scField;
  }

  // Runs `count` commands of the list (its end excluded) from its start.
  void RunList(int count) {
    interpreter.TopFrame().Pc = 0;
    for (int i = 0; i < count; ++i) interpreter.Step();
  }

  Database database;
  SystemState system;
  BattleEnv env;
  Party party{&env};
  Heroes heroes{&env};
  GameContext game;
  MainInterpreter interpreter{game};
};

constexpr int kCommands = 10000;

void RunCommands(benchmark::State& state, const std::vector<EventCommand>& pattern) {
  StateBench bench;
  EventCommandList list;
  for (int i = 0; i < kCommands; ++i) list.Append(pattern[static_cast<size_t>(i) % pattern.size()]);
  list.Append(Line(0, {}));
  bench.interpreter.StartList(0, list);
  for (auto _ : state) {
    bench.RunList(kCommands);
    benchmark::DoNotOptimize(bench.system.GetVariable(1));
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}

// variable 1 += 1
void BM_SimpleVariableCommand(benchmark::State& state) { RunCommands(state, {Line(10220, {0, 1, 0, 1, 0, 1})}); }
BENCHMARK(BM_SimpleVariableCommand);

// variable 1 = count of item 1, variable 2 += hero 1's attack, variable 3 = hero 1's weapon
void BM_ItemAndHeroOperandCommands(benchmark::State& state) {
  RunCommands(state, {Line(10220, {0, 1, 0, 0, 4, 1, 0}), Line(10220, {0, 2, 0, 1, 5, 1, 6}),
                      Line(10220, {0, 3, 0, 0, 5, 1, 10})});
}
BENCHMARK(BM_ItemAndHeroOperandCommands);

// variables 1..100000 += variable 7 (inside the range)
void BM_VariableRange100k(benchmark::State& state) {
  StateBench bench;
  EventCommandList list;
  list.Append(Line(10220, {1, 1, 100000, 1, 1, 7}));
  list.Append(Line(0, {}));
  bench.interpreter.StartList(0, list);
  bench.system.SetVariable(7, 1);
  for (auto _ : state) {
    bench.RunList(1);
    benchmark::DoNotOptimize(bench.system.GetVariable(100000));
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_VariableRange100k);

}  // namespace
}  // namespace veskan

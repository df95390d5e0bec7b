// veskan-tool battle-sim: seeded battles of one troop against the battle-test party, fought
// without a screen, for balancing.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "base/Errors.h"
#include "battle/BattleCore.h"
#include "battle/HeadlessBattle.h"
#include "data/Database.h"
#include "data/ResourceLocator.h"
#include "data/TroopRecord.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan::tool {
namespace {

// Fights one troop over and over without a screen and prints how often the heroes win, how long
// the battles last and how much damage goes each way. RunBattleSim reads the arguments, loads the
// database, and restarts one HeadlessBattle with seed 1, 2, 3 and so on. Each seed gets a fresh
// BattleCore, and its result is added to the running sums, which are divided by the number of
// battles at the end. The constant below is the frame limit handed to RunAutoBattle for one
// battle.
constexpr int kMaxFrames = 200000;

std::string ReadFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  // Thrown inside the try block of RunBattleSim, so a missing database ends as one line on stderr
  // and status 1.
  if (!f) throw GameError(path + ": cannot be read");
  std::string bytes;
  char buffer[65536];
  // fread returning 0 ends the loop; a short last block is appended with just the n bytes it
  // holds.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

int32_t Number(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    // stoi stops at the first character that is no digit, so "12x" gives 12 with used = 2 against
    // a size of 3. Comparing the two rejects such text. Empty, wordy or too large input makes stoi
    // throw and ends at the same UsageError.
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw UsageError(std::string("battle-sim: ") + what + " must be a number, got \"" + text + "\"");
}

// Reads the party as it stands, so it has to run after a Restart. Members 1 and 3 give "heroes 1,
// 3", a single member "hero 1".
std::string HeroList(const Party& party) {
  std::string list = party.MemberCount() == 1 ? "hero " : "heroes ";
  for (int i = 0; i < party.MemberCount(); ++i) list += (i ? ", " : "") + std::to_string(party.Member(i)->Id);
  return list;
}

int RunBattleSim(const std::vector<std::string>& input) {
  std::vector<std::string> args = input;
  // The flag and the option are taken out of args first. What still looks like an option is then
  // refused, and exactly the folder and the troop must remain.
  const bool json = TakeFlag(args, "--json");
  const std::string seedsText = TakeOption(args, "--seeds");
  RejectUnknownOptions(args);
  if (args.size() != 2) throw UsageError("battle-sim: expected GAME_DIR TROOP [--seeds N] [--json]");
  std::string folder = args[0];
  if (folder.back() != '/') folder += '/';
  const int32_t troopId = Number(args[1], "TROOP");
  const int32_t seeds = seedsText.empty() ? 100 : Number(seedsText, "N");
  if (seeds < 1) throw UsageError("battle-sim: N must be at least 1");
  try {
    ResourceLocator plain(folder, {});
    // When the locator finds no such file, the plain joined path is used, so that the error from
    // ReadFile still names a file.
    const std::string path = plain.FindGameFile("VESKAN.ldb").value_or(folder + "VESKAN.ldb");
    Database database;
    database.Parse(ReadFile(path), path);
    if (!database.Troops.FindById(troopId))
      throw GameError(path + ": the database has no troop " + std::to_string(troopId));

    HeadlessBattle battle(database);
    BattleEnv& env = battle.Env;
    BattleView& view = battle.View;
    // The figures of a battle nobody fights would read as a troop everyone escapes from.
    battle.Restart(1);
    if (battle.Party.MemberCount() == 0)
      throw GameError(
          path + ": no hero can fight troop " + std::to_string(troopId) +
          ": the battle-test party and the initial party are empty or name no hero of the database");
    // Goes to stderr, so that the JSON object on stdout stays parseable.
    if (database.System.BattleTestParty.Count() == 0)
      std::fprintf(
          stderr,
          "veskan-tool battle-sim: %s: the battle-test party is empty; the initial party fights (%s)\n",
          path.c_str(), HeroList(battle.Party).c_str());

    int wins = 0, losses = 0, escapes = 0, undecided = 0;
    int64_t turns = 0, heroDamage = 0, monsterDamage = 0;
    for (int32_t seed = 1; seed <= seeds; ++seed) {
      // The seed alone tells the battles apart, so running again with a larger N repeats the
      // earlier battles and adds new ones.
      battle.Restart(static_cast<uint32_t>(seed));
      BattleCore core(env, view);
      core.SetTerrains(&database.Terrain);
      BattleRequest request;
      request.TroopId = troopId;
      const int32_t outcome = RunAutoBattle(core, request, kMaxFrames);
      // A comparison adds 1 or 0. A negative outcome counts as undecided.
      wins += outcome == boVictory;
      losses += outcome == boDefeat;
      escapes += outcome == boEscape || outcome == boAborted;
      undecided += outcome < 0;
      turns += battle.Party.Turns;
      heroDamage += core.DamageByHeroes;
      monsterDamage += core.DamageByMonsters;
    }
    // A double, so that the divisions below keep their fractions: 37 wins of 100 print as 0.3700
    // in JSON and as 37.0% in text. Escaped and undecided battles stay in the divisor.
    const double n = seeds;
    if (json) {
      std::printf(
          "{\"troop\": %d, \"battles\": %d, \"victories\": %d, \"defeats\": %d, \"escapes\": %d, "
          "\"undecided\": %d, \"win_rate\": %.4f, \"mean_turns\": %.2f, \"mean_damage_dealt\": %.2f, "
          "\"mean_damage_taken\": %.2f}\n",
          troopId, seeds, wins, losses, escapes, undecided, wins / n, turns / n, heroDamage / n,
          monsterDamage / n);
    } else {
      std::printf("troop %d, %d battles: win rate %.1f%% (%d won, %d lost, %d escaped, %d undecided)\n",
                  troopId, seeds, 100.0 * wins / n, wins, losses, escapes, undecided);
      std::printf("mean turns %.2f, mean damage dealt %.2f, mean damage taken %.2f\n", turns / n,
                  heroDamage / n, monsterDamage / n);
    }
    return 0;
  } catch (const UsageError&) {
    // Stands ahead of the general handler, so that a UsageError goes on to the caller instead of
    // being printed here with status 1.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veskan-tool battle-sim: %s\n", e.what());
    return 1;
  }
}

// The default of 100 battles is written here and in RunBattleSim; change both together.
constexpr const char* kBattleSimHelp =
    R"(Fights troop TROOP of the game's database N times without a screen, each
battle with its own seed (1 to N), and reports the win rate, the mean
number of turns and the damage dealt and taken: for balancing a fight. The
heroes are the database's battle-test party; when it is empty, its
initial party (and the tool says so).

options:
  --seeds N        the number of battles (default 100)
  --json           the figures as one JSON object

example:
  veskan-tool battle-sim ~/games/Lantern 4 --seeds 500
)";

const ToolCommand kBattleSim{"battle-sim",
                             "GAME_DIR TROOP [--seeds N] [--json]   seeded headless battles of a troop",
                             RunBattleSim, kBattleSimHelp};

}  // namespace
}  // namespace veskan::tool

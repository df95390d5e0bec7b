#pragma once
// The battle interpreter: runs the battle event pages of the troop. It looks for the first page
// whose trigger holds for a check (before an action, after one, at the start), marks it so that
// it runs at most once between two battlers' turn starts, and runs its commands frame by frame
// in the battle's message window.
#include <cstdint>
#include <vector>

#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {

class TroopRecord;
class BattlePageCondition;
class Battler;
struct BattleEnv;

class BattleInterpreter : public Interpreter {
 public:
  enum CheckKind : int { ckBeforeAction = 1, ckAfterAction = 2, ckBattleStart = 3 };
  // Pages the marks cover at least; a troop with more pages gets marks for all of them, so that a
  // later page also runs only once between two turn starts.
  static constexpr size_t kMarkedPages = 100;

  explicit BattleInterpreter(GameContext& game);

  // One flag per page (index 0 is page 1), set when the page is started.
  std::vector<uint8_t> PagesRun;

  void Reset() override;
  void EndFrame() override;
  bool IsBattle() const override { return true; }

  void ClearPageMarks();
  // Starts the first page of `troop` that passes the kind filter and whose conditions all hold;
  // true when one was started. `actor` is the battler about to act or just done (null at the
  // start). Lookups that fail raise the fixed messages.
  bool StartMatchingPage(const TroopRecord& troop, int kind, const Battler* actor, const BattleEnv& env);
  // Whether one condition of a trigger holds (exposed for the checking tool and tests).
  static bool ConditionHolds(const BattlePageCondition& trigger, int bit, const Battler* actor,
                             const BattleEnv& env);
  // Runs the started page's commands for one game frame. `anyMonsterLeft` false: no command runs.
  // Returns false when a command could not proceed (the battle's events are no longer due).
  bool RunBattleFrame(bool anyMonsterLeft);

 private:
  bool ShowPoolLines();
};

}  // namespace veskan

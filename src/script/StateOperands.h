#pragma once
// What the switch, variable, party and hero commands share: the target range of switch and
// variable commands, the constant-or-variable operand, the variable clamp, and the follow-up of
// a change that pages or the game-over check can see.
#include <algorithm>
#include <cstdint>

#include "data/EventCommand.h"
#include "game/SystemState.h"

namespace veskan {

class Interpreter;

// Every value a command stores in a variable stays within this.
inline constexpr int32_t kVariableLimit = 9999999;

inline int32_t ClampVariable(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -kVariableLimit, kVariableLimit));
}

// The ids a switch or variable command changes, inclusive; empty when Last < First.
struct IdRange {
  int64_t First = 1;
  int64_t Last = 0;
};

// Param(0): 0 the id Param(1); 1 the ids Param(1)..Param(2); 2 the id held in variable Param(1).
// Ids that the system state can never store (below 1, above its ceiling) are left out, so that a
// range up to 2^31 costs no more than the ids that exist.
inline IdRange TargetRange(const SystemState& system, const EventCommand& line) {
  int64_t first = 1, last = 0;
  switch (line.Param(0)) {
    case 0:
      first = last = line.Param(1);
      break;
    case 1:
      first = line.Param(1);
      last = line.Param(2);
      break;
    case 2:
      first = last = system.GetVariable(line.Param(1));
      break;
    default:
      break;
  }
  return {std::max<int64_t>(first, 1), std::min<int64_t>(last, SystemState::kMaxStateId)};
}

// The operand (k, v): Param(k) 0 the constant Param(v), 1 the variable Param(v), otherwise 0.
inline int32_t OperandAt(const SystemState& system, const EventCommand& line, int k, int v) {
  switch (line.Param(k)) {
    case 0:
      return line.Param(v);
    case 1:
      return system.GetVariable(line.Param(v));
    default:
      return 0;
  }
}

// After a change of party members or of a hero's state: pages choose again, then the field looks
// for a party that can no longer act. Both may end the running frame: call it last.
void AfterHeroChange(Interpreter& s);

}  // namespace veskan

#pragma once
// Small rules shared by the battler units.
#include <cstdint>

#include "data/SkillRecord.h"

namespace veskan::unitrules {

inline int32_t ClampWide(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Skill scopes: 0 one enemy, 1 all enemies, 2 self, 3 one ally, 4 all allies.
inline bool IsAllyScope(uint8_t scope) { return scope >= 2 && scope <= 4; }
// Types 0 and 4 and above are ordinary skills; 1 teleport, 2 escape, 3 switch.
inline bool IsOrdinarySkill(const SkillRecord& s) { return s.Type == 0 || s.Type > 3; }

inline constexpr int32_t kMaxCounter = 0xFFFF;  // condition counters are stored in 16 bits

}  // namespace veskan::unitrules

/*
 * Gives switches and variables by id over arrays that start empty and grow on write. Reads outside
 * the stored range give off or 0; both setters share one template that drops ids outside 1 to
 * kMaxStateId.
 */
#include "audio/LGD_System.h"

#include <string>

#include "shell/Log.h"

namespace veskan {
namespace {

template <class T>
void StoreGrowing(std::vector<T>& values, int32_t id, T value, const char* what) {
  if (id < 1) return;
  if (id > TLcfgSystem::kMaxStateId) {
    Log::WarnOnce(std::string("state-id-") + what,
                  std::string("a ") + what + " id above " + std::to_string(TLcfgSystem::kMaxStateId) +
                      " was written and ignored (" + std::to_string(id) + ")");
    return;
  }
  // Writing id 5 to an empty array makes five elements, and ids 1 to 4 then read 0.
  if (static_cast<size_t>(id) > values.size()) values.resize(static_cast<size_t>(id), T{});
  values[static_cast<size_t>(id) - 1] = value;
}

}  // namespace

void TLcfgSystem::Reset() {
  *this = TLcfgSystem{};
  // A newly built object has 6 here, a reset one 0.
  CurrentScene = 0;
}

bool TLcfgSystem::GetSwitch(int32_t id) const {
  return id >= 1 && id <= SwitchCount() && Switches[static_cast<size_t>(id) - 1] != 0;
}

void TLcfgSystem::SetSwitch(int32_t id, bool on) { StoreGrowing<uint8_t>(Switches, id, on ? 1 : 0, "switch"); }

int32_t TLcfgSystem::GetVariable(int32_t id) const {
  return id >= 1 && id <= VariableCount() ? Variables[static_cast<size_t>(id) - 1] : 0;
}

void TLcfgSystem::SetVariable(int32_t id, int32_t value) { StoreGrowing(Variables, id, value, "variable"); }

}  // namespace veskan

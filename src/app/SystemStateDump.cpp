/*
 * Writes the switches and variables as two JSON arrays in stored order; any nonzero switch byte
 * becomes true.
 */
#include "app/SystemStateDump.h"

#include "app/StateDump.h"
#include "game/SystemState.h"

namespace veskan {

void DumpSystemState(const SystemState& system, JsonWriter& json) {
  json.Key("switches");
  json.BeginArray();
  for (uint8_t s : system.Switches) json.Bool(s != 0);
  json.EndArray();
  json.Key("variables");
  json.BeginArray();
  for (int32_t v : system.Variables) json.Int(v);
  json.EndArray();
}

}  // namespace veskan

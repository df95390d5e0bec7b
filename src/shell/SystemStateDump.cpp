/*
 * Writes all switches and variables in id order as two JSON arrays; a switch is stored as a byte,
 * and nonzero counts as true.
 */
#include "shell/SystemStateDump.h"

#include "audio/LGD_System.h"
#include "shell/StateDump.h"

namespace veskan {

void DumpSystemState(const TLcfgSystem& system, TJsonWriter& json) {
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

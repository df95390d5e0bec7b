#pragma once
// The runtime system state's part of --dump-state: "switches" (booleans) and "variables"
// (integers), arrays whose element 0 is id 1.
namespace veskan {

class SystemState;
class JsonWriter;

void DumpSystemState(const SystemState& system, JsonWriter& json);

}  // namespace veskan

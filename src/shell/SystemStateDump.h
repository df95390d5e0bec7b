#pragma once
// The runtime system state's part of --dump-state: "switches" (booleans) and "variables"
// (integers), arrays whose element 0 is id 1.
namespace veskan {

class TLcfgSystem;
class TJsonWriter;

void DumpSystemState(const TLcfgSystem& system, TJsonWriter& json);

}  // namespace veskan

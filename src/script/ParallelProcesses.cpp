/*
 * Makes a ParallelInterpreter for a map event or a common event and passes its ownership to the
 * caller. Owner is a plain pointer, so the map event must outlive the interpreter's use of it.
 */
#include "script/ParallelProcesses.h"

#include <string>

#include "data/EventRecord.h"
#include "map/MapEvent.h"
#include "script/Interpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {

std::unique_ptr<EventProcess> ParallelProcesses::ForMapEvent(GameContext& game, MapEvent& owner) {
  auto interpreter = std::make_unique<ParallelInterpreter>(game);
  interpreter->Owner = &owner;
  // Record id 12 gives "event:12".
  interpreter->TraceName = "event:" + std::to_string(owner.Record().Id);
  return interpreter;
}

std::unique_ptr<EventProcess> ParallelProcesses::ForCommonEvent(GameContext& game, int32_t commonEventId) {
  auto interpreter = std::make_unique<ParallelInterpreter>(game);
  interpreter->TraceName = "common:" + std::to_string(commonEventId);
  return interpreter;
}

}  // namespace veskan

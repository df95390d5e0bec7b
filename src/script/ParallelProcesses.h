#pragma once
// The parallel processes of map and common events as the script layer makes them: each one a
// parallel interpreter, named for the event trace.
#include "map/EventProcess.h"

namespace veskan {

class ParallelProcesses : public EventProcessFactory {
 public:
  std::unique_ptr<EventProcess> ForMapEvent(GameContext& game, MapEvent& owner) override;
  std::unique_ptr<EventProcess> ForCommonEvent(GameContext& game, int32_t commonEventId) override;
};

}  // namespace veskan

#pragma once
// A parallel process: the script of a map event's page or of a common event that runs beside the
// main interpreter and starts again at its end. The map owns one per event and runs it each frame;
// the script layer implements it and makes it through the factory the game context carries.
#include <cstdint>
#include <memory>

namespace veskan {

struct GameContext;
class CatalogBaseItem;
class EventCommandList;
class MapEvent;

class EventProcess {
 public:
  virtual ~EventProcess() = default;
  // Every frame dropped, nothing waited for.
  virtual void Reset() = 0;
  virtual bool IsRunning() const = 0;
  // Runs `list` afresh from its first command (`eventId` 0 for a common event).
  virtual void Start(int32_t eventId, const EventCommandList& list) = 0;
  // This game frame's commands, until one has to wait.
  virtual void RunParallelFrame() = 0;
  // What the save file holds of the process, read and written inside its event's record.
  virtual CatalogBaseItem& SavedState() = 0;
};

// Makes the parallel processes; the script layer installs one in the game context.
class EventProcessFactory {
 public:
  virtual ~EventProcessFactory() = default;
  // The process of the map event's parallel pages, run in `game`.
  virtual std::unique_ptr<EventProcess> ForMapEvent(GameContext& game, MapEvent& owner) = 0;
  virtual std::unique_ptr<EventProcess> ForCommonEvent(GameContext& game, int32_t commonEventId) = 0;
};

}  // namespace veskan

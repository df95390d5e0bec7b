#pragma once
#include <cstdint>

#include "data/Catalog.h"
#include "data/EventCommand.h"
#include "map/EventProcess.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"

namespace veskan {

class MapEvent;

// A parallel process: a page or common event that starts again at its end.
class ParallelInterpreter final : public Interpreter, public EventProcess {
 public:
  using Interpreter::Interpreter;
  void Reset() override { Interpreter::Reset(); }
  bool IsRunning() const override { return Interpreter::IsRunning(); }
  void Start(int32_t eventId, const EventCommandList& list) override { StartList(eventId, list); }
  CatalogBaseItem& SavedState() override { return *this; }
  void EndFrame() override;
  void RunParallelFrame() override;
  // The map event whose page this interpreter runs (null for a common event): its own frames
  // are checked against it without searching the map.
  MapEvent* Owner = nullptr;

 private:
  bool EventOfTopFrameActive() const;
};

}  // namespace veskan

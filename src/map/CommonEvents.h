#pragma once
// The runtime side of the database's common events: the interpreter of each one that runs as a
// parallel process, and the search for an autorun one that is ready.
#include <cstdint>
#include <memory>

#include "data/Catalog.h"
#include "data/EventCommand.h"

namespace veskan {

struct GameContext;
class CommonEventRecord;
class EventProcess;

class CommonEvent : public CatalogItem {
 public:
  CommonEvent();
  ~CommonEvent() override;
  void Attach(GameContext& game);

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  EventProcess& Interpreter() const { return *process_; }

 private:
  std::unique_ptr<EventProcess> process_;
};

class CommonEvents : public Catalog<CommonEvent> {
 public:
  explicit CommonEvents(GameContext& game) : Catalog(kMissingCommonEvent), game_(game) {}
  std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const override;

  // One item per common event of the database.
  void Reset();
  // Every parallel common event whose condition holds runs its frame.
  void ParallelSteps();
  void ParallelStep(CommonEvent& item);
  // The list of the first autorun common event that is ready, or null.
  const EventCommandList* ReadyAutorun() const;
  bool AutorunReady(const CommonEventRecord& record) const;

 private:
  const CommonEventRecord* Record(int32_t id) const;
  bool ConditionHolds(const CommonEventRecord& record) const;
  GameContext& game_;
};

}  // namespace veskan

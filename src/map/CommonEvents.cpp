#include "map/CommonEvents.h"

#include "base/Errors.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "map/EventProcess.h"

namespace veskan {

CommonEvent::CommonEvent() = default;
CommonEvent::~CommonEvent() = default;

void CommonEvent::Attach(GameContext& game) {
  // Every common event has its process, so that its saved state has a place to go.
  if (!game.Processes) throw GameError("Assertion failure (CommonEvents): no event process factory");
  process_ = game.Processes->ForCommonEvent(game, Id);
}

void CommonEvent::Reset() {
  if (process_) process_->Reset();
}

void CommonEvent::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  if (id == 1 && process_) d.Record("interpreter", process_->SavedState());
}

std::unique_ptr<CatalogItem> CommonEvents::CreateWithId(int32_t id) const {
  auto item = std::make_unique<CommonEvent>();
  item->SetId(id);
  item->Attach(game_);
  item->Reset();
  return item;
}

void CommonEvents::Reset() {
  // By the records' own ids: a database whose ids have gaps still gives each record its item.
  Clear();
  if (game_.Database)
    for (const CommonEventRecord& record : game_.Database->CommonEvents) FindOrCreate(record.Id);
}

const CommonEventRecord* CommonEvents::Record(int32_t id) const {
  return game_.Database ? game_.Database->CommonEvents.FindById(id) : nullptr;
}

bool CommonEvents::ConditionHolds(const CommonEventRecord& record) const {
  return !record.SwitchFlag || (game_.System && game_.System->GetSwitch(record.SwitchId));
}

void CommonEvents::ParallelSteps() {
  // A common event may change the database's common events no more than any other command
  // can; the count is read each time so a reset in between is harmless.
  for (size_t i = 0; i < Count(); ++i) ParallelStep(*ItemAt(static_cast<int64_t>(i)));
}

void CommonEvents::ParallelStep(CommonEvent& item) {
  const CommonEventRecord* record = Record(item.Id);
  if (!record || !ConditionHolds(*record) || record->Trigger != CommonEventRecord::kTriggerParallel) return;
  EventProcess& process = item.Interpreter();
  if (!process.IsRunning()) process.Start(0, record->Commands);
  process.RunParallelFrame();
}

bool CommonEvents::AutorunReady(const CommonEventRecord& record) const {
  return ConditionHolds(record) && record.Trigger == CommonEventRecord::kTriggerAutorun &&
         record.Commands.Count() > 1;
}

const EventCommandList* CommonEvents::ReadyAutorun() const {
  if (!game_.Database) return nullptr;
  for (const CommonEventRecord& record : game_.Database->CommonEvents)
    if (AutorunReady(record)) return &record.Commands;
  return nullptr;
}

}  // namespace veskan

/*
 * Runs the parallel common events of the database, each on an interpreter of its own, and finds an
 * autorun one for the caller to run. Items from CreateWithId come out attached and reset. An item
 * keeps no link to its database record: ParallelStep looks the record up by id each time.
 */
#include "map/LGD_CmnEvent.h"

#include <string>

#include "audio/LGD_System.h"
#include "data/LD_Database.h"
#include "data/LD_Event.h"
#include "script/LGD_Scripter.h"
#include "shell/GameContext.h"

namespace veskan {

TLcfgCommonEventItem::TLcfgCommonEventItem() = default;
TLcfgCommonEventItem::~TLcfgCommonEventItem() = default;

// Needs the id set first, since the trace name is built from it, and must run before
// Interpreter(), which dereferences the pointer unchecked.
void TLcfgCommonEventItem::Attach(GameContext& game) {
  interpreter_ = std::make_unique<TLcfgRegularScripter>(game);
  interpreter_->TraceName = "common:" + std::to_string(Id);
}

void TLcfgCommonEventItem::Reset() {
  if (interpreter_) interpreter_->Reset();
}

void TLcfgCommonEventItem::BindChunk(uint32_t id, TCatalogVarData& d, bool /*reading*/) {
  if (id == 1 && interpreter_) d.Record("interpreter", *interpreter_);
}

std::unique_ptr<TCatalogItem> TLcfgCommonEvent::CreateWithId(int32_t id) const {
  auto item = std::make_unique<TLcfgCommonEventItem>();
  item->SetId(id);
  item->Attach(game_);
  item->Reset();
  return item;
}

void TLcfgCommonEvent::Reset() {
  ResetToCount(game_.Database ? static_cast<int32_t>(game_.Database->CommonEvents.Count()) : 0);
}

const TLcfCommonEventItem* TLcfgCommonEvent::Record(int32_t id) const {
  return game_.Database ? game_.Database->CommonEvents.FindById(id) : nullptr;
}

// A record without the switch flag holds unconditionally; one with it does not hold while there is
// no System.
bool TLcfgCommonEvent::ConditionHolds(const TLcfCommonEventItem& record) const {
  return !record.SwitchFlag || (game_.System && game_.System->GetSwitch(record.SwitchId));
}

void TLcfgCommonEvent::ParallelSteps() {
  // A common event may change the database's common events no more than any other command
  // can; the count is read each time so a reset in between is harmless.
  for (size_t i = 0; i < Count(); ++i) ParallelStep(*ItemAt(static_cast<int64_t>(i)));
}

void TLcfgCommonEvent::ParallelStep(TLcfgCommonEventItem& item) {
  const TLcfCommonEventItem* record = Record(item.Id);
  if (!record || !ConditionHolds(*record) || record->Trigger != TLcfCommonEventItem::kTriggerParallel) return;
  TLcfgRegularScripter& interpreter = item.Interpreter();
  // A finished list starts again from its top on the next step. When the condition fails midway,
  // the interpreter is left untouched and later carries on from there.
  if (!interpreter.IsRunning()) interpreter.StartList(0, record->Commands);
  interpreter.RunParallelFrame();
}

bool TLcfgCommonEvent::AutorunReady(const TLcfCommonEventItem& record) const {
  // A list of 0 or 1 commands is not ready; one of 2 is.
  return ConditionHolds(record) && record.Trigger == TLcfCommonEventItem::kTriggerAutorun &&
         record.Commands.Count() > 1;
}

const TLcfEventScriptList* TLcfgCommonEvent::ReadyAutorun() const {
  if (!game_.Database) return nullptr;
  for (const TLcfCommonEventItem& record : game_.Database->CommonEvents)
    if (AutorunReady(record)) return &record.Commands;
  return nullptr;
}

}  // namespace veskan

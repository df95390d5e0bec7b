/*
 * Adds the "interpreter" object to the state dump: the main interpreter's frames in their stored
 * order, then a count of the running event interpreters. Without a main interpreter the frames
 * array is still written, but empty.
 */
#include "shell/ScriptStateDump.h"

#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/LGD_CmnEvent.h"
#include "map/LGD_Event.h"
#include "map/LGD_Map.h"
#include "map/LS_Field.h"
#include "script/LGD_Scripter.h"
#include "shell/GameContext.h"
#include "shell/StateDump.h"

namespace veskan {
namespace {

// Sums IsRunning over the common events and the current map's events: two running common events
// and one running map event give 3. Map entries that are not events, or have no interpreter, are
// skipped.
int64_t RunningParallel(const GameContext& context) {
  int64_t n = 0;
  if (const TLcfgCommonEvent* common = context.CommonEvents)
    for (const TLcfgCommonEventItem& item : *common) n += item.Interpreter().IsRunning();
  const TLcfFieldScene* field = FieldSceneOf(context);
  if (field && field->World().Map)
    for (const auto& c : field->World().Map->Events)
      if (const TLcfgEventItem* e = c->AsEvent(); e && e->Interpreter()) n += e->Interpreter()->IsRunning();
  return n;
}

}  // namespace

void AddInterpreterState(TJsonWriter& json, const GameContext& context) {
  json.Key("interpreter");
  json.BeginObject();
  json.Key("frames");
  json.BeginArray();
  if (const TLcfgScripter* main = context.Interpreter) {
    for (const TLcfgScriptData& frame : main->Frames) {
      json.BeginObject();
      json.Key("event");
      json.Int(frame.EventId);
      json.Key("pc");
      json.Int(frame.Pc);
      json.EndObject();
    }
  }
  json.EndArray();
  json.Key("parallel");
  json.Int(RunningParallel(context));
  json.EndObject();
}

}  // namespace veskan

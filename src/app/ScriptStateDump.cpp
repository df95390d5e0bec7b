/*
 * Adds the "interpreter" object to the dump: the main interpreter's frames in stored order, then
 * the number of parallel interpreters that are running. It only reads the context and expects the
 * writer to be inside an open object.
 */
#include "app/ScriptStateDump.h"

#include "app/StateDump.h"
#include "game/GameContext.h"
#include "map/CommonEvents.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

int64_t RunningParallel(const GameContext& context) {
  int64_t n = 0;
  if (const CommonEvents* common = context.CommonEvents)
    for (const CommonEvent& item : *common) n += item.Interpreter().IsRunning();
  const FieldScene* field = FieldSceneOf(context);
  // Without a field scene or a map, only the common events are counted.
  if (field && field->World().Map)
    for (const auto& c : field->World().Map->Events)
      if (const MapEvent* e = c->AsEvent(); e && e->Interpreter()) n += e->Interpreter()->IsRunning();
  return n;
}

}  // namespace

void AddInterpreterState(JsonWriter& json, const GameContext& context) {
  json.Key("interpreter");
  json.BeginObject();
  json.Key("frames");
  json.BeginArray();
  // Without a main interpreter "frames" is still written, as an empty array, so readers of the
  // dump find the key either way.
  if (const MainInterpreter* main = context.Interpreter) {
    for (const InterpreterFrame& frame : main->Frames) {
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

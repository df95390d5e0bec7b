#include "shell/MapStateDump.h"

#include "map/FieldParty.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/LGD_Map.h"
#include "map/LS_Field.h"
#include "shell/StateDump.h"

namespace veskan {

void AddMapState(TJsonWriter& json, const GameContext& context) {
  const TLcfFieldScene* field = FieldSceneOf(context);
  const TFieldWorld* world = field ? &field->World() : nullptr;
  auto add = [&](const char* key, int64_t value) {
    json.Key(key);
    json.Int(value);
  };
  add("map", world ? world->Party->MapId : 0);
  add("party_x", world ? world->Party->X : 0);
  add("party_y", world ? world->Party->Y : 0);
  add("view_x", world ? world->Map->ViewX : 0);
  add("view_y", world ? world->Map->ViewY : 0);
}

}  // namespace veskan

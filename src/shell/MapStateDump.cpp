/*
 * Writes the map number, party position and view position as integers into the JSON object the
 * caller has open. Without a field scene all the values are 0, so the keys are present in either
 * case.
 */
#include "shell/MapStateDump.h"

#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/LGD_Map.h"
#include "map/LGD_Party.h"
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
  const TLcfgParty* party = world ? world->Characters->Party.get() : nullptr;
  add("map", party ? party->MapId : 0);
  add("party_x", party ? party->X : 0);
  add("party_y", party ? party->Y : 0);
  add("view_x", world ? world->Map->ViewX : 0);
  add("view_y", world ? world->Map->ViewY : 0);
}

}  // namespace veskan

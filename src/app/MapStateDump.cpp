/*
 * Writes the map number, party tile and view position into an already open JSON object, reading
 * them from the field scene when the context has one.
 */
#include "app/MapStateDump.h"

#include "app/StateDump.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan {

void AddMapState(JsonWriter& json, const GameContext& context) {
  const FieldScene* field = FieldSceneOf(context);
  const FieldWorld* world = field ? &field->World() : nullptr;
  auto add = [&](const char* key, int64_t value) {
    json.Key(key);
    json.Int(value);
  };
  // World and party are tested apart: without a party character its three values are 0, yet the
  // view is still written.
  const PartyCharacter* party = world ? world->Characters->Party.get() : nullptr;
  add("map", party ? party->MapId : 0);
  add("party_x", party ? party->X : 0);
  add("party_y", party ? party->Y : 0);
  add("view_x", world ? world->Map->ViewX : 0);
  add("view_y", world ? world->Map->ViewY : 0);
}

}  // namespace veskan

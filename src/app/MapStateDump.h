#pragma once
// The map's part of --dump-state: the current map, the party's tile and the view.
namespace veskan {

class JsonWriter;
struct GameContext;

// Adds "map", "party_x", "party_y", "view_x" and "view_y" to the open object (all 0 without a
// field scene).
void AddMapState(JsonWriter& json, const GameContext& context);

}  // namespace veskan

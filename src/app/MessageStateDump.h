#pragma once
// The "message" entry of the state dump: null without an open message window, else the page's
// text, its choices and the cursor.
namespace veskan {

struct GameContext;
class JsonWriter;

void AddMessageState(JsonWriter& json, const GameContext& context);

}  // namespace veskan

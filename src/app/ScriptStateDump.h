#pragma once
// The interpreters' part of --dump-state: "interpreter", an object with "frames" (the main
// interpreter's call stack from the bottom, each {"event": id, "pc": index}) and "parallel" (how
// many parallel processes have a list running).
namespace veskan {

struct GameContext;
class JsonWriter;

void AddInterpreterState(JsonWriter& json, const GameContext& context);

}  // namespace veskan

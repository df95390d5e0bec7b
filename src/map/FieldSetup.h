#pragma once
// The field's place in the main form: the scene with its world, the title's new game, and the
// command line's test-play start.
#include <memory>

namespace veskan {

struct GameContext;
struct StartOverride;
class FieldScene;

// The field scene over the context's game data, resources and party (what the context lacks,
// the scene reads from the game folder on first use).
std::unique_ptr<FieldScene> CreateFieldScene(GameContext& context);
// The installed field scene, if any.
FieldScene* FieldSceneOf(const GameContext& context);
// The title's new game: the party at the start position and the field as the current scene.
void StartNewGameFromTitle(GameContext& context);
// The title's new game was chosen: the start map's pictures decode while the title fades.
void PrepareNewGameFromTitle(GameContext& context);
// --start-map / --start-pos (given in `start`), or the editor's TestPlay with HideTitle: a new game
// begins on the map without the title. True when it did.
bool StartFromCommandLine(GameContext& context, const StartOverride& start);

}  // namespace veskan

#pragma once
// Saving and loading the running game through its save data and save folders: what the save
// screen, the command line and the tests do with a slot.
#include <string>

namespace veskan {

struct GameContext;
class SaveHeader;

// Whether the slot holds a game (a readable header with a time stamp above 0).
bool SlotHasGame(const GameContext& game, int slot);
// The slot's header for the save list; false (the header reset) when the slot is empty or unreadable.
bool ReadSlotHeader(const GameContext& game, int slot, SaveHeader& header);
// Saves as the save screen does: the slot becomes the last one saved and the save is counted.
// A save that cannot be written leaves the old file and the counters as they were, plays the
// buzzer and logs the reason: false.
bool SaveGameToSlot(GameContext& game, int slot);
// False, with nothing changed, when the slot has no file. A save that does not load is an
// ReadError naming the file and what is wrong.
bool LoadGameFromSlot(GameContext& game, int slot);
// After a load: the field is the current scene, the saved music plays again from its start and
// every map event takes its page again.
void ResumeLoadedGame(GameContext& game);

}  // namespace veskan

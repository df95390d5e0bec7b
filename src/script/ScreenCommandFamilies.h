#pragma once
// The screen family's parts, each in its own file, registered by RegisterScreenCommands, and the
// parameter conversions they share.
#include <algorithm>
#include <cstdint>

namespace veskan {

class CommandTable;
class Interpreter;

void RegisterPictureCommands(CommandTable& table);  // show, move, erase picture
void RegisterAudioCommands(CommandTable& table);    // music, sound effects, movies

// Tenths of a second to frames, six each; negative times are none.
inline int32_t TenthsToFrames(int32_t tenths) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{tenths} * 6, 0, INT32_MAX));
}

// A wait flag counts by its low byte only.
inline bool WaitFlag(int32_t param) { return (param & 0xFF) != 0; }

// The interpreter waits the frames of an effect; even none waits one frame.
void WaitForEffect(Interpreter& s, int32_t frames);

}  // namespace veskan

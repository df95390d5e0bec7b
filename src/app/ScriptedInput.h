#pragma once
// Scripted input: one event a line,
//   FRAME press INPUT         down for exactly that frame
//   FRAME hold INPUT COUNT    down for COUNT frames
//   FRAME down INPUT          goes down (and stays)
//   FRAME up INPUT            goes up
// INPUT names a logical input (down, decision, digit3, mouse-left, ...), any letter case;
// INPUT may also be "settings": the settings screen opens as if its key were pressed.
// '#' starts a comment. Frames count from 1, the first frame of the run; frames spent in the
// settings screen count too, though the game's own frame counter stands still there.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veskan {

class MultiInput;

class ScriptedInput {
 public:
  // Throws UsageError naming the file, the line and the problem.
  static ScriptedInput Parse(const std::string& text, const std::string& fileName);
  static ScriptedInput Load(const std::string& path);
  // Hands the events of `frame` to the input device (ups before downs); true when the frame
  // asks for the settings screen.
  bool Apply(uint64_t frame, MultiInput& input) const;
  uint64_t LastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  struct Event {
    bool down;
    int input;
  };
  std::map<uint64_t, std::vector<Event>> events_;
};

}  // namespace veskan

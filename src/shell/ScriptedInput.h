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

class TMultiInput;

class TScriptedInput {
 public:
  // Throws EUsageError naming the file, the line and the problem.
  static TScriptedInput Parse(const std::string& text, const std::string& fileName);
  static TScriptedInput Load(const std::string& path);
  // Hands the events of `frame` to the input device (ups before downs); true when the frame
  // asks for the settings screen.
  bool Apply(uint64_t frame, TMultiInput& input) const;
  uint64_t LastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  struct Event {
    bool down;
    int input;
  };
  std::map<uint64_t, std::vector<Event>> events_;
};

// Writes what the player did in the same format, from the logical inputs held each frame.
class TInputRecorder {
 public:
  explicit TInputRecorder(std::string path) : path_(std::move(path)) {}
  void Observe(uint64_t frame, uint32_t held);
  void Save() const;  // throws EVeskanError when the file cannot be written

 private:
  std::string path_;
  std::string text_;
  uint32_t previous_ = 0;
  std::map<int, uint64_t> downSince_;
};

}  // namespace veskan

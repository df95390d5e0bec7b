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

// Random presses and holds of every input, the same for the same seed, through the same path as
// scripted input: decision and cancel often, directions in runs, the other inputs now and then.
// For soak runs of the whole player.
class RandomInput {
 public:
  explicit RandomInput(uint32_t seed);
  // Hands the events of `frame` to the input device; frames come in order from 1.
  void Apply(uint64_t frame, MultiInput& input);

 private:
  uint32_t Below(uint32_t n);  // 0 .. n - 1
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  void Down(int input, uint64_t frame, uint32_t frames, MultiInput& device);

  uint64_t state_;
  std::vector<uint64_t> upAt_;  // per input: the frame it goes up again, 0 while up
  std::vector<int> others_;     // the inputs that are neither directions, decision nor cancel
  size_t next_ = 0;
};

// Writes what the player did in the same format, from the logical inputs held each frame.
class InputRecorder {
 public:
  explicit InputRecorder(std::string path) : path_(std::move(path)) {}
  void Observe(uint64_t frame, uint32_t held);
  void Save() const;  // throws GameError when the file cannot be written

 private:
  std::string path_;
  std::string text_;
  uint32_t previous_ = 0;
  std::map<int, uint64_t> downSince_;
};

}  // namespace veskan

#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace veskan {

// Writes what the player did in ScriptedInput's format, from the logical inputs held each frame.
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

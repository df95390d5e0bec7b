#pragma once
// The audio event log of --audio-log: one line per event, "FRAME KIND key=value ...", stamped
// with the game frame, so that headless runs can be compared line by line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veskan {

class AudioLog {
 public:
  using Field = std::pair<std::string_view, std::string>;

  // An empty path writes no file; keepLines keeps the lines in memory as well (tests).
  AudioLog(const std::string& path, bool keepLines);
  ~AudioLog();
  AudioLog(const AudioLog&) = delete;
  AudioLog& operator=(const AudioLog&) = delete;

  void SetFrame(uint32_t frame) { frame_ = frame; }
  void Write(std::string_view kind, std::initializer_list<Field> fields);
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Active() const { return file_ || keep_; }

 private:
  std::FILE* file_ = nullptr;
  bool keep_ = false;
  uint32_t frame_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace veskan

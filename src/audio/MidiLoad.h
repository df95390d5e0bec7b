#pragma once
// A MIDI song read and merged by a worker while the frame that started it goes on. The player
// takes the song at the latest before it renders its next millisecond, so what is heard is what
// a load on the spot gives.
#include <future>
#include <string>

#include "audio/SmfReader.h"

namespace veskan {

class MidiLoad {
 public:
  struct Result {
    bool readable = false;
    std::string error;  // why the file is not a song; empty when it is one
    SmfSong song;
  };

  explicit MidiLoad(std::string path);
  const std::string& Path() const { return path_; }
  // Waits for the worker the first time; the result stays until the load is freed.
  Result& Wait();

 private:
  std::string path_;
  std::future<Result> future_;
  Result result_;
  bool done_ = false;
};

}  // namespace veskan

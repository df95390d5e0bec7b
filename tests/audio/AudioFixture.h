/*
 * Makes the inputs an audio test needs: sine samples, a short MIDI song, and a directory under the
 * system's temporary path. A test writes files into the folder and builds an AudioSystem from
 * Options(), whose name lookups then land in that folder. Destroying the folder deletes its files,
 * so it has to live as long as anything that still looks names up in it.
 */
#pragma once
// A throw-away game folder with "Music" and "Sound" files made by our writers, and the
// resolver the audio system is given.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "audio/AudioSystem.h"
#include "audio/SmfWriter.h"
#include "audio/WaveWriter.h"

namespace veskan::test {

// Interleaved, with the same value in each channel: Sine(1.0, 22050, 2) gives 22050 frames, 44100
// floats.
inline std::vector<float> Sine(double seconds, int rate, int channels, double hz = 440) {
  std::vector<float> v;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
    for (int c = 0; c < channels; ++c)
      v.push_back(static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / rate)));
  return v;
}

inline std::vector<uint8_t> SimpleSong() {
  SmfWriter w(480);
  int t = w.AddTrack();
  for (int i = 0; i < 8; ++i) w.Note(t, i * 480, 400, 0, 60 + i, 100);
  return w.Bytes();
}

class GameFolder {
 public:
  GameFolder() {
    // The process id separates test programs running side by side, the counter separates folders
    // within one.
    root_ = std::filesystem::temp_directory_path() /
            ("veskan-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "Music");
    std::filesystem::create_directories(root_ / "Sound");
  }
  ~GameFolder() {
    // With an error code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(root_ / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  // Name without extension, tried with the extensions of its kind, as the game looks files up.
  ResourceResolver Resolver() const {
    // The lambda keeps its own copy of the path, so it does not depend on this object.
    std::filesystem::path root = root_;
    return [root](std::string_view name, std::string_view folder) -> std::optional<std::string> {
      // The first hit wins. The empty entry comes last, for names that already carry an extension.
      for (const char* ext : {".mid", ".wav", ".mp3", ".MP3", ""}) {
        auto p = root / std::string(folder) / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(p)) return p.string();
      }
      return std::nullopt;
    };
  }
  AudioOptions Options() const {
    AudioOptions o;
    o.headless = true;
    o.keepLogLines = true;
    o.resolve = Resolver();
    return o;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

}  // namespace veskan::test

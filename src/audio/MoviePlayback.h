#pragma once
// Movies: a local film file played into a rectangle of the screen, blocking until it ends or
// the player skips it. The picture goes to the caller's present callback scaled to the
// rectangle; the sound goes through our mixer.
#include <cstdint>
#include <functional>
#include <string>

namespace veskan {

class AudioSystem;

struct MovieCallbacks {
  // Rows of 5-6-5 words, width x height, to be shown at the movie's rectangle.
  std::function<void(const uint16_t* pixels, int width, int height)> present;
  // Waits for the next game frame (1/60 s) and keeps the program responsive meanwhile.
  std::function<void()> waitFrame;
  // True once the player asks to end the movie.
  std::function<bool()> skipRequested;
};

struct MovieResult {
  int framesShown = 0;
  bool skipped = false;
};

// Throws MovieError "DirectShow Error\r(...)" when the file cannot be played. `audio`
// may be null: the film is then silent.
MovieResult PlayMovie(AudioSystem* audio, const std::string& path, int width, int height,
                      const MovieCallbacks& callbacks);

}  // namespace veskan

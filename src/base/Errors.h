#pragma once
// The engine's exceptions. Messages are the system's own texts; the edges (the player's main,
// each tool command) turn them into one line and an exit status.
#include <stdexcept>
#include <string>

namespace veskan {

class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read error in a data file: names the file and, where known, the byte offset.
class ReadError : public GameError {
 public:
  using GameError::GameError;
};

// Wrong use from the command line or a settings file: exit status 2.
class UsageError : public GameError {
 public:
  using GameError::GameError;
};

// The display's reset signal (back to the title) and abort signal (the program ends). Not errors.
struct DisplayReset {};
struct DisplayAbort {};

// The frame limit of --frames was reached: a clean end.
struct FrameLimitReached {};

}  // namespace veskan

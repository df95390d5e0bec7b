#pragma once
// The engine's exceptions. Messages are the system's own texts; the edges (the player's main,
// each tool command) turn them into one line and an exit status.
#include <stdexcept>
#include <string>

namespace veskan {

class EVeskanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read error in a data file: names the file and, where known, the byte offset.
class EReadError : public EVeskanError {
 public:
  using EVeskanError::EVeskanError;
};

// Wrong use from the command line or a settings file: exit status 2.
class EUsageError : public EVeskanError {
 public:
  using EVeskanError::EVeskanError;
};

// The display's reset signal (back to the title) and abort signal (the program ends). Not errors.
struct EVireonDrawReset {};
struct EVireonDrawAbort {};

// The frame limit of --frames was reached: a clean end.
struct EFrameLimitReached {};

}  // namespace veskan

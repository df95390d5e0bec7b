/*
 * Reads and parses a song on another thread, or inside the first Wait when no thread can be
 * started.
 */
#include "audio/MidiLoad.h"

#include <exception>
#include <system_error>
#include <vector>

#include "audio/FileReads.h"

namespace veskan {

MidiLoad::MidiLoad(std::string path) : path_(std::move(path)) {
  // The worker has its own copy of the path and touches no member.
  auto load = [path = path_] {
    Result result;
    std::vector<uint8_t> bytes;
    result.readable = ReadWholeFile(path, bytes);
    if (!result.readable) return result;
    try {
      result.song = ReadSmf(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
      result.error = e.what();
    }
    return result;
  };
  try {
    future_ = std::async(std::launch::async, load);
  } catch (const std::system_error&) {
    future_ = std::async(std::launch::deferred, load);  // no thread to be had: read when needed
  }
}

MidiLoad::Result& MidiLoad::Wait() {
  // A future gives its value once, so later calls return the kept result.
  if (!done_) {
    result_ = future_.get();
    done_ = true;
  }
  return result_;
}

}  // namespace veskan

/*
 * Writes audio events as lines of frame number, kind and key=value fields, to a file, to a list in
 * memory, or to both. The constructor picks the targets and Write serves each one that is set.
 */
#include "audio/AudioLog.h"

#include "base/Log.h"

namespace veskan {
namespace {

// Values with blanks, quotes or '=' are quoted so that a line always splits the same way.
std::string Quote(const std::string& value) {
  // An empty value is quoted too, so it shows as "".
  bool plain = !value.empty();
  for (char c : value)
    if (c == ' ' || c == '"' || c == '=' || c == '\\' || static_cast<unsigned char>(c) < 0x20) plain = false;
  if (plain) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    // Line breaks are escaped so that one event stays on one line.
    if (c == '\n' || c == '\r') {
      out += c == '\n' ? "\\n" : "\\r";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

AudioLog::AudioLog(const std::string& path, bool keepLines) : keep_(keepLines) {
  if (path.empty()) return;
  // If this fails, file_ stays null and only kept lines, if asked for, are recorded.
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) Log::Warn(path + ": audio log cannot be created");
}

AudioLog::~AudioLog() {
  if (file_) std::fclose(file_);
}

void AudioLog::Write(std::string_view kind, std::initializer_list<Field> fields) {
  if (!Active()) return;
  std::string line = std::to_string(frame_) + " " + std::string(kind);
  for (const Field& f : fields) {
    line += ' ';
    line += f.first;
    line += '=';
    line += Quote(f.second);
  }
  if (file_) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Flushed line by line, so earlier events are not left in the buffer if the program dies.
    std::fflush(file_);
  }
  // Moves the line away, so it has to come after the file output.
  if (keep_) lines_.push_back(std::move(line));
}

}  // namespace veskan

#pragma once
// Whole-file reads and writes for the data files. Writes go to a temporary file first and
// replace the target only when complete, so a failed write never leaves a cut file behind.
#include <cstdint>
#include <string>

namespace veskan {

struct TFileStamp {
  uint64_t Size = 0;
  int64_t ModifiedTime = 0;
  bool operator==(const TFileStamp&) const = default;
};

// EReadError naming the file when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);
TFileStamp StampOfFile(const std::string& path);
// EVeskanError naming the file when it cannot be written.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// `folder` joined with `name`, with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace veskan

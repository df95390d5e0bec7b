#pragma once
// Whole-file reads and writes for the data files. Writes go to a temporary file first and
// replace the target only when complete, so a failed write never leaves a cut file behind.
#include <cstdint>
#include <string>
#include <string_view>

namespace veskan {

struct FileStamp {
  uint64_t Size = 0;
  int64_t ModifiedTime = 0;
  bool operator==(const FileStamp&) const = default;
};

// Largest sizes of the files read whole into memory, so that a hostile or broken file is
// refused at once instead of filling the memory. Each is far above what real games hold (the
// largest database we know is 2.3 MB, the largest map tree 50 KB, a 500 x 500 map about 1 MB).
inline constexpr uint64_t kMiB = 1024 * 1024;
inline constexpr uint64_t kDatabaseFileLimit = 64 * kMiB;
inline constexpr uint64_t kMapTreeFileLimit = 16 * kMiB;
inline constexpr uint64_t kMapFileLimit = 64 * kMiB;
inline constexpr uint64_t kSaveFileLimit = 16 * kMiB;
inline constexpr uint64_t kTextFormFileLimit = 512 * kMiB;  // a database's text form is larger
inline constexpr uint64_t kSettingsFileLimit = 1 * kMiB;    // config.ini, the game's ini file
inline constexpr uint64_t kInputScriptFileLimit = 64 * kMiB;
inline constexpr uint64_t kMidiFileLimit = 16 * kMiB;
inline constexpr uint64_t kSoundFileLimit = 512 * kMiB;  // wave and MP3 files
inline constexpr uint64_t kOtherFileLimit = 512 * kMiB;

// The whole file, as bytes. ReadError naming the file and saying why otherwise: "no such
// file", "is a folder, not a file", "permission denied", "the file is too large (N bytes; a
// KIND is at most M MiB)", or the system's reason.
std::string ReadWholeFile(const std::string& path, uint64_t limit = kOtherFileLimit, std::string_view kind = "file");
// ReadWholeFile for a data file (database, map tree, map, save): an empty one is refused too,
// with "the file is empty".
std::string ReadDataFile(const std::string& path, uint64_t limit, std::string_view kind);
FileStamp StampOfFile(const std::string& path);
// GameError naming the file when it cannot be written.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// `folder` joined with `name`, with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace veskan

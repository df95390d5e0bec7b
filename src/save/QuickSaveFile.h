#pragma once
// A quick save: the game's save file as its own slots hold it, followed by blocks of our own
// numbering for what that file does not keep (the random generators, the message window being
// typed, the weather's particles). A reader that does not know our blocks passes over them and
// loads the rest as an ordinary save at the same place.
#include <cstdint>
#include <string>
#include <string_view>

namespace veskan {

struct GameContext;

inline constexpr uint32_t kFirstQuickBlock = 200;
inline constexpr uint32_t kQuickRunBlock = 200;      // random generators, battle result
inline constexpr uint32_t kQuickMessageBlock = 201;  // message window and pool
inline constexpr uint32_t kQuickWeatherBlock = 202;  // weather particles and fog drift
inline constexpr uint32_t kLastQuickBlock = 249;

class QuickSaveFile {
 public:
  // The whole file for the game as it is now.
  static std::string Encode(GameContext& game);
  // Reads the file back into the game: the standard part through the save data (a fault there
  // is a ReadError naming `fileName`, and the game is left as it was), then our blocks. A damaged block of
  // ours is a warning and false: the game goes on from the rest. The field becomes the current scene; music
  // is left to the caller.
  static bool Load(GameContext& game, std::string_view bytes, const std::string& fileName);

  struct Parts {
    std::string Standard;  // the header and every block that is not ours, in their order
    std::string Ours;      // our blocks, each with its id and length
  };
  // Our blocks split off. A file whose block list is cut short is a ReadError naming `fileName`.
  static Parts Split(std::string_view bytes, const std::string& fileName);

 private:
  // Our blocks, `base` bytes into the file; false when one is damaged.
  static bool ApplyOurs(GameContext& game, std::string_view ours, const std::string& fileName, uint64_t base);
  static void ApplyBlock(GameContext& game, uint32_t id, std::string_view payload,
                         const std::string& fileName, uint64_t offset);
};

}  // namespace veskan

/*
 * Moves the player's settings between the INI file and a plain struct, and lists the sound fonts
 * on the system. Most values live in shared sections, while encoding, language and optionally the
 * volumes belong to a section named after the game's folder. Saving loads the file again, compares
 * the wanted settings with what it says now and touches the keys that need it, so the user's own
 * spelling survives.
 */
#include "platform/PlayerSettings.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/IniFile.h"
#include "platform/SettingTable.h"

namespace veskan::platform {
namespace {

std::string GameSection(const std::string& folderName) { return "game:" + folderName; }

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

PlayerSettings PlayerSettings::Read(const IniFile& config, const std::string& gameFolderName) {
  using T = SettingTable;
  PlayerSettings s;
  const std::string game = GameSection(gameFolderName);
  s.Zoom = T::Number(config, "video", "zoom");
  s.Fullscreen = T::Flag(config, "video", "fullscreen");
  s.Smooth = T::Flag(config, "video", "smooth");
  s.Vsync = T::Flag(config, "video", "vsync");
  s.FrameRateCounter = T::Flag(config, "video", "frame_rate_counter");
  s.FastForward = T::Number(config, "video", "fast_forward");
  // One of the two keys in the game's section is enough to take both volumes from there.
  s.VolumesPerGame =
      config.Get(game, "music_volume").has_value() || config.Get(game, "sound_volume").has_value();
  const std::string volumes = s.VolumesPerGame ? game : std::string("audio");
  s.MusicVolume = T::Number(config, volumes, "music_volume");
  s.SoundVolume = T::Number(config, volumes, "sound_volume");
  s.SoundFont = T::Value(config, "audio", "soundfont");
  s.Encoding = T::Value(config, game, "encoding");
  s.Language = T::Value(config, game, "language");
  s.FontFace = T::Value(config, "text", "font");
  return s;
}

void PlayerSettings::WriteTo(IniFile& config, const std::string& gameFolderName) const {
  const std::string game = GameSection(gameFolderName);
  // This must precede the Read below, so that `before` holds the shared volumes. With 40 for the
  // game, 80 shared and 40 wanted, the comparison is then 80 against 40 and the shared value is
  // updated.
  if (!VolumesPerGame) {
    config.Remove(game, "music_volume");
    config.Remove(game, "sound_volume");
  }
  // Only what differs from the file is written: a value the user spelled otherwise ("yes",
  // "02") or left out, and still means the same, stays as it is.
  // A value the setting does not take is replaced even when its default is kept, so that its
  // warning goes with it.
  const PlayerSettings before = Read(config, gameFolderName);
  // True for a key that is present with a value its setting does not accept; an absent key is not
  // refused.
  auto refused = [&](const std::string& section, const char* key) {
    std::optional<std::string> value = config.Get(section, key);
    return value && !SettingTable::Accepts(SettingTable::Get(section, key), *value);
  };
  auto number = [&](int was, int now, const std::string& section, const char* key) {
    if (was != now || refused(section, key)) config.Set(section, key, std::to_string(now));
  };
  auto flag = [&](bool was, bool now, const char* key) {
    if (was != now || refused("video", key)) config.Set("video", key, Bool(now));
  };
  // An empty text means "not set", so the key is removed instead of being written without a value.
  auto text = [&](const std::string& was, const std::string& now, const std::string& section,
                  const char* key) {
    if (was == now) return;
    if (now.empty())
      config.Remove(section, key);
    else
      config.Set(section, key, now);
  };
  number(before.Zoom, Zoom, "video", "zoom");
  flag(before.Fullscreen, Fullscreen, "fullscreen");
  flag(before.Smooth, Smooth, "smooth");
  flag(before.Vsync, Vsync, "vsync");
  flag(before.FrameRateCounter, FrameRateCounter, "frame_rate_counter");
  number(before.FastForward, FastForward, "video", "fast_forward");
  // When volumes first become the game's own, both must be written even if they equal the shared
  // ones, since Read recognises the choice by their presence. Passing -1 as the old value forces
  // this: a volume of 70 differs from -1 though the shared one is 70 too.
  const bool volumesMoved = VolumesPerGame && !before.VolumesPerGame;
  const std::string volumes = VolumesPerGame ? game : std::string("audio");
  number(volumesMoved ? -1 : before.MusicVolume, MusicVolume, volumes, "music_volume");
  number(volumesMoved ? -1 : before.SoundVolume, SoundVolume, volumes, "sound_volume");
  text(before.SoundFont, SoundFont, "audio", "soundfont");
  text(before.Encoding, Encoding, game, "encoding");
  text(before.FontFace, FontFace, "text", "font");
  text(before.Language, Language, game, "language");
}

void SavePlayerSettings(const PlayerSettings& settings, const std::string& gameFolderName,
                        const std::string& configPath) {
  IniFile config = IniFile::Load(configPath);
  settings.WriteTo(config, gameFolderName);
  // The folder may not exist at the first save, so it is created before the file is written.
  std::filesystem::create_directories(std::filesystem::path(configPath).parent_path());
  config.SaveAtomically(configPath);
}

std::vector<std::string> InstalledSoundFonts() {
  std::vector<std::string> found;
  for (const char* folder : {"/usr/share/sounds/sf2", "/usr/share/soundfonts"}) {
    std::error_code ec;
    // A folder that does not exist sets `ec`, which skips the loop without an exception.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::string ext = it->path().extension().string();
      // Lower-cased so that a font named with ".SF2" is found too.
      std::transform(ext.begin(), ext.end(), ext.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if ((ext == ".sf2" || ext == ".sf3") && it->is_regular_file(ec)) found.push_back(it->path().string());
    }
  }
  // Sorting comes first because std::unique removes only neighbouring duplicates.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace veskan::platform

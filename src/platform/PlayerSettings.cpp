#include "platform/PlayerSettings.h"

#include <algorithm>
#include <filesystem>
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
  s.VolumesPerGame = config.Get(game, "music_volume").has_value() || config.Get(game, "sound_volume").has_value();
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
  config.Set("video", "zoom", std::to_string(Zoom));
  config.Set("video", "fullscreen", Bool(Fullscreen));
  config.Set("video", "smooth", Bool(Smooth));
  config.Set("video", "vsync", Bool(Vsync));
  config.Set("video", "frame_rate_counter", Bool(FrameRateCounter));
  config.Set("video", "fast_forward", std::to_string(FastForward));
  if (VolumesPerGame) {
    config.Set(game, "music_volume", std::to_string(MusicVolume));
    config.Set(game, "sound_volume", std::to_string(SoundVolume));
  } else {
    config.Remove(game, "music_volume");
    config.Remove(game, "sound_volume");
    config.Set("audio", "music_volume", std::to_string(MusicVolume));
    config.Set("audio", "sound_volume", std::to_string(SoundVolume));
  }
  if (SoundFont.empty()) config.Remove("audio", "soundfont");
  else config.Set("audio", "soundfont", SoundFont);
  if (Encoding.empty()) config.Remove(game, "encoding");
  else config.Set(game, "encoding", Encoding);
  if (Language.empty()) config.Remove(game, "language");
  else config.Set(game, "language", Language);
  if (FontFace.empty()) config.Remove("text", "font");
  else config.Set("text", "font", FontFace);
}

void SavePlayerSettings(const PlayerSettings& settings, const std::string& gameFolderName,
                        const std::string& configPath) {
  IniFile config = IniFile::Load(configPath);
  settings.WriteTo(config, gameFolderName);
  std::filesystem::create_directories(std::filesystem::path(configPath).parent_path());
  config.SaveAtomically(configPath);
}

std::vector<std::string> InstalledSoundFonts() {
  std::vector<std::string> found;
  for (const char* folder : {"/usr/share/sounds/sf2", "/usr/share/soundfonts"}) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string ext = it->path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if ((ext == ".sf2" || ext == ".sf3") && it->is_regular_file(ec)) found.push_back(it->path().string());
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace veskan::platform

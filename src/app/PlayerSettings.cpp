/*
 * Moves the player's settings between an ini file and a PlayerSettings value, and lists the sound
 * fonts found on the system. Read replaces bad or missing entries with defaults and limits numbers
 * to their range; WriteTo puts the same keys back, and SavePlayerSettings wraps it in a load and
 * an atomic save. Some keys are shared by all games, others sit in a section named after the
 * game's folder.
 */
#include "app/PlayerSettings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/IniFile.h"

namespace veskan {
namespace {

std::string GameSection(const std::string& folderName) { return "game:" + folderName; }

// The words are matched exactly, in lower case; anything else, such as "True", gives the fallback.
bool Flag(const platform::IniFile& config, const char* section, const char* key, bool fallback) {
  std::string v = config.Get(section, key, fallback ? "true" : "false");
  if (v == "true" || v == "1" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "no") return false;
  return fallback;
}

// The whole text must be a number: "80x" stops after two characters and gives the fallback, as do
// empty or overflowing texts, for which stoi throws. A number out of range is clamped instead, so
// a volume of "150" becomes 100.
int Number(const std::string& text, int fallback, int low, int high) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    if (used != text.size()) return fallback;
    return std::clamp(v, low, high);
  } catch (const std::exception&) {
    return fallback;
  }
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

PlayerSettings PlayerSettings::Read(const platform::IniFile& config, const std::string& gameFolderName) {
  PlayerSettings s;
  const std::string game = GameSection(gameFolderName);
  s.Zoom = Number(config.Get("video", "zoom", "2"), 2, 1, kMaxZoom);
  s.Fullscreen = Flag(config, "video", "fullscreen", true);
  s.Smooth = Flag(config, "video", "smooth", false);
  s.Vsync = Flag(config, "video", "vsync", true);
  s.FrameRateCounter = Flag(config, "video", "frame_rate_counter", false);
  s.FastForward = Number(config.Get("video", "fast_forward", "4"), 4, 2, kMaxFastForward);
  // One volume key in the game's section is enough to take both from there; the other, if absent,
  // is then 100 and not the [audio] value.
  s.VolumesPerGame = config.Get(game, "music_volume").has_value() || config.Get(game, "sound_volume").has_value();
  const std::string volumes = s.VolumesPerGame ? game : std::string("audio");
  s.MusicVolume = Number(config.Get(volumes, "music_volume", "100"), 100, 0, 100);
  s.SoundVolume = Number(config.Get(volumes, "sound_volume", "100"), 100, 0, 100);
  s.SoundFont = config.Get("audio", "soundfont", "");
  s.Encoding = config.Get(game, "encoding", "");
  s.FontFace = config.Get("text", "font", "");
  if (s.FontFace != "gothic" && s.FontFace != "mincho") s.FontFace.clear();
  return s;
}

void PlayerSettings::WriteTo(platform::IniFile& config, const std::string& gameFolderName) const {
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
    // Read takes the presence of these keys as the per-game choice, so leaving them would switch
    // it on again at the next start.
    config.Remove(game, "music_volume");
    config.Remove(game, "sound_volume");
    config.Set("audio", "music_volume", std::to_string(MusicVolume));
    config.Set("audio", "sound_volume", std::to_string(SoundVolume));
  }
  // An empty value is stored as no key at all, which Read turns back into an empty string.
  if (SoundFont.empty()) config.Remove("audio", "soundfont");
  else config.Set("audio", "soundfont", SoundFont);
  if (Encoding.empty()) config.Remove(game, "encoding");
  else config.Set(game, "encoding", Encoding);
  if (FontFace.empty()) config.Remove("text", "font");
  else config.Set("text", "font", FontFace);
}

void SavePlayerSettings(const PlayerSettings& settings, const std::string& gameFolderName,
                        const std::string& configPath) {
  // Starts from the file's present content because WriteTo sets only its own keys; a fresh file
  // would lose other games' sections.
  platform::IniFile config = platform::IniFile::Load(configPath);
  settings.WriteTo(config, gameFolderName);
  std::filesystem::create_directories(std::filesystem::path(configPath).parent_path());
  config.SaveAtomically(configPath);
}

std::vector<std::string> InstalledSoundFonts() {
  std::vector<std::string> found;
  for (const char* folder : {"/usr/share/sounds/sf2", "/usr/share/soundfonts"}) {
    std::error_code ec;
    // A folder that is missing or cannot be read sets ec, which ends its scan without an exception
    // and moves on to the next.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string ext = it->path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if ((ext == ".sf2" || ext == ".sf3") && it->is_regular_file(ec)) found.push_back(it->path().string());
    }
  }
  // Sorting first brings equal paths together, which unique needs to drop them.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace veskan

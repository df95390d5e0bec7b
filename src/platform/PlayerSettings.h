#pragma once
// The player's own settings as the settings screen edits them, read from and written back to
// config.ini; their defaults and ranges are the table's (SettingTable). The code page and the
// volumes may be kept per game, in [game:FOLDERNAME]; the rest is global.
#include <string>
#include <vector>

namespace veskan::platform {

class IniFile;

struct PlayerSettings {
  int Zoom = 2;  // the window's scale
  bool Fullscreen = true;
  bool Smooth = false;  // smooth instead of integer scaling
  bool Vsync = true;
  bool FrameRateCounter = false;
  int MusicVolume = 100;  // percent
  int SoundVolume = 100;
  bool VolumesPerGame = false;  // volumes read from and written to [game:FOLDERNAME]
  std::string SoundFont;        // empty: the player's own choice
  int FastForward = 4;
  std::string Encoding;         // this game's code page; empty: detected
  std::string Language;         // this game's translation in its Language folder; empty: none
  std::string FontFace;         // "", "gothic" or "mincho"; empty: the game's choice

  // A value the table's row does not take, or a key that is not there, gives the row's default
  // (the start-up check says so, naming the line).
  static PlayerSettings Read(const IniFile& config, const std::string& gameFolderName);
  // Sets in `config` the values that differ from what it holds; the per-game keys go to the
  // game's section.
  void WriteTo(IniFile& config, const std::string& gameFolderName) const;
};

// Reads config.ini afresh, applies `settings` and writes it atomically; throws GameError when
// the file cannot be written.
void SavePlayerSettings(const PlayerSettings& settings, const std::string& gameFolderName,
                        const std::string& configPath);

// The soundfonts installed in the usual system folders, sorted by path.
std::vector<std::string> InstalledSoundFonts();

}  // namespace veskan::platform

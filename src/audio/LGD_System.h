#pragma once
// The runtime system state: which scene runs, the play-time frame counter, switches and
// variables, message and face options, the music and sound slots and the game-wide permissions.
// Saved with the game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veskan {

class TLcfgSystem {
 public:
  // Switch and variable ids grow their arrays on first write; an id above this is never stored
  // (hostile data could otherwise ask for gigabytes) and reads as 0.
  static constexpr int32_t kMaxStateId = 100000;

  // A new game: every field to its default.
  void Reset();

  bool GetSwitch(int32_t id) const;
  void SetSwitch(int32_t id, bool on);
  int32_t GetVariable(int32_t id) const;
  void SetVariable(int32_t id, int32_t value);
  int32_t SwitchCount() const { return static_cast<int32_t>(Switches.size()); }
  int32_t VariableCount() const { return static_cast<int32_t>(Variables.size()); }

  uint8_t CurrentScene = 6;
  int32_t FrameCount = 0;
  std::string SystemGraphicName;  // override; empty = the database's
  int32_t BackgroundTiledOverride = 0;
  int32_t FontMinchoOverride = 0;
  std::vector<uint8_t> Switches;   // switch n is element n - 1: 0 off, 1 on
  std::vector<int32_t> Variables;  // variable n is element n - 1
  int32_t MessageTransparent = 0;
  int32_t MessagePosition = 2;
  bool MessageAvoidsHero = true;
  bool MessageKeepsEventsRunning = false;
  std::string FaceName;
  int32_t FaceIndex = 0;
  int32_t FaceRight = 0;
  bool FaceMirrored = false;
  bool FaceShown = false;
  bool MusicStopped = false;
  std::array<uint8_t, 6> Transition{255, 255, 255, 255, 255, 255};  // 255 = the database's
  bool TeleportAllowed = true;
  bool EscapeAllowed = true;
  bool SaveAllowed = true;
  bool MenuAllowed = true;
  std::string BattleBackground;
  int32_t SaveCount = 0;
  int32_t LastSaveSlot = 1;
  bool BattleOption = false;

  bool FaceActive() const { return !FaceName.empty() && FaceShown; }
};

}  // namespace veskan

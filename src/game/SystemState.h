#pragma once
// The runtime system state: which scene runs, the play-time frame counter, switches and
// variables, message and face options, the music and sound slots with their database defaults,
// the screen transitions and the game-wide permissions. Saved with the game; owns the system
// graphic and plays the game's music and sound records.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Counter.h"
#include "data/Catalog.h"
#include "data/SystemRecord.h"
#include "graphics/Sheet.h"

namespace veskan {

class AudioManager;
class Database;
class SystemGraphic;
class ResourceLocator;
class Display;
namespace platform {
class FontRasterizer;
}

// What the state plays through and takes its defaults from; each may be absent (tests, tools).
struct SystemServices {
  const veskan::Database* Database = nullptr;
  AudioManager* Audio = nullptr;
  const ResourceLocator* Locator = nullptr;
  platform::FontRasterizer* Fonts = nullptr;
  veskan::Display* Display = nullptr;
  std::string CodePage = "CP932";
};

class SystemState : public CatalogBaseItem {
 public:
  // Switch and variable ids grow their arrays on first write; an id above this is never stored
  // (hostile data could otherwise ask for gigabytes) and reads as 0.
  static constexpr int32_t kMaxStateId = 100000;
  static constexpr int kMusicSlots = 8;
  static constexpr int kSoundSlots = 12;

  SystemState();
  ~SystemState() override;
  SystemState(const SystemState&) = delete;
  SystemState& operator=(const SystemState&) = delete;

  // Wires the state to the game; the system graphic then loads from the game's resources.
  void Connect(const SystemServices& services);
  const SystemServices& Services() const { return services_; }

  // A new game: every field to its default, then the system graphic loaded and the four menu
  // sounds preloaded.
  void Reset() override;
  // The frame counter, saturating: a save may hold its largest value.
  void CountFrame() { CountUp(FrameCount); }
  // After a saved game was read into this object.
  void AfterLoad();
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;

  bool GetSwitch(int32_t id) const;
  void SetSwitch(int32_t id, bool on);
  int32_t GetVariable(int32_t id) const;
  void SetVariable(int32_t id, int32_t value);
  int32_t SwitchCount() const { return static_cast<int32_t>(Switches.size()); }
  int32_t VariableCount() const { return static_cast<int32_t>(Variables.size()); }

  // Music and sound.
  void PlayMusic(const MusicRecord& music, bool force = false);
  void FadeOutMusic(int32_t ms);
  void StopMusic();
  void PlaySound(const SoundRecord& sound);
  // Slot 0 title, 1 battle, 2 victory, 3 inn, 4..6 vehicles, 7 game over.
  MusicRecord MusicSlot(int slot) const;
  void SetMusicSlot(int slot, const MusicRecord& music);
  // Slot 0 cursor, 1 decision, 2 cancel, 3 buzzer, 4 battle start, ..., 11 item use.
  SoundRecord SoundSlot(int slot) const;
  void SetSoundSlot(int slot, const SoundRecord& sound);
  void PlaySystemSound(int slot) { PlaySound(SoundSlot(slot)); }
  void PlaySystemMusic(int slot) { PlayMusic(MusicSlot(slot)); }

  // Transition k: 0/1 teleport erase/show, 2/3 battle start erase/show, 4/5 battle end.
  int GetTransition(int k) const;
  void SetTransition(int k, int value);

  void SetSystemGraphic(const std::string& name, bool tiled, bool mincho);
  void LoadSystemGraphic();
  veskan::SystemGraphic& SystemGraphic() { return *systemGraphic_; }

  bool FaceActive() const { return !FaceName.empty() && FaceShown; }
  // Loads face FaceIndex of the face set FaceName (mirrored when asked) into FaceSheet, or
  // clears it without a name.
  void LoadFace();
  // Transparent, 48 x 48.
  Sheet& FaceSheet() { return faceSheet_; }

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
  MusicRecord CurrentMusic, FieldMusic, BattleReturnMusic, MemorizedMusic;
  std::array<MusicRecord, kMusicSlots> MusicOverrides;  // an empty name follows the database
  std::array<SoundRecord, kSoundSlots> SoundOverrides;
  std::array<uint8_t, 6> Transition{255, 255, 255, 255, 255, 255};  // 255 = the database's
  bool TeleportAllowed = true;
  bool EscapeAllowed = true;
  bool SaveAllowed = true;
  bool MenuAllowed = true;
  std::string BattleBackground;
  int32_t SaveCount = 0;
  int32_t LastSaveSlot = 1;
  bool BattleOption = false;

 private:
  void ResetFields();
  const SystemRecord* DatabaseSystem() const;
  void PreloadMenuSounds();

  SystemServices services_;
  std::unique_ptr<veskan::SystemGraphic> systemGraphic_;
  Sheet faceSheet_{48, 48};
  // The stored counts of the save file's count chunks; the arrays themselves are the truth.
  mutable int32_t switchCount_ = 0;
  mutable int32_t variableCount_ = 0;
};

}  // namespace veskan

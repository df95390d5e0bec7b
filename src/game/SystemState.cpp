/*
 * Keeps the game's saved state and turns it into sound and pictures through the services handed to
 * Connect, doing without whichever service is absent. Music slots, sound slots, transitions and
 * the window look are stored as overrides on the database: getters fall back to the database
 * record when an override holds its "unset" mark, and setters put the mark back when the new value
 * equals the database's. Pictures are built from the fields, so changing the fields directly or
 * reading a save needs a reload afterwards, which AfterLoad does. BindChunk ties saved chunk ids
 * to fields, and the stream methods keep the stored counts in step with the arrays.
 */
#include "game/SystemState.h"

#include <optional>
#include <string>

#include "audio/AudioManager.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/ResourceLocator.h"
#include "graphics/Display.h"
#include "graphics/ImageLoader.h"
#include "graphics/SystemGraphic.h"

namespace veskan {
namespace {

// Ids count from 1, elements from 0. Writing id 5 to an empty vector resizes it to 5 and sets
// element 4, leaving ids 1 to 4 at zero. The array never shrinks here, and ids below 1 are dropped
// silently.
template <class T>
void StoreGrowing(std::vector<T>& values, int32_t id, T value, const char* what) {
  if (id < 1) return;
  if (id > SystemState::kMaxStateId) {
    // The key holds only the kind, not the id, so a game that keeps writing bad ids does not flood
    // the log.
    Log::WarnOnce(std::string("state-id-") + what,
                  std::string("a ") + what + " id above " + std::to_string(SystemState::kMaxStateId) +
                      " was written and ignored (" + std::to_string(id) + ")");
    return;
  }
  if (static_cast<size_t>(id) > values.size()) values.resize(static_cast<size_t>(id), T{});
  values[static_cast<size_t>(id) - 1] = value;
}

// The name is cleared explicitly because an empty name is the mark by which MusicSlot recognises a
// slot that follows the database.
MusicRecord EmptyMusic() {
  MusicRecord m;
  m.Name.clear();
  return m;
}

SoundRecord EmptySound() {
  SoundRecord s;
  s.Name.clear();
  return s;
}

// Saved chunk of music slot n: 71..74 for the first four, 79..82 for the rest.
int MusicSlotOfChunk(uint32_t id) {
  if (id >= 71 && id <= 74) return static_cast<int>(id - 71);
  // The second range starts at 79 because 75 to 78 hold the current, field, battle return and
  // memorized music. Chunk 79 gives slot 4 and chunk 82 gives slot 7.
  if (id >= 79 && id <= 82) return static_cast<int>(id - 75);
  return -1;
}

}  // namespace

// A graphic without fonts or locator is made at once so that SystemGraphic() has an object to
// return before Connect. CurrentScene is set last because ResetFields puts it to 0.
SystemState::SystemState() : systemGraphic_(std::make_unique<veskan::SystemGraphic>(nullptr, nullptr)) {
  faceSheet_.Transparent = true;
  ResetFields();
  CurrentScene = 6;
}

SystemState::~SystemState() = default;

// Replaces the system graphic object, so a reference taken from SystemGraphic() earlier is no
// longer valid. Neither the face nor the menu sounds are loaded here; Reset does that.
void SystemState::Connect(const SystemServices& services) {
  services_ = services;
  systemGraphic_ =
      std::make_unique<veskan::SystemGraphic>(services_.Fonts, services_.Locator, services_.CodePage);
  LoadSystemGraphic();
}

// Touches only plain fields and no service, which lets the constructor call it before Connect. The
// pictures still show the old state until the caller reloads them.
void SystemState::ResetFields() {
  CurrentScene = 0;
  FrameCount = 0;
  SystemGraphicName.clear();
  BackgroundTiledOverride = 0;
  FontMinchoOverride = 0;
  Switches.clear();
  Variables.clear();
  switchCount_ = variableCount_ = 0;
  MessageTransparent = 0;
  MessagePosition = 2;
  MessageAvoidsHero = true;
  MessageKeepsEventsRunning = false;
  FaceName.clear();
  FaceIndex = 0;
  FaceRight = 0;
  FaceMirrored = false;
  FaceShown = false;
  MusicStopped = false;
  for (MusicRecord* m : {&CurrentMusic, &FieldMusic, &BattleReturnMusic, &MemorizedMusic}) m->Reset();
  MusicOverrides.fill(EmptyMusic());
  SoundOverrides.fill(EmptySound());
  // 255 marks a transition that follows the database, so 255 itself cannot be stored as a
  // transition type.
  Transition.fill(255);
  TeleportAllowed = EscapeAllowed = SaveAllowed = MenuAllowed = true;
  BattleBackground.clear();
  SaveCount = 0;
  LastSaveSlot = 1;
  BattleOption = false;
}

void SystemState::Reset() {
  // The menu sounds of the game that ends are let go, or every return to the title would lock
  // four more channels.
  if (services_.Audio)
    for (int slot = 0; slot < 4; ++slot) services_.Audio->UnlockSound(SoundSlot(slot).Name);
  // Must come after the unlocking above: SoundSlot finds the old names through the overrides that
  // are cleared here. The preload below then sees the database's sounds.
  ResetFields();
  LoadSystemGraphic();
  PreloadMenuSounds();
  LoadFace();
}

void SystemState::AfterLoad() {
  LoadSystemGraphic();
  LoadFace();
}

// The sheet is cleared first, so every early return and a failed load leave it empty rather than
// showing the previous face.
void SystemState::LoadFace() {
  faceSheet_.SetSize(48, 48);
  faceSheet_.Clear();
  // A negative face number names no face: the sheet stays empty.
  if (FaceName.empty() || FaceIndex < 0 || !services_.Locator) return;
  std::optional<std::string> path =
      services_.Locator->FindResourceFile(FaceName, kFaceSetFolder, kPictureExtensions);
  if (!path) return;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    // The face set is laid out four faces to a row, 48 pixels each. Face 6 is column 2, row 1, so
    // it is cut from x 96, y 48.
    faceSheet_.LoadFromBitmap(bitmap, (FaceIndex % 4) * 48, (FaceIndex / 4) * 48);
    if (FaceMirrored) faceSheet_.MirrorHorizontal();
  } catch (const GameError& e) {
    // A picture that fails halfway may have left pixels behind. The error is logged and the game
    // goes on without a face.
    faceSheet_.Clear();
    Log::Lenient(*path, *path + ": " + e.what());
  }
}

// Null without a database; callers then fall back to default records, 0 or empty names.
const SystemRecord* SystemState::DatabaseSystem() const {
  return services_.Database ? &services_.Database->System : nullptr;
}

// --- switches and variables -----------------------------------------------------------------

bool SystemState::GetSwitch(int32_t id) const {
  return id >= 1 && id <= SwitchCount() && Switches[static_cast<size_t>(id) - 1] != 0;
}

void SystemState::SetSwitch(int32_t id, bool on) {
  StoreGrowing<uint8_t>(Switches, id, on ? 1 : 0, "switch");
}

int32_t SystemState::GetVariable(int32_t id) const {
  return id >= 1 && id <= VariableCount() ? Variables[static_cast<size_t>(id) - 1] : 0;
}

void SystemState::SetVariable(int32_t id, int32_t value) { StoreGrowing(Variables, id, value, "variable"); }

// --- music and sound ------------------------------------------------------------------------

void SystemState::PlayMusic(const MusicRecord& music, bool force) {
  AudioManager* audio = services_.Audio;
  // Asking for the tune already playing does not restart it: only volume, tempo and balance
  // change, and its fade-in is ignored. A forced call, or one after a stop or fade-out, starts it
  // again even under the same name.
  if (force || MusicStopped || music.Name != CurrentMusic.Name) {
    // Playing a music record stops for "(OFF)", else looks the name up, plays and fades in.
    if (audio) audio->PlayMusic(music.Name, music.FadeIn, music.Volume, music.Tempo, music.Balance);
  } else if (audio) {
    audio->SetMusicVolume(music.Volume);
    audio->SetMusicTempo(music.Tempo);
    audio->SetMusicBalance(music.Balance);
  }
  // Recorded even without audio, so the saved state and the next comparison by name stay the same
  // on a silent setup.
  CurrentMusic.Assign(music);
  MusicStopped = false;
  // Loading may have taken long: that time is not the game's lag.
  if (services_.Display) services_.Display->ResetTiming();
}

void SystemState::FadeOutMusic(int32_t ms) {
  if (MusicStopped) return;
  if (services_.Audio) services_.Audio->FadeOutMusic(ms);
  // Set as soon as the fade begins, not when it ends. A second fade request is then ignored, and
  // playing the same name starts the tune afresh. CurrentMusic keeps its record.
  MusicStopped = true;
}

// Unlike FadeOutMusic, this passes the stop on even when MusicStopped is already set, so it also
// reaches the audio during a fade.
void SystemState::StopMusic() {
  if (services_.Audio) services_.Audio->StopMusic();
  MusicStopped = true;
}

void SystemState::PlaySound(const SoundRecord& sound) {
  if (sound.IsOff() || sound.Name.empty() || !services_.Audio) return;
  services_.Audio->PlaySound(sound.Name, sound.Volume, sound.Tempo, sound.Balance);
}

MusicRecord SystemState::MusicSlot(int slot) const {
  if (slot < 0 || slot >= kMusicSlots) return MusicRecord{};
  // Only an empty name falls through to the database. An override of "(OFF)" has a name, so it
  // counts and keeps the slot silent.
  if (!MusicOverrides[slot].Name.empty()) return MusicOverrides[slot];
  const SystemRecord* db = DatabaseSystem();
  return db ? db->Music[slot] : MusicRecord{};
}

void SystemState::SetMusicSlot(int slot, const MusicRecord& music) {
  if (slot < 0 || slot >= kMusicSlots) return;
  const SystemRecord* db = DatabaseSystem();
  const MusicRecord fallback;
  // Storing the database's own record as an empty override keeps the slot following the database.
  if (music == (db ? db->Music[slot] : fallback))
    MusicOverrides[slot] = EmptyMusic();
  else
    MusicOverrides[slot].Assign(music);
}

SoundRecord SystemState::SoundSlot(int slot) const {
  if (slot < 0 || slot >= kSoundSlots) return SoundRecord{};
  if (!SoundOverrides[slot].Name.empty()) return SoundOverrides[slot];
  const SystemRecord* db = DatabaseSystem();
  return db ? db->Sounds[slot] : SoundRecord{};
}

void SystemState::SetSoundSlot(int slot, const SoundRecord& sound) {
  if (slot < 0 || slot >= kSoundSlots) return;
  // The menu sounds stay loaded in channels of their own: the old one is let go.
  const bool menuSound = slot < 4;
  // Has to run before the override changes, since SoundSlot would afterwards return the new sound
  // and the old one would stay locked.
  if (menuSound && services_.Audio) services_.Audio->UnlockSound(SoundSlot(slot).Name);
  const SystemRecord* db = DatabaseSystem();
  const SoundRecord fallback;
  if (sound == (db ? db->Sounds[slot] : fallback))
    SoundOverrides[slot] = EmptySound();
  else
    SoundOverrides[slot].Assign(sound);
  if (menuSound && services_.Audio) {
    // Looked up again rather than taken from the argument, because the slot may now follow the
    // database through an empty override.
    SoundRecord now = SoundSlot(slot);
    if (!now.IsOff() && !now.Name.empty()) services_.Audio->PreloadSound(now.Name);
  }
}

void SystemState::PreloadMenuSounds() {
  if (!services_.Audio) return;
  for (int slot = 0; slot < 4; ++slot) {
    SoundRecord s = SoundSlot(slot);
    if (!s.IsOff() && !s.Name.empty()) services_.Audio->PreloadSound(s.Name);
  }
}

// --- transitions and the system graphic ------------------------------------------------------

int SystemState::GetTransition(int k) const {
  if (k < 0 || k >= 6) return 0;
  if (Transition[k] != 255) return Transition[k];
  const SystemRecord* db = DatabaseSystem();
  return db ? db->Transitions[k] : 0;
}

void SystemState::SetTransition(int k, int value) {
  if (k < 0 || k >= 6) return;
  const SystemRecord* db = DatabaseSystem();
  const int base = db ? db->Transitions[k] : 0;
  // With 3 in the database, setting 3 stores 255 and setting 5 stores 5. Without a database the
  // base is 0.
  Transition[k] = value == base ? 255 : static_cast<uint8_t>(value);
}

void SystemState::SetSystemGraphic(const std::string& name, bool tiled, bool mincho) {
  const SystemRecord* db = DatabaseSystem();
  // Name, tiling and font are compared together because they are overridden as one:
  // LoadSystemGraphic heeds the two flags only while the override name is not empty.
  const bool asDatabase = db && name == db->WindowSkin && tiled == (db->WindowBackgroundMode != 0) &&
                          mincho == (db->FontKind != 0);
  if (asDatabase) {
    SystemGraphicName.clear();
    BackgroundTiledOverride = FontMinchoOverride = 0;
  } else {
    SystemGraphicName = name;
    BackgroundTiledOverride = tiled ? 1 : 0;
    FontMinchoOverride = mincho ? 1 : 0;
  }
  LoadSystemGraphic();
}

void SystemState::LoadSystemGraphic() {
  const SystemRecord* db = DatabaseSystem();
  const bool overridden = !SystemGraphicName.empty();
  std::string name = overridden ? SystemGraphicName : db ? db->WindowSkin : std::string();
  bool tiled = overridden ? BackgroundTiledOverride != 0 : db && db->WindowBackgroundMode != 0;
  bool mincho = overridden ? FontMinchoOverride != 0 : db && db->FontKind != 0;
  // The frame and the second system graphic come from the database whatever the override says.
  std::string frame = db && db->FrameEnabled != 0 ? db->FramePicture : std::string();
  systemGraphic_->Load(name, db ? db->SystemGraphic2 : std::string(), frame);
  systemGraphic_->BackgroundTiled = tiled;
  systemGraphic_->SetFont(mincho);
}

// --- the save block -------------------------------------------------------------------------

void SystemState::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  // These tables are indexed by slot, so their order must match the slot numbers and chunk ids.
  // Chunk 95 is sound slot 4, "battle_start_sound"; chunk 113 is transition 2,
  // "battle_start_erase".
  static const char* const kMusicSlotNames[8] = {"title_music",   "battle_music",   "victory_music",
                                                 "inn_music",     "boat_music",     "ship_music",
                                                 "airship_music", "game_over_music"};
  static const char* const kSoundSlotNames[12] = {
      "cursor_sound",       "decision_sound", "cancel_sound",         "buzzer_sound",
      "battle_start_sound", "escape_sound",   "enemy_attack_sound",   "enemy_damage_sound",
      "ally_damage_sound",  "evasion_sound",  "enemy_defeated_sound", "item_use_sound"};
  static const char* const kTransitionNames[6] = {"teleport_erase",     "teleport_show",
                                                  "battle_start_erase", "battle_start_show",
                                                  "battle_end_erase",   "battle_end_show"};
  if (int slot = MusicSlotOfChunk(id); slot >= 0)
    return d.Record(kMusicSlotNames[slot], MusicOverrides[slot]);
  if (id >= 91 && id <= 102) return d.Record(kSoundSlotNames[id - 91], SoundOverrides[id - 91]);
  if (id >= 111 && id <= 116) return d.Block(kTransitionNames[id - 111], Transition[id - 111]);
  // The last argument of the Integer and Boolean calls equals what ResetFields assigns to the same
  // field; change the two together. An id not listed binds nothing.
  switch (id) {
    case 1:
      d.Block("scene", CurrentScene);
      break;
    case 11:
      d.Integer("frame_count", FrameCount, 0);
      break;
    case 21:
      d.String("system_graphic", SystemGraphicName, true);
      break;
    case 22:
      d.Integer("background_tiled", BackgroundTiledOverride, 0);
      break;
    case 23:
      d.Integer("font_mincho", FontMinchoOverride, 0);
      break;
    case 31:
      // Binds a separate counter, not the size of the array, so a count from a file cannot resize
      // Switches.
      d.Integer("switch_count", switchCount_, 0);
      break;
    case 32:
      d.Buffer("switches", Switches);
      break;
    case 33:
      d.Integer("variable_count", variableCount_, 0);
      break;
    case 34:
      d.Buffer("variables", Variables);
      break;
    case 41:
      d.Integer("message_transparent", MessageTransparent, 0);
      break;
    case 42:
      d.Integer("message_position", MessagePosition, 2);
      break;
    case 43:
      d.Boolean("message_avoids_hero", MessageAvoidsHero, true);
      break;
    case 44:
      d.Boolean("message_keeps_events_running", MessageKeepsEventsRunning, false);
      break;
    case 51:
      d.String("face_name", FaceName, true);
      break;
    case 52:
      d.Integer("face_index", FaceIndex, 0);
      break;
    case 53:
      d.Integer("face_right", FaceRight, 0);
      break;
    case 54:
      d.Boolean("face_mirrored", FaceMirrored, false);
      break;
    case 55:
      d.Boolean("face_shown", FaceShown, false);
      break;
    case 61:
      d.Boolean("music_stopped", MusicStopped, false);
      break;
    case 75:
      d.Record("current_music", CurrentMusic);
      break;
    case 76:
      d.Record("field_music", FieldMusic);
      break;
    case 77:
      d.Record("battle_return_music", BattleReturnMusic);
      break;
    case 78:
      d.Record("memorized_music", MemorizedMusic);
      break;
    case 121:
      d.Boolean("teleport_allowed", TeleportAllowed, true);
      break;
    case 122:
      d.Boolean("escape_allowed", EscapeAllowed, true);
      break;
    case 123:
      d.Boolean("save_allowed", SaveAllowed, true);
      break;
    case 124:
      d.Boolean("menu_allowed", MenuAllowed, true);
      break;
    case 125:
      d.String("battle_background", BattleBackground, true);
      break;
    case 131:
      d.Integer("save_count", SaveCount, 0);
      break;
    case 132:
      d.Integer("last_save_slot", LastSaveSlot, 1);
      break;
    case 140:
      d.Boolean("battle_option", BattleOption, false);
      break;
  }
}

// If a file claims 50 switches but holds 20, switchCount_ becomes 20 and switch 30 reads as off.
void SystemState::ReadFromStream(CatalogReader& in) {
  CatalogBaseItem::ReadFromStream(in);
  // The arrays hold what the file holds (the reader bounds them by its size); ids they do not
  // reach read as 0 whatever the stored counts say.
  switchCount_ = SwitchCount();
  variableCount_ = VariableCount();
}

// Writing a switch or variable grows the array without touching its counter, so both counters are
// refreshed before the base class writes the chunks. They are mutable because this method is
// const.
void SystemState::WriteToStream(CatalogWriter& out) const {
  switchCount_ = SwitchCount();
  variableCount_ = VariableCount();
  CatalogBaseItem::WriteToStream(out);
}

}  // namespace veskan

/*
 * Shows and changes the player's settings over the paused game. Run owns the frame loop and sends
 * platform events to HandleEvent, while Frame reads the game's inputs and turns them into cursor
 * moves, page changes and calls to Step. Step alters the settings and hands a copy of the old ones
 * to ApplyAndSave, which applies the differences and writes the file; keys and buttons take their
 * own path through StepInputRow and capturing_. After a change the rows are built anew from the
 * live settings, so the list shows what is in force.
 */
#include "ui/SettingsScreen.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "base/Log.h"
#include "data/Translation.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "platform/IniFile.h"
#include "platform/SettingTable.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

using platform::PlayerSettings;
using platform::SettingTable;

namespace {

// Indexed by SettingsScreen::Page, so the order has to match that enum.
constexpr const char* kPageNames[SettingsScreen::spCount] = {"Video", "Audio", "Input", "Speed", "Text"};
constexpr const char* kCodePages[] = {"",       "CP932",  "CP936",  "CP949",  "CP950", "CP874", "CP1250",
                                      "CP1251", "CP1252", "CP1253", "CP1254", "CP1255", "CP1256", "CP1257"};
constexpr int kVolumeStep = 10;
constexpr int kListTop = 32, kListHeight = 176, kNoteTop = 208;

const char* OnOff(bool on) { return on ? "on" : "off"; }

// The player's own keys on the input page, after the game's inputs.
struct PlayerKeyRow {
  const char* label;
  const char* setting;
};
// The positions here are the `which` of PlayerKey: 0 for quick save, 1 for quick load, 2 for
// rewind. A new key needs an entry here, a branch there and a higher count.
constexpr PlayerKeyRow kPlayerKeys[] = {{"Quick save", "quick_save"}, {"Quick load", "quick_load"}, {"Rewind", "rewind"}};
constexpr int kPlayerKeyCount = 3;

platform::Key& PlayerKey(Display& display, int which) {
  DisplayKeys& keys = display.Keys;
  return which == 0 ? keys.QuickSave : which == 1 ? keys.QuickLoad : keys.Rewind;
}

// Returns the neighbour of `current`, wrapping at both ends. A value that is not in the list
// counts as the first. Adding n - 1 instead of subtracting 1 keeps the remainder from going
// negative: with the 14 code pages, a step left from index 0 gives 13 % 14, the last one.
template <typename List>
std::string Cycle(const List& values, const std::string& current, int direction) {
  const int n = static_cast<int>(std::size(values));
  int i = 0;
  for (int k = 0; k < n; ++k)
    if (current == values[k]) i = k;
  return values[(i + (direction < 0 ? n - 1 : 1)) % n];
}

// The table's range, wrapping round at its ends.
int CycleNumber(const platform::Setting& row, int value, int direction) {
  // For a range of 1 to 4 the count is 4: a step right from 4 gives 1 + 4 % 4 = 1, and a step left
  // from 1 gives 1 + 3 % 4 = 4.
  const int count = row.High - row.Low + 1;
  return row.Low + (value - row.Low + (direction < 0 ? count - 1 : 1)) % count;
}

// Stops at the ends instead of wrapping, so one step too many cannot turn the loudest volume into
// the quietest.
int StepNumber(const platform::Setting& row, int value, int by) { return std::clamp(value + by, row.Low, row.High); }

// The game's own words first, then the folders of its Language folder.
std::vector<std::string> GameLanguages(const std::string& gameFolder) {
  std::vector<std::string> names{""};
  for (std::string& name : Translation::ListInGame(gameFolder)) names.push_back(std::move(name));
  return names;
}

// A language that is set but cannot be found is still listed under its stored name, so a removed
// folder does not break the page.
std::string LanguageName(const std::string& gameFolder, const std::string& language) {
  if (language.empty()) return "the game's own";
  try {
    return Translation::NameOf(Translation::FindInGame(gameFolder, language));
  } catch (const std::exception&) {
    return language + " (gone)";
  }
}

// Unset (the game's own) first, then the table's choices.
std::vector<std::string> FontFaces() {
  std::vector<std::string> faces{""};
  for (const std::string& face : SettingTable::Get("text", "font").Choices) faces.push_back(face);
  return faces;
}

}  // namespace

// Label on the left, value on the right; the cursor is moved by the screen, not by the window,
// so that moving it plays none of the game's sounds.
class SettingsListWindow : public Window {
 public:
  using Window::Window;
  struct Row {
    std::string label, value;
  };
  std::vector<Row> Rows;
  void DrawItem(int x, int y, int index) override {
    const Row& row = Rows[index];
    Skin().DrawText(ContentsPicture, x, y, row.label, 0);
    // Right-aligns the value, counting 6 pixels for each byte: in a window 320 wide, "50%" starts
    // at 320 - 16 - 18 = 286. The max below lets a long value begin no nearer than one character
    // after its label.
    const int valueX = WindowWidth - 16 - 6 * static_cast<int>(row.value.size());
    Skin().DrawText(ContentsPicture, std::max(valueX, x + 6 * static_cast<int>(row.label.size()) + 6), y, row.value,
                    index == 0 ? 2 : 0);
  }
  void UpdateCursor() override {}
};

SettingsScreen::SettingsScreen(GameContext& context, PlayerSettings& settings, std::string configPath,
                                 std::function<void()> onChange)
    : context_(context), settings_(settings), configPath_(std::move(configPath)), onChange_(std::move(onChange)) {
  title_ = std::make_unique<HelpWindow>(context_);
  list_ = std::make_unique<SettingsListWindow>(context_);
  note_ = std::make_unique<HelpWindow>(context_);
  soundFonts_ = platform::InstalledSoundFonts();
  soundFonts_.insert(soundFonts_.begin(), "");
  // A path outside the installed list is added to it, since Step finds the current soundfont by
  // its place in this list and would otherwise have no way back to it.
  if (!settings_.SoundFont.empty() &&
      std::find(soundFonts_.begin(), soundFonts_.end(), settings_.SoundFont) == soundFonts_.end())
    soundFonts_.push_back(settings_.SoundFont);  // a path of the user's own
}

// Defined here because the header only declares the window classes, and unique_ptr needs the
// complete types to delete them.
SettingsScreen::~SettingsScreen() = default;

// Builds the current page's rows from the live settings. Row 0 is the page switch on every page,
// and the order of the others is a contract with Step and StepInputRow, which know a row by its
// number alone; moving one here means changing the number there.
std::vector<SettingsScreen::Row> SettingsScreen::Rows() const {
  const PlayerSettings& s = settings_;
  std::vector<Row> rows{{"Page", std::string("< ") + kPageNames[page_] + " >"}};
  switch (page_) {
    case spVideo:
      rows.push_back({"Window zoom", "x" + std::to_string(s.Zoom)});
      rows.push_back({"Full screen", OnOff(s.Fullscreen)});
      rows.push_back({"Scaling", s.Smooth ? "smooth" : "integer"});
      rows.push_back({"Vsync", OnOff(s.Vsync)});
      rows.push_back({"Frame-rate counter", OnOff(s.FrameRateCounter)});
      break;
    case spAudio:
      rows.push_back({"Music volume", std::to_string(s.MusicVolume) + "%"});
      rows.push_back({"Sound volume", std::to_string(s.SoundVolume) + "%"});
      rows.push_back({"Soundfont", s.SoundFont.empty() ? "default" : std::filesystem::path(s.SoundFont).filename().string()});
      rows.push_back({"Volumes kept for", s.VolumesPerGame ? "this game" : "all games"});
      break;
    case spInput: {
      const MultiInput& input = *context_.Input;
      for (int i = 0; i < liCount; ++i) {
        std::string value = capturing_ == i ? "press a key or button" : "";
        // The row being captured shows only its prompt; the others list their keys and then, after
        // "pad", their buttons.
        if (capturing_ != i) {
          for (platform::Key k : input.Keys()[i])
            if (k != platform::Key::Unknown) value += (value.empty() ? "" : " ") + std::string(platform::KeyName(k));
          std::string buttons = input.ButtonNamesOf(i);
          if (!buttons.empty()) value += (value.empty() ? "pad " : " / pad ") + buttons;
          // Keeps the text within 26 bytes: one of 30 is cut to its first 25 plus the "~" that
          // marks the cut.
          if (value.size() > 26) value = value.substr(0, 25) + "~";
        }
        rows.push_back({LogicalInputName(i), value});
      }
      for (int i = 0; i < kPlayerKeyCount; ++i) {
        const std::string key(platform::KeyName(PlayerKey(*context_.Display, i)));
        // The player's own keys continue the numbering of capturing_ after the logical inputs, so
        // the first of them is liCount.
        rows.push_back({kPlayerKeys[i].label, capturing_ == liCount + i ? "press a key" : key});
      }
      rows.push_back({"Reset to defaults", ""});
      break;
    }
    case spSpeed:
      rows.push_back({"Fast-forward", "x" + std::to_string(s.FastForward)});
      break;
    case spText:
      rows.push_back({"Code page (this game)", s.Encoding.empty() ? "detected" : s.Encoding});
      rows.push_back({"Font", s.FontFace.empty() ? "the game's" : s.FontFace});
      rows.push_back({"Language (this game)", LanguageName(context_.Flags.GameFolderPath, s.Language)});
      break;
  }
  return rows;
}

// Sets the windows up again for page_ and puts the cursor on the page row, so that left and right
// go on turning pages.
void SettingsScreen::ShowPage() {
  title_->Setup(0, 0, false, 32, 320);
  title_->SetHelpText(std::string("Settings: ") + kPageNames[page_] + "  (F1 or cancel closes)");
  list_->Setup(0, kListTop, false, kListHeight, 320);
  list_->CursorVisible = list_->CursorActive = true;
  RefreshRows();
  list_->SetCursor(0);
  note_->Setup(0, kNoteTop, false, 32, 320);
  note_->SetHelpText("Up/down choose, left/right change, shift: next page");
  // A window set up again is blank even when its text stays the same.
  title_->Refresh();
  note_->Refresh();
}

// Callers that want to stay on their row note the index beforehand and set the cursor again
// afterwards.
void SettingsScreen::RefreshRows() {
  list_->Rows.clear();
  for (const Row& r : Rows()) list_->Rows.push_back({r.label, r.value});
  list_->ItemCount = static_cast<int>(list_->Rows.size());
  list_->Refresh();
}

void SettingsScreen::Note(const std::string& text) { note_->SetHelpText(text); }

// A direction of 0, the decision button, counts as a step forward, so one button is enough to go
// through the values that wrap.
void SettingsScreen::Step(int direction) {
  const int row = list_->CursorIndex;
  const int sign = direction < 0 ? -1 : 1;
  if (row == 0) {
    page_ = (page_ + (direction < 0 ? spCount - 1 : 1)) % spCount;
    ShowPage();
    return;
  }
  // Has to branch off before the switch below: this page's rows grow with liCount and need not fit
  // the 8 numbers that a page has there.
  if (page_ == spInput) {
    StepInputRow(row);
    return;
  }
  // The copy lets ApplyAndSave see which setting has changed.
  const PlayerSettings before = settings_;
  PlayerSettings& s = settings_;
  // Page and row are packed into one number, 8 to a page: the soundfont, row 3 of page 1, is 11,
  // and the language, row 3 of page 4, is 35. This holds only while a page handled here has no row
  // above 7.
  switch (page_ * 8 + row) {
    case spVideo * 8 + 1: s.Zoom = CycleNumber(SettingTable::Get("video", "zoom"), s.Zoom, sign); break;
    case spVideo * 8 + 2: s.Fullscreen = !s.Fullscreen; break;
    case spVideo * 8 + 3: s.Smooth = !s.Smooth; break;
    case spVideo * 8 + 4: s.Vsync = !s.Vsync; break;
    case spVideo * 8 + 5: s.FrameRateCounter = !s.FrameRateCounter; break;
    case spAudio * 8 + 1:
      s.MusicVolume = StepNumber(SettingTable::Get("audio", "music_volume"), s.MusicVolume, sign * kVolumeStep);
      break;
    case spAudio * 8 + 2:
      s.SoundVolume = StepNumber(SettingTable::Get("audio", "sound_volume"), s.SoundVolume, sign * kVolumeStep);
      break;
    case spAudio * 8 + 3: {
      auto at = std::find(soundFonts_.begin(), soundFonts_.end(), s.SoundFont);
      // A soundfont missing from the list is taken as the first entry, from which the step then
      // goes on.
      int i = at == soundFonts_.end() ? 0 : static_cast<int>(at - soundFonts_.begin());
      const int n = static_cast<int>(soundFonts_.size());
      s.SoundFont = soundFonts_[(i + (sign < 0 ? n - 1 : 1)) % n];
      break;
    }
    case spAudio * 8 + 4: s.VolumesPerGame = !s.VolumesPerGame; break;
    case spSpeed * 8 + 1:
      s.FastForward = StepNumber(SettingTable::Get("video", "fast_forward"), s.FastForward, sign);
      break;
    case spText * 8 + 1: s.Encoding = Cycle(kCodePages, s.Encoding, sign); break;
    case spText * 8 + 2: s.FontFace = Cycle(FontFaces(), s.FontFace, sign); break;
    case spText * 8 + 3:
      s.Language = Cycle(GameLanguages(context_.Flags.GameFolderPath), s.Language, sign);
      break;
    default: return;
  }
  ApplyAndSave(before);
  RefreshRows();
  list_->SetCursor(row);
}

// Rows 1 to liCount are the logical inputs, the next three the player's own keys, and the one
// after them the reset. Choosing a key row only starts the capture; HandleEvent ends it.
void SettingsScreen::StepInputRow(int row) {
  if (row == liCount + kPlayerKeyCount + 1) {
    ResetKeys();
    Note("Every key and button is back to its default.");
  } else {
    capturing_ = row - 1;
    Note(capturing_ >= liCount ? "Press the key for this (escape: keep it)"
                               : "Press the key or button for this input (escape: keep it)");
  }
  RefreshRows();
  list_->SetCursor(row);
}

// Applies only what differs from `before`, then tells the owner, then saves. The order matters, as
// a refused full-screen switch corrects `s` and the corrected value is what the owner reads and
// the file receives. Volumes are missing here because Run passes them to the audio system in every
// frame.
void SettingsScreen::ApplyAndSave(const PlayerSettings& before) {
  Display& display = *context_.Display;
  PlayerSettings& s = settings_;
  std::string note = "Saved.";
  if (s.Zoom != before.Zoom) display.SetZoomFactor(s.Zoom);
  if (s.Fullscreen != before.Fullscreen) {
    display.SetScreenMode(s.Fullscreen ? ScreenMode::smFullScreen : ScreenMode::smWindow);
    if (display.Platform().video->Fullscreen() != s.Fullscreen) {
      // The desktop said no: the screen shows what really is, and config.ini keeps it.
      s.Fullscreen = !s.Fullscreen;
      display.SetScreenMode(s.Fullscreen ? ScreenMode::smFullScreen : ScreenMode::smWindow);
      note = "The desktop refused full screen; the setting is back.";
    }
  }
  if (s.FastForward != before.FastForward) display.SetFastForwardSpeed(s.FastForward);
  if (s.Smooth != before.Smooth) display.Platform().video->SetSmoothScaling(s.Smooth);
  if (s.Vsync != before.Vsync) display.Platform().video->SetVsync(s.Vsync);
  if (s.FontFace != before.FontFace && !s.FontFace.empty() && context_.System)
    context_.System->SystemGraphic().SetFont(s.FontFace == "mincho");
  // Step changes one setting at a time, so these notes do not displace one another.
  if (s.SoundFont != before.SoundFont) note = "Saved; the soundfont is used from the next start.";
  if (s.Encoding != before.Encoding) note = "Saved; the code page applies when the game starts again.";
  if (s.Language != before.Language) note = "Saved; the language applies when the game starts again.";
  if (onChange_) onChange_();
  try {
    platform::SavePlayerSettings(s, context_.Flags.GameFolderName, configPath_);
  } catch (const std::exception& e) {
    // The change has already been applied and stays in force; only the note tells the player that
    // it was not stored.
    Log::Warn(std::string("settings: ") + e.what());
    note = "config.ini cannot be written; the change lasts until the end.";
  }
  Note(note);
}

// Writes the mapping that Input holds now, so the new key or button must be set before the call.
// The file is loaded afresh and only this input's entries are replaced, which keeps everything
// else in it.
void SettingsScreen::SaveKeys(int input) {
  try {
    platform::IniFile config = platform::IniFile::Load(configPath_);
    std::string keys;
    for (platform::Key k : context_.Input->Keys()[input])
      if (k != platform::Key::Unknown) keys += (keys.empty() ? "" : ", ") + std::string(platform::KeyName(k));
    const char* name = LogicalInputName(input);
    // An input without keys loses its entry instead of getting an empty one; the buttons below
    // follow the same rule.
    if (keys.empty()) config.Remove("keys", name);
    else config.Set("keys", name, keys);
    const std::string buttons = context_.Input->ButtonNamesOf(input);
    if (buttons.empty()) config.Remove("controller", name);
    else config.Set("controller", name, buttons);
    config.SaveAtomically(configPath_);
    Note("Saved.");
  } catch (const std::exception& e) {
    Log::Warn(std::string("settings: ") + e.what());
    Note("config.ini cannot be written; the change lasts until the end.");
  }
}

void SettingsScreen::SavePlayerKey(int which, platform::Key key) {
  // Assigned before the file is touched, so the key works for this session even if saving fails.
  PlayerKey(*context_.Display, which) = key;
  try {
    platform::IniFile config = platform::IniFile::Load(configPath_);
    config.Set("keys", kPlayerKeys[which].setting, std::string(platform::KeyName(key)));
    config.SaveAtomically(configPath_);
    Note("Saved.");
  } catch (const std::exception& e) {
    Log::Warn(std::string("settings: ") + e.what());
    Note("config.ini cannot be written; the change lasts until the end.");
  }
}

// Puts the defaults in force first and then deletes the stored entries instead of writing the
// defaults out, so the file holds no override for these keys and buttons.
void SettingsScreen::ResetKeys() {
  context_.Input->ResetMapping();
  for (int i = 0; i < kPlayerKeyCount; ++i)
    PlayerKey(*context_.Display, i) = platform::KeyFromName(SettingTable::Get("keys", kPlayerKeys[i].setting).Default);
  try {
    platform::IniFile config = platform::IniFile::Load(configPath_);
    for (int i = 0; i < liCount; ++i) {
      config.Remove("keys", LogicalInputName(i));
      config.Remove("controller", LogicalInputName(i));
    }
    for (int i = 0; i < kPlayerKeyCount; ++i) config.Remove("keys", kPlayerKeys[i].setting);
    config.SaveAtomically(configPath_);
  } catch (const std::exception& e) {
    Log::Warn(std::string("settings: ") + e.what());
  }
}

// While a capture runs, the next fitting event ends it, and the order of the branches decides what
// fits: escape comes first and therefore can never be assigned. Events that do not fit return
// false and leave the capture waiting. Outside a capture only the settings key is handled here.
bool SettingsScreen::HandleEvent(const platform::InputEvent& e) {
  using T = platform::InputEvent::Type;
  if (capturing_ >= 0) {
    if (e.type == T::KeyDown && e.key == platform::Key::Escape) {
      capturing_ = -1;
      Note("Kept as it was.");
    } else if (e.type == T::KeyDown && e.key != platform::Key::Unknown && capturing_ >= liCount) {
      SavePlayerKey(capturing_ - liCount, e.key);
      capturing_ = -1;
    } else if (capturing_ >= liCount) {
      return false;  // the player's own keys are keyboard keys only
    } else if (e.type == T::KeyDown && e.key != platform::Key::Unknown) {
      // The input ends up with this one key: the rest of the array is zero-initialised and takes
      // the place of the other keys it had.
      std::array<platform::Key, MultiInput::kKeysPerInput> keys{};
      keys[0] = e.key;
      context_.Input->SetKeys(capturing_, keys);
      SaveKeys(capturing_);
      capturing_ = -1;
    } else if (e.type == T::ButtonDown) {
      context_.Input->SetButton(capturing_, e.code);
      SaveKeys(capturing_);
      capturing_ = -1;
    } else {
      return false;
    }
    // Redraws the row without its prompt, whether the capture was kept or changed, with the cursor
    // back on it.
    const int row = list_->CursorIndex;
    RefreshRows();
    list_->SetCursor(row);
    return true;
  }
  // Reached only outside a capture, so during one the settings key can be assigned like another
  // key and does not close the screen.
  if (e.type == T::KeyDown && e.key == context_.Display->Keys.Settings) {
    closing_ = true;
    return true;
  }
  return false;
}

void SettingsScreen::Frame() {
  MultiInput& input = *context_.Input;
  input.Poll();
  // Polling goes on during a capture but nothing is acted upon, so the key being assigned does not
  // also move the cursor or close the screen.
  if (capturing_ >= 0) return;
  const int rows = list_->ItemCount;
  if (input.IsRepeated(liDown)) list_->SetCursor((list_->CursorIndex + 1) % rows);
  // The list always has its page row, so `rows` is at least 1. Adding rows - 1 wraps upwards: with
  // 5 rows, 0 becomes 4.
  if (input.IsRepeated(liUp)) list_->SetCursor((list_->CursorIndex + rows - 1) % rows);
  if (input.IsRepeated(liLeft)) Step(-1);
  if (input.IsRepeated(liRight)) Step(1);
  if (input.IsPressed(liShift)) {
    page_ = (page_ + 1) % spCount;
    ShowPage();
  }
  if (input.IsPressed(liDecision) || input.IsPressed(liMouseLeft)) Step(0);
  if (input.IsPressed(liCancel) || input.IsPressed(liMouseRight)) closing_ = true;
}

// Blocks until closing_ is set, by the settings key or by cancel. Nothing sets closing_ back to
// false, so one object serves one visit.
void SettingsScreen::Run() {
  Display& display = *context_.Display;
  ScreenBoard& board = display.ScreenBoard;
  // A full copy of the game's picture: each frame starts from it, so windows drawn earlier do not
  // show through, and it is put back at the end.
  const ScreenBoard game = board;
  auto* audio = context_.Audio ? context_.Audio->System() : nullptr;
  // Shared by the normal and the failing way out. The hook captures `this` and must not outlive
  // the screen, so it is cleared on both.
  auto restore = [&] {
    display.EventHook = nullptr;
    board = game;
    if (audio) audio->SetPlayerVolumes(settings_.MusicVolume, settings_.SoundVolume, false);
  };
  display.EventHook = [this](const platform::InputEvent& e) { return HandleEvent(e); };
  ShowPage();
  try {
    while (!closing_) {
      if (audio) audio->SetPlayerVolumes(settings_.MusicVolume, settings_.SoundVolume, true);
      board = game;
      title_->Update();
      list_->Update();
      note_->Update();
      title_->Draw(board);
      list_->Draw(board);
      note_->Draw(board);
      display.Present();
      display.WaitPausedFrame();
      Frame();
    }
    // Held keys are let go here, so that the game beneath never sees the key that closed us.
    for (int i = 0; i < 600 && context_.Input->CurrentMask() != 0; ++i) display.WaitPausedFrame();
    context_.Input->PollTwice();
  } catch (...) {
    // The hook, the picture and the volumes are put back before the exception travels on to the
    // caller.
    restore();
    throw;
  }
  restore();
  display.Present();
  display.ResetTiming();
}

}  // namespace veskan

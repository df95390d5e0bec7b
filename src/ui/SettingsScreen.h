#pragma once
// The player's settings screen: drawn over the paused game in the game's window skin, five
// pages (video, audio, input, speed, text). Every change applies at once and is written to
// config.ini; a change the machine refuses is taken back with a note.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/PlayerSettings.h"

namespace veskan {

struct GameContext;
class SettingsListWindow;
class HelpWindow;
namespace platform { struct InputEvent; }

class SettingsScreen {
 public:
  enum Page { spVideo, spAudio, spInput, spSpeed, spText, spCount };

  // `onChange` runs after each applied change (the form re-reads what it keeps itself).
  SettingsScreen(GameContext& context, platform::PlayerSettings& settings, std::string configPath,
                  std::function<void()> onChange);
  ~SettingsScreen();

  // Runs the screen's own frames until it is closed; the game's picture is restored afterwards.
  void Run();

 private:
  struct Row {
    std::string label;
    std::string value;
  };
  std::vector<Row> Rows() const;
  void ShowPage();
  void RefreshRows();
  void Step(int direction);  // left (-1), right (+1) or decision (0) on the current row
  void StepInputRow(int row);
  bool HandleEvent(const platform::InputEvent& event);
  void ApplyAndSave(const platform::PlayerSettings& before);
  void SaveKeys(int input);
  // Quick save, quick load and rewind: the rows after the logical inputs.
  void SavePlayerKey(int which, platform::Key key);
  void ResetKeys();
  void Note(const std::string& text);
  void Frame();

  GameContext& context_;
  platform::PlayerSettings& settings_;
  std::string configPath_;
  std::function<void()> onChange_;
  std::unique_ptr<HelpWindow> title_;
  std::unique_ptr<SettingsListWindow> list_;
  std::unique_ptr<HelpWindow> note_;
  std::vector<std::string> soundFonts_;
  int page_ = spVideo;
  int capturing_ = -1;  // the input whose key or button is awaited
  bool closing_ = false;
};

}  // namespace veskan

// The settings screen's values written back into a hand-written config.ini: only what differs
// from the file is written, and the rest of the file stays byte for byte.
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/PlayerSettings.h"

namespace veskan::platform {
namespace {

// WriteTo compares values, not text: yes already means true and 02 already means 2, so both lines
// keep their spelling. A number out of range such as 99 is not accepted on reading; the setting
// becomes 4, which differs from the file and is therefore written.
TEST(PlayerSettings, WritingBackTouchesOnlyWhatChanged) {
  const std::string original =
      "[video]\n"
      "fullscreen = yes   ; my way of saying it\n"
      "zoom = 02\n"
      "fast_forward = 99\n"
      "\n"
      "[audio]\n"
      "music_volume = 80\n";
  struct Case {
    const char* about;
    void (*change)(PlayerSettings&);
    const char* expect;
  } cases[] = {
      {"nothing changed but the refused fast_forward, which takes the value shown", [](PlayerSettings&) {},
       "[video]\nfullscreen = yes   ; my way of saying it\nzoom = 02\nfast_forward = "
       "4\n\n[audio]\nmusic_volume = 80\n"},
      {"one flag", [](PlayerSettings& s) { s.Fullscreen = false; },
       "[video]\nfullscreen = false   ; my way of saying it\nzoom = 02\nfast_forward = 4\n\n[audio]\n"
       "music_volume = 80\n"},
      {"a key the file lacks goes to the end of its section", [](PlayerSettings& s) { s.SoundVolume = 50; },
       "[video]\nfullscreen = yes   ; my way of saying it\nzoom = 02\nfast_forward = 4\n\n[audio]\n"
       "music_volume = 80\nsound_volume = 50\n"},
      {"volumes kept for this game", [](PlayerSettings& s) { s.VolumesPerGame = true; },
       "[video]\nfullscreen = yes   ; my way of saying it\nzoom = 02\nfast_forward = 4\n\n[audio]\n"
       "music_volume = 80\n\n[game:Lantern]\nmusic_volume = 80\nsound_volume = 100\n"},
      {"a choice the file lacks opens its section at the end",
       [](PlayerSettings& s) { s.FontFace = "mincho"; },
       "[video]\nfullscreen = yes   ; my way of saying it\nzoom = 02\nfast_forward = 4\n\n[audio]\n"
       "music_volume = 80\n\n[text]\nfont = mincho\n"},
  };
  for (const Case& c : cases) {
    IniFile config = IniFile::Parse(original, "c.ini");
    // The game's name selects the [game:Lantern] section. Switching to volumes per game writes
    // both volumes there, music as 80 from [audio] and sound as 100, its value when no key is
    // present.
    PlayerSettings s = PlayerSettings::Read(config, "Lantern");
    c.change(s);
    s.WriteTo(config, "Lantern");
    EXPECT_EQ(config.ToText(), c.expect) << c.about;
  }
  // Per-game volumes given up: the game's keys go, [audio] keeps the values.
  IniFile perGame =
      IniFile::Parse("[audio]\nmusic_volume = 80\n[game:Lantern]\nmusic_volume = 60\n", "c.ini");
  PlayerSettings s = PlayerSettings::Read(perGame, "Lantern");
  // The volume in the game's own section is enough to turn the flag on, and its 60 takes
  // precedence over the 80 in [audio].
  ASSERT_TRUE(s.VolumesPerGame);
  s.VolumesPerGame = false;
  s.WriteTo(perGame, "Lantern");
  // The 60 in effect moves to [audio], and the game's section goes with its last key. Sound volume
  // still has its default, so no line is added for it.
  EXPECT_EQ(perGame.ToText(), "[audio]\nmusic_volume = 60\n");
}

}  // namespace
}  // namespace veskan::platform

// config.ini as the player takes it at start: every value its reader would refuse is one warning
// naming the file, the line and the value, the default stands in, and nothing stops the game.
#include <gtest/gtest.h>

#include "app/ConfigCheck.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "platform/IniFile.h"
#include "platform/Keys.h"
#include "platform/PlayerSettings.h"

namespace veskan {
namespace {

using platform::IniFile;
using platform::Key;

// What one start leaves behind: the warnings together with the input mapping and settings in
// force, so a case can check the message and the fallback value side by side.
struct Taken {
  std::vector<std::string> warnings;
  MultiInput input;
  platform::PlayerSettings settings;
};

// As the player's start does it: refused bindings dropped, the mapping read, then the check.
Taken Take(const std::string& text) {
  IniFile config = IniFile::Parse(text, "c.ini");
  // Refused bindings go before LoadMapping reads the config, so the mapping keeps its own keys for
  // them. The check runs last on the same config and must still report what was dropped here.
  DropRefusedBindings(config);
  Taken t;
  t.input.LoadMapping(config, "c.ini");
  t.settings = platform::PlayerSettings::Read(config, "Lantern");
  t.warnings = ConfigWarnings(config, "c.ini", t.input.Keys(), DisplayKeys{});
  return t;
}

TEST(ConfigCheck, EachBadValueIsOneWarningAndItsDefaultStandsIn) {
  const MultiInput::KeyMap defaults = MultiInput::DefaultKeyMap();
  struct Case {
    const char* text;
    const char* warning;  // the only one; empty: none
  } cases[] = {
      {"[video]\nzoom = 3   ; the window's zoom\n", ""},
      {"[video]\nzoom = 9\n",
       "c.ini:2: [video] zoom: expected a number from 1 to 4, got \"9\"; the default 2 is used"},
      {"[video]\nfast_forward = 99 ; fast\n",
       "c.ini:2: [video] fast_forward: expected a number from 2 to 16, got \"99\"; the default 4 is used"},
      {"[audio]\nmusic_volume = loud\n",
       "c.ini:2: [audio] music_volume: expected a number from 0 to 100, got \"loud\"; the default 100 is "
       "used"},
      {"[keys]\ndecision = qq\n",
       "c.ini:2: [keys] decision: expected 1 to 8 key names, got \"qq\"; its own keys are used"},
      {"[keys]\ndecision =   ; none\n",
       "c.ini:2: [keys] decision: expected 1 to 8 key names, got \"\"; its own keys are used"},
      {"[keys]\ndecision = a, b, c, d, e, f, g, h, i\n",
       "c.ini:2: [keys] decision: expected 1 to 8 key names, got \"a, b, c, d, e, f, g, h, i\"; its own keys "
       "are "
       "used"},
      {"[keys]\nscreenshot = f99\n",
       "c.ini:2: [keys] screenshot: expected one key name, got \"f99\"; the default f8 is used"},
      {"[controller]\ndecision = a, zz\n",
       "c.ini:2: [controller] decision: expected controller button names, got \"a, zz\"; its own buttons are "
       "used"},
      {"[vidoe]\nzoom = 3\n", "c.ini:1: unknown section [vidoe] (ignored)"},
  };
  for (const Case& c : cases) {
    const Taken t = Take(c.text);
    // An empty warning text becomes an empty list, not a list holding one empty string. Comparing
    // whole lists also fails on a second, unexpected warning.
    EXPECT_EQ(t.warnings, *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{})
        << c.text;
    // Holds for every case because each one that sets decision is refused; even a list of nine
    // valid names falls back whole instead of being cut to eight.
    EXPECT_EQ(t.input.Keys()[liDecision], defaults[liDecision]) << c.text;
    // Only the first case has a zoom that counts, and it is recognised by the spacing before its
    // comment. Zoom 9 is out of range and the zoom under [vidoe] sits in an unknown section, so
    // both leave 2.
    EXPECT_EQ(t.settings.Zoom, std::string(c.text).find("zoom = 3   ;") != std::string::npos ? 3 : 2)
        << c.text;
    EXPECT_EQ(t.settings.FastForward, 4) << c.text;
    EXPECT_EQ(t.settings.MusicVolume, 100) << c.text;
  }
}

// A clash may be with a key the file never mentions: f5 is given only to cancel, yet it meets the
// zoom key's default.
TEST(ConfigCheck, AKeyTakenTwiceNamesBothOfItsMeanings) {
  struct Case {
    const char* text;
    const char* warning;
  } cases[] = {
      {"[keys]\nfast_forward_toggle = f9\n",
       "c.ini:2: [keys] key \"f9\" is bound to both fast_forward_toggle and test play's debug screen"},
      {"[keys]\ncancel = f5\n", "c.ini:2: [keys] key \"f5\" is bound to both cancel and the zoom key"},
      {"[keys]\nsettings = f12\n",
       "c.ini:2: [keys] key \"f12\" is bound to both settings and the return to the title"},
      {"[keys]\n\ndecision = tab\n",
       "c.ini:3: [keys] key \"tab\" is bound to both decision and fast_forward"},
  };
  for (const Case& c : cases) {
    IniFile config = IniFile::Parse(c.text, "c.ini");
    MultiInput input;
    input.LoadMapping(config, "c.ini");
    // Starts from the default display keys and overrides just the two that these cases rebind, so
    // tab still means fast_forward when decision takes it.
    DisplayKeys display;
    if (auto v = config.Get("keys", "fast_forward_toggle"))
      display.FastForwardToggle = platform::KeyFromName(*v);
    if (auto v = config.Get("keys", "settings")) display.Settings = platform::KeyFromName(*v);
    // Each clash must give exactly one warning naming both meanings, not one for each side. Its
    // line is that of the entry in the file, 3 in the last case because the blank line counts.
    EXPECT_EQ(ConfigWarnings(config, "c.ini", input.Keys(), display), std::vector<std::string>{c.warning})
        << c.text;
  }
}

}  // namespace
}  // namespace veskan

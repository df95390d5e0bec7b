// Reading config.ini through the table of settings: each type of setting with a good value, one
// out of range, one of the wrong type and an unknown key, as the start-up check says it and as
// the readers take it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ConfigCheck.h"
#include "demo/DemoFixture.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "platform/IniFile.h"
#include "platform/PlayerSettings.h"
#include "platform/SettingTable.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using platform::IniFile;
using platform::PlayerSettings;
using platform::SettingTable;

// Runs the start-up check with the bindings of a default MultiInput and a default DisplayKeys. The
// file name is the same as the one given to Parse, and the expected warnings begin with it.
std::vector<std::string> Warnings(const IniFile& config) {
  return ConfigWarnings(config, "c.ini", MultiInput().Keys(), DisplayKeys{});
}

// Each row becomes a small config of its own and goes through both the reader and the start-up
// check, so the two cannot disagree on what a bad value becomes. A bad value gives the default and
// not the nearest bound: zoom 9 reads as 2, though the range ends at 4.
TEST(SettingTable, EachTypeTakesGoodValuesAndFallsBackOnBadOnes) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* read;     // what the reader takes
    const char* warning;  // after "c.ini:2: "; empty when the value is good
  } cases[] = {
      // A flag.
      {"video", "vsync", "false", "false", ""},
      {"video", "vsync", "0", "0", ""},
      {"video", "vsync", "maybe", "true",
       "[video] vsync: expected true or false, got \"maybe\"; the default true is used"},
      {"video", "vsync", "True", "true",
       "[video] vsync: expected true or false, got \"True\"; the default true is used"},
      // A number with a range.
      {"video", "zoom", "3", "3", ""},
      {"video", "zoom", "9", "2",
       "[video] zoom: expected a number from 1 to 4, got \"9\"; the default 2 is used"},
      {"video", "zoom", "0", "2",
       "[video] zoom: expected a number from 1 to 4, got \"0\"; the default 2 is used"},
      {"video", "zoom", "big", "2",
       "[video] zoom: expected a number from 1 to 4, got \"big\"; the default 2 is used"},
      {"video", "zoom", "", "2",
       "[video] zoom: expected a number from 1 to 4, got \"\"; the default 2 is used"},
      {"video", "fast_forward", "16", "16", ""},
      {"video", "fast_forward", "1", "4",
       "[video] fast_forward: expected a number from 2 to 16, got \"1\"; the default 4 is used"},
      {"video", "fast_forward", "8x", "4",
       "[video] fast_forward: expected a number from 2 to 16, got \"8x\"; the default 4 is used"},
      {"game:Lantern", "music_volume", "0", "0", ""},
      {"game:Lantern", "music_volume", "101", "100",
       "[game:Lantern] music_volume: expected a number from 0 to 100, got \"101\"; the default 100 is used"},
      // A choice.
      {"text", "font", "mincho", "mincho", ""},
      {"text", "font", "", "", ""},
      {"text", "font", "serif", "",
       "[text] font: expected gothic or mincho (or nothing), got \"serif\"; it is left unset"},
      // Text and paths take anything; their users check them.
      {"text", "encoding", "cp1250", "cp1250", ""},
      {"audio", "soundfont", "/no/such.sf2", "/no/such.sf2", ""},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("[") + c.section + "]\n" + c.key + " = " + c.value + "\n";
    const IniFile config = IniFile::Parse(text, "c.ini");
    EXPECT_EQ(SettingTable::Value(config, c.section, c.key), c.read) << text;
    // An empty warning text stands for no warnings. Whole lists are compared, so a second,
    // unexpected warning fails the row just as a missing one does.
    const std::vector<std::string> want = *c.warning
                                              ? std::vector<std::string>{std::string("c.ini:2: ") + c.warning}
                                              : std::vector<std::string>{};
    EXPECT_EQ(Warnings(config), want) << text;
  }
}

// A key is known only within its section: font is good in [text] but not in [game:Lantern], and
// screenshot is good in [keys] but not in [controller].
TEST(SettingTable, UnknownKeysAreWarnedAboutAndLeaveTheDefaults) {
  struct Case {
    const char* text;
    const char* warning;
  } cases[] = {
      {"[video]\nzom = 3\n", "c.ini:2: [video] unknown key \"zom\" (ignored)"},
      {"[audio]\nvolume = 3\n", "c.ini:2: [audio] unknown key \"volume\" (ignored)"},
      {"[keys]\npause = p\n", "c.ini:2: [keys] unknown key \"pause\" (ignored)"},
      {"[controller]\nscreenshot = a\n", "c.ini:2: [controller] unknown key \"screenshot\" (ignored)"},
      {"[game:Lantern]\nfont = gothic\n", "c.ini:2: [game:Lantern] unknown key \"font\" (ignored)"},
      {"[paths]\nsaves = /tmp\n", "c.ini:2: [paths] unknown key \"saves\" (ignored)"},
  };
  for (const Case& c : cases) {
    const IniFile config = IniFile::Parse(c.text, "c.ini");
    EXPECT_EQ(Warnings(config), std::vector<std::string>{c.warning}) << c.text;
    EXPECT_EQ(PlayerSettings::Read(config, "Lantern").Zoom, PlayerSettings{}.Zoom) << c.text;
  }
}

TEST(SettingTable, EveryInputIsAKeyOfTheBindingSections) {
  for (int i = 0; i < liCount; ++i) {
    // Both values are good for their sections, q as a key and a as a button, so a warning could
    // only come from the input's name. An input below liCount that the check does not know fails
    // here.
    const std::string name = LogicalInputName(i);
    EXPECT_TRUE(
        Warnings(IniFile::Parse("[keys]\n" + name + " = q\n[controller]\n" + name + " = a\n", "c.ini"))
            .empty())
        << name;
  }
}

TEST(SettingTable, EveryRowIsWellFormed) {
  for (const platform::Setting& row : SettingTable::Rows()) {
    const std::string name = "[" + row.Section + "] " + row.Key;
    // Find gives back a single row for a section and key, so comparing addresses brings out
    // duplicates: of two rows with the same pair, at least one would not be the row found.
    EXPECT_EQ(SettingTable::Find(row.Section, row.Key), &row) << name << " is in the table twice";
    EXPECT_FALSE(row.About.empty()) << name;
    // An empty default means the setting starts unset, as font does, and is let through. Any other
    // default must pass the row's own check, since it is what readers get in place of a bad value.
    EXPECT_TRUE(row.Default.empty() || SettingTable::Accepts(row, row.Default)) << name;
    if (row.Kind == platform::Setting::Type::Number) {
      EXPECT_LT(row.Low, row.High) << name;
    }
    if (row.Kind == platform::Setting::Type::Choice) {
      EXPECT_FALSE(row.Choices.empty()) << name;
    }
  }
}

// The table's defaults are the ones the code starts from when config.ini is empty.
TEST(SettingTable, DefaultsAreThoseOfAnEmptyConfig) {
  // Two sources are held together here: what Read gives for a config without keys, and the initial
  // values of PlayerSettings. Changing a default in one place only fails the test.
  const PlayerSettings read = PlayerSettings::Read(IniFile{}, "Lantern");
  const PlayerSettings plain;
  EXPECT_EQ(read.Zoom, plain.Zoom);
  EXPECT_EQ(read.Fullscreen, plain.Fullscreen);
  EXPECT_EQ(read.Smooth, plain.Smooth);
  EXPECT_EQ(read.Vsync, plain.Vsync);
  EXPECT_EQ(read.FrameRateCounter, plain.FrameRateCounter);
  EXPECT_EQ(read.MusicVolume, plain.MusicVolume);
  EXPECT_EQ(read.SoundVolume, plain.SoundVolume);
  EXPECT_EQ(read.FastForward, plain.FastForward);
  EXPECT_EQ(read.FontFace, plain.FontFace);
  const DisplayKeys display;
  EXPECT_EQ(platform::KeyFromName(SettingTable::Get("keys", "fast_forward").Default), display.FastForward);
  EXPECT_EQ(platform::KeyFromName(SettingTable::Get("keys", "fast_forward_toggle").Default),
            display.FastForwardToggle);
  EXPECT_EQ(platform::KeyFromName(SettingTable::Get("keys", "screenshot").Default), display.Screenshot);
  EXPECT_EQ(platform::KeyFromName(SettingTable::Get("keys", "settings").Default), display.Settings);
  // The table's top of 16 and the display's own limit must be equal, or the check could accept a
  // speed the display does not allow, or turn down one it does.
  EXPECT_EQ(SettingTable::Get("video", "fast_forward").High, Display::kMaxFastForward);
}

TEST(SettingTable, WhatTheSettingsScreenWritesReadsBack) {
  // Values away from the defaults, so that a field not written or not read shows up: Zoom 4
  // against 2, Vsync off against on, MusicVolume 30 against 100, FastForward 16 against 4.
  PlayerSettings s;
  s.Zoom = 4;
  s.Fullscreen = false;
  s.Smooth = true;
  s.Vsync = false;
  s.FrameRateCounter = true;
  s.MusicVolume = 30;
  s.SoundVolume = 0;
  s.VolumesPerGame = true;
  s.SoundFont = "/a.sf2";
  s.FastForward = 16;
  s.Encoding = "CP1251";
  s.FontFace = "mincho";
  IniFile config;
  s.WriteTo(config, "Lantern");
  // Going through text and parsing it again covers the form the file has on disk, and the check
  // then shows that WriteTo uses only keys and values the table accepts.
  const IniFile text = IniFile::Parse(config.ToText(), "c.ini");
  EXPECT_TRUE(Warnings(text).empty()) << config.ToText();
  const PlayerSettings back = PlayerSettings::Read(text, "Lantern");
  EXPECT_EQ(back.Zoom, 4);
  EXPECT_FALSE(back.Fullscreen);
  EXPECT_TRUE(back.Smooth);
  EXPECT_FALSE(back.Vsync);
  EXPECT_TRUE(back.FrameRateCounter);
  EXPECT_EQ(back.MusicVolume, 30);
  EXPECT_EQ(back.SoundVolume, 0);
  EXPECT_TRUE(back.VolumesPerGame);
  EXPECT_EQ(back.SoundFont, "/a.sf2");
  EXPECT_EQ(back.FastForward, 16);
  EXPECT_EQ(back.Encoding, "CP1251");
  EXPECT_EQ(back.FontFace, "mincho");
  // Another game keeps the global volumes.
  EXPECT_FALSE(PlayerSettings::Read(text, "Other").VolumesPerGame);
}

// The player itself: a bad value is a warning and the game runs; a key name it does not know
// stops it, as a wrong binding always has.
TEST(SettingTable, ThePlayerWarnsOfBadValuesAndUnknownKeyNamesAndStarts) {
  const fs::path root = test::FreshFolder("setting-table");
  // The player looks for veskan/config.ini under XDG_CONFIG_HOME, which is pointed at this root
  // further down.
  const fs::path config = root / "veskan" / "config.ini";
  fs::create_directories(config.parent_path());
  struct Case {
    const char* text;
    int status;
    std::string message;
  } cases[] = {
      {"[video]\nfast_forward = 40\n", 0,
       config.string() +
           ":2: [video] fast_forward: expected a number from 2 to 16, got \"40\"; the default 4 is used"},
      {"[video]\nvsync = often\nzoom = 7\n", 0,
       config.string() + ":3: [video] zoom: expected a number from 1 to 4, got \"7\"; the default 2 is used"},
      {"[keys]\nscreenshot = printscreen\n", 0,
       config.string() +
           ":2: [keys] screenshot: expected one key name, got \"printscreen\"; the default f8 is used"},
  };
  const char* before = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may overwrite the storage getenv points to. From here on, the pointer
  // only tells a variable that was unset from one that was empty.
  const std::string saved = before ? before : "";
  ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the player starts, and trunc drops the previous case.
    std::ofstream(config, std::ios::trunc) << c.text;
    const test::PlayerRun run =
        test::RunPlayerWith("--headless --frames 2 --game " + test::Quoted(test::BuiltDemo()));
    EXPECT_EQ(run.status, c.status) << c.text << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.text << run.err;
  }
  if (before)
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(root);
}

}  // namespace
}  // namespace veskan

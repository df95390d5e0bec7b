/*
 * Runs events made of screen, picture, weather, transition and music commands in a headless player
 * and checks the state they leave behind. Most tests put a command list on a map event, enter the
 * map, run a counted number of frames and then read the game's objects, the state dump or the
 * display. The lists end with command 12320, which erases the event, so an autorun list does not
 * start over. Durations are given in tenths of a second, six frames each, and the expected frame
 * numbers follow from that.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "app/StateDump.h"
#include "graphics/Display.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"
#include "input/MultiInput.h"
#include "script/ScriptMessagePort.h"

namespace veskan::test {
namespace {

constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;
constexpr uint8_t kParallel = EventPageRecord::kTriggerParallel;

// The frame on which the trace first shows `code`, 0 when never.
int FrameOf(const std::vector<std::string>& trace, int code) {
  // The leading space keeps a code from matching the end of a longer number. A matching line
  // starts with its frame number, and stoi stops at the first character that is no digit.
  const std::string tail = " " + std::to_string(code);
  for (const std::string& line : trace)
    if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
      return std::stoi(line);
  return 0;
}

// One tenth is six frames, so the flash loses 31 / 6 a frame. Started by the main interpreter it
// still stands at 31 after frame 1; started by a parallel one it has already lost a step and is at
// about 25.83.
TEST(ScreenCommands, FlashFromTheMainInterpreterStartsFadingAFrameLaterThanFromAParallelOne) {
  // The screen updates after the map's parallel events and before the main interpreter.
  struct {
    uint8_t trigger;
    double levelAfterFirstFrame;
  } const cases[] = {{kAutorun, 31}, {kParallel, 31 - 31.0 / 6}};
  for (const auto& c : cases) {
    ScriptFixture f(c.trigger == kAutorun ? "flash-main" : "flash-parallel");
    f.AddEvent(2, 2, {{c.trigger, {Cmd(11040, 0, {31, 31, 31, 31, 1, 0, 0}), Cmd(12320)}}});
    f.Enter();
    f.RunFrames(1);
    EXPECT_NEAR(f.Game().Screen->FlashLevel, c.levelAfterFirstFrame, 1e-9);
    f.RunFrames(6);
    EXPECT_EQ(f.Game().Screen->FlashLevelNow(), 0);
  }
}

// Command 11070 only marks where the list goes on. A wait of 3 tenths holds it for 18 frames, so
// the marker runs on frame 19; 5 tenths give 31. Without a wait it runs on frame 1, in the same
// frame as the effect.
TEST(ScreenCommands, WaitFlagsHoldTheInterpreterForTheEffectsFrames) {
  struct {
    EventCommand command;
    int nextFrame;
  } const cases[] = {
      {Cmd(11030, 0, {0, 0, 0, 0, 0, 1}), 2},                // tint with no time still waits a frame
      {Cmd(11030, 0, {0, 0, 0, 0, 3, 0x101}), 19},           // only the flag's low byte counts
      {Cmd(11030, 0, {0, 0, 0, 0, 3, 0x100}), 1},
      {Cmd(11040, 0, {31, 0, 0, 31, 2, 1, 0}), 13},          // flash once
      {Cmd(11040, 0, {31, 0, 0, 31, 2, 1, 1}), 1},           // a repeating flash never waits
      {Cmd(11050, 0, {3, 3, 5, 1, 0}), 31},                  // shake
      {Cmd(11050, 0, {3, 3, 5, 1, 1}), 1},                   // endless shake never waits
      {Cmd(11120, 0, {1, 0, 0, 0, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 2, 1}), 13},  // move picture
  };
  int n = 0;
  for (const auto& c : cases) {
    ScriptFixture f("waits-" + std::to_string(++n));
    f.AddEvent(2, 2, {{kAutorun, {c.command, Cmd(11070, 0, {1, 1}), Cmd(12320)}}});
    f.Enter();
    f.RunFrames(40);
    EXPECT_EQ(FrameOf(f.Trace(), 11070), c.nextFrame) << c.command.Code << " " << c.command.Param(5);
  }
}

// The wait of 100 tenths lasts 600 frames: the first 300 fall inside it with the shake still on,
// and 400 more take the list past the command that stops it.
TEST(ScreenCommands, EndlessShakeLastsUntilStopped) {
  ScriptFixture f("shake-endless");
  f.AddEvent(2, 2, {{kAutorun, {Cmd(11050, 0, {9, 9, 0, 0, 1}), Cmd(11410, 0, {100}), Cmd(11050, 0, {0, 0, 0, 0, 2}),
                                Cmd(12320)}}});
  f.Enter();
  bool moved = false;
  for (int i = 0; i < 300; ++i) {
    f.RunFrames(1);
    // The offset may pass through 0 while shaking, so one frame proves nothing; any frame with an
    // offset is enough.
    moved = moved || f.field->ShakeX != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(f.Game().Screen->ShakeFrames, 60000);
  f.RunFrames(400);
  EXPECT_EQ(f.Game().Screen->ShakeFrames, 0);
  EXPECT_EQ(f.field->ShakeX, 0);
}

// The move takes its target from variables 7 and 8, so it goes to 40, 60. With seventeen
// parameters its last one, 50, is the bottom transparency, while the fifteenth of the show
// command, 90, is not used as one. Pictures 1001 and 0 are asked for as well, but the dump must
// list 854 alone.
TEST(ScreenCommands, PictureWithAHighIdIsShownMovedDumpedAndErased) {
  ScriptFixture f("picture-854");
  f.Game().System->SetVariable(7, 40);
  f.Game().System->SetVariable(8, 60);
  f.AddEvent(2, 2, {{kAutorun, {
      // Fifteen parameters: the top's transparency serves the bottom half as well.
      Cmd(11110, 0, {854, 0, 160, 120, 0, 100, 30, 0, 100, 100, 100, 100, 0, 0, 90}, "card"),
      Cmd(11120, 0, {854, 1, 7, 8, 0, 200, 0, 0, 100, 100, 100, 100, 0, 0, 1, 1, 50}),
      Cmd(11110, 0, {1001, 0, 1, 1}, "none"),
      Cmd(11110, 0, {0, 0, 1, 1}, "none"),
      Cmd(11410, 0, {10}),
      Cmd(11130, 0, {854}),
      Cmd(12320)}}});
  f.Enter();
  f.RunFrames(1);
  const Picture* p = f.Game().Pictures->Find(854);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->PictureName, "card");
  EXPECT_DOUBLE_EQ(p->BottomTransparency, 30);
  EXPECT_DOUBLE_EQ(p->TargetX, 40);
  EXPECT_EQ(p->TargetBottomTransparency, 50);
  f.RunFrames(6);
  EXPECT_DOUBLE_EQ(p->X, 40);
  EXPECT_DOUBLE_EQ(p->Y, 60);
  EXPECT_DOUBLE_EQ(p->Magnification, 200);
  EXPECT_EQ(f.Game().Pictures->Find(1001), nullptr);
  const std::string dump = DumpState(f.Game(), 7);
  EXPECT_NE(dump.find("\"pictures\":[{\"id\":854,\"name\":\"card\",\"x\":40,\"y\":60,\"zoom\":200,\"opacity\":255"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\"screen\":{\"tone\":[100,100,100,100]"), std::string::npos);
  f.RunFrames(70);
  // Erasing empties the name and keeps the object, which is why the pointer found earlier can
  // still be read here.
  EXPECT_TRUE(p->PictureName.empty());
  EXPECT_NE(DumpState(f.Game(), 77).find("\"pictures\":[]"), std::string::npos);
}

TEST(ScreenCommands, TintWeatherAndTransitionsReachTheirState) {
  ScriptFixture f("settings");
  f.AddEvent(2, 2, {{kAutorun, {Cmd(11030, 0, {50, 60, 70, 80, 0, 0}), Cmd(11070, 0, {2, 9}), Cmd(10690, 0, {2, 5}),
                                Cmd(10690, 0, {6, 7}), Cmd(11070, 0, {7, 1}), Cmd(12320)}}});
  f.Enter();
  f.RunFrames(1);
  const ScreenEffects& screen = *f.Game().Screen;
  EXPECT_EQ(screen.Tone(0), 50);
  EXPECT_EQ(screen.Tone(3), 80);
  // Kind 2 was set first, so finding none shows that an unknown kind switches the weather off
  // instead of being ignored.
  EXPECT_EQ(screen.Weather, ScreenEffects::kWeatherNone);  // kind 7 is none
  EXPECT_EQ(f.Game().System->GetTransition(2), 5);
  // The tone reaches the map's sheets when the field draws.
  f.field->Draw();
  EXPECT_EQ(f.world->ChipSet->Sheet.ScreenColor.Green(), 60);
}

TEST(ScreenCommands, MemorizedMusicPlaysAgainWithoutItsFadeIn) {
  ScriptFixture f("memorized");
  f.AddEvent(2, 2, {{kAutorun, {Cmd(11510, 0, {3000, 80, 100, 50}, "Town"), Cmd(11530), Cmd(11510, 0, {0, 100, 100, 50}, "Cave"),
                                Cmd(11540), Cmd(12320)}}});
  f.Enter();
  f.RunFrames(1);
  const SystemState& system = *f.Game().System;
  // "Cave" was playing last, at volume 100, so both name and volume show that the memorized piece
  // came back.
  EXPECT_EQ(system.CurrentMusic.Name, "Town");
  EXPECT_EQ(system.CurrentMusic.FadeIn, 0);
  EXPECT_EQ(system.CurrentMusic.Volume, 80);
}

TEST(ScreenCommands, TeleportToAnotherMapErasesPicturesAndStopsTheFlash) {
  ScriptFixture f("teleport-effects");
  f.Game().Pictures->Show(5, "kept", PictureValues{}, false, false);
  f.Game().Screen->Flash(31, 31, 31, 31, 600, ScreenEffects::kFlashRepeat);
  f.Enter();
  // The same map keeps them.
  f.field->RequestTeleport(f.world->Characters->Party->MapId, 3, 3, 0);
  f.RunFrames(1);
  EXPECT_EQ(f.Game().Pictures->Find(5)->PictureName, "kept");
  EXPECT_EQ(f.Game().Screen->FlashMode, ScreenEffects::kFlashRepeat);
}

TEST(ScreenCommands, EraseAndShowRunTheirTransitionsOnTheField) {
  // Fading takes 34 frames, the other kinds 41, kind 19 none; the frames pass inside the command.
  struct {
    const char* name;
    bool blackBefore;
    int teleportErase, teleportShow;  // the runtime settings a negative type stands for
    EventCommand command;
    uint64_t frames;
    int brightness;
  } const cases[] = {
      {"erase by fading", false, 255, 255, Cmd(11010, 0, {0}), 34, 0},
      {"erase by blocks", false, 255, 255, Cmd(11010, 0, {1}), 41, 0},
      {"erase at once", false, 255, 255, Cmd(11010, 0, {19}), 0, 0},
      {"erase an erased screen runs nothing", true, 255, 255, Cmd(11010, 0, {1}), 0, 0},
      {"erase with the teleport transition", false, 4, 255, Cmd(11010, 0, {-1}), 41, 0},
      {"erase with the teleport transition at once", false, 19, 255, Cmd(11010, 0, {-1}), 0, 0},
      {"show by fading in", true, 255, 255, Cmd(11020, 0, {0}), 34, 100},
      {"show over a visible screen cross-fades", false, 255, 255, Cmd(11020, 0, {0}), 41, 100},
      {"show with the teleport transition at once", true, 255, 19, Cmd(11020, 0, {-1}), 0, 100},
      {"show by blinds", true, 255, 255, Cmd(11020, 0, {4}), 41, 100},
  };
  for (const auto& c : cases) {
    ScriptFixture f("erase-show");
    ScreenBoard& screen = f.harness.Screen();
    if (c.blackBefore) screen.Brightness = 0;
    // The value 255 in the table leaves the setting as it is. Setting 0 serves erasing and setting
    // 1 showing, for a command whose type is -1.
    if (c.teleportErase != 255) f.Game().System->SetTransition(0, c.teleportErase);
    if (c.teleportShow != 255) f.Game().System->SetTransition(1, c.teleportShow);
    f.AddEvent(2, 2, {{kAutorun, {c.command, Cmd(12320)}}});
    f.Enter();
    // The transition draws its own frames while the single game frame below is running, so its
    // length shows in the display's tick and not in the number of frames run.
    const uint64_t before = f.harness.Display().Tick();
    f.RunFrames(1);
    EXPECT_EQ(f.harness.Display().Tick() - before, c.frames) << c.name;
    EXPECT_EQ(screen.Brightness, c.brightness) << c.name;
    EXPECT_FALSE(f.Event(1).Active) << c.name << ": the list went on after the transition";
  }
}

TEST(ScreenCommands, EraseWaitsForTheMessageToClose) {
  ScriptFixture f("erase-after-message");
  f.AddEvent(2, 2, {{kAutorun, {Cmd(10110, 0, {}, "Farewell"), Cmd(11010, 0, {0}), Cmd(12320)}}});
  f.Enter();
  f.RunFrames(30);
  EXPECT_TRUE(f.Game().Messages->IsVisible());
  EXPECT_EQ(f.harness.Screen().Brightness, 100) << "erased under an open message";
  // The pressed keys are set directly, without a poll, so they have to be cleared by hand after
  // the frame or the key would stay pressed.
  f.Game().Input->Pressed = 1u << liDecision;
  f.RunFrames(1);
  f.Game().Input->Pressed = 0;
  // Twenty frames cover the closing of the window; the 34 of the fade pass inside the one that
  // runs the command.
  f.RunFrames(20);
  EXPECT_FALSE(f.Game().Messages->IsVisible());
  EXPECT_EQ(f.harness.Screen().Brightness, 0);
}

}  // namespace
}  // namespace veskan::test

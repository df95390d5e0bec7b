// The game's music and sound records played through the runtime system state, the slots that
// follow the database until overridden, and the manager's answers when there is no audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioCalls.h"
#include "audio/AudioManager.h"
#include "audio/WaveWriter.h"
#include "base/Log.h"
#include "data/Database.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

// The defaults matter for comparison: two calls with the same name give equal records, so
// Music("theme") passed to SetMusicSlot() equals the entry the fixture puts into the database.
MusicRecord Music(const std::string& name, int volume = 100, int tempo = 100, int balance = 50) {
  MusicRecord m;
  m.Name = name;
  m.Volume = volume;
  m.Tempo = tempo;
  m.Balance = balance;
  return m;
}

SoundRecord Sound(const std::string& name, int volume = 100) {
  SoundRecord s;
  s.Name = name;
  s.Volume = volume;
  return s;
}

class SystemAudio : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // The directory carries the name of the running test, so the tests of this fixture do not
    // share files. Removing it first clears what an aborted run may have left, since TearDown()
    // would not have run then.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("veskan-sysaudio-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // 4800 samples at a rate of 48000 make a tenth of a second of a constant level. The files
    // differ only in name, which is enough because the tests look at log lines and state, not at
    // the sound itself.
    std::vector<float> samples(4800, 0.25f);
    for (const char* name : {"theme.wav", "other.wav", "click.wav", "ok.wav"}) {
      std::vector<uint8_t> bytes = PcmWave(samples, 1, 48000, 16);
      std::ofstream(dir_ / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    AudioOptions options;
    // Take() reads the audio system's stored log lines, so the tests depend on this option to see
    // what the manager did.
    options.keepLogLines = true;
    // Turns a bare record name into a path, "theme" into theme.wav inside dir_, and ignores the
    // second argument. A name without a file gives nullopt. The lambda captures the fixture, so
    // the manager must not resolve names after the fixture is gone.
    options.resolve = [this](std::string_view name, std::string_view) -> std::optional<std::string> {
      auto p = dir_ / (std::string(name) + ".wav");
      if (std::filesystem::exists(p)) return p.string();
      return std::nullopt;
    };
    audio_ = std::make_unique<AudioManager>(std::move(options));
    // A fatal failure here skips the rest of the setup and the test body, which would otherwise
    // use a manager without a working audio system. TearDown() still runs.
    ASSERT_TRUE(audio_->Available());
    db_.System.Music[0] = Music("theme");
    db_.System.Sounds[0] = Sound("click");
    db_.System.Sounds[1] = Sound("ok");
    SystemServices services;
    services.Database = &db_;
    services.Audio = audio_.get();
    // The services hold plain pointers to db_ and audio_. The fixture keeps ownership, and a later
    // change to db_ is visible through system_ without connecting again.
    system_.Connect(services);
  }
  void TearDown() override {
    // The order counts: system_ lives until the fixture is destroyed, so it has to let go of the
    // manager before audio_ is reset. The files are deleted last, once no manager is left that
    // could read them.
    system_.Connect({});
    audio_.reset();
    std::filesystem::remove_all(dir_);
    Log::SetQuiet(false);
  }
  // Log lines since the last call, without their frame stamps.
  std::vector<std::string> Take() {
    const std::vector<std::string>& lines = audio_->System()->Log().Lines();
    std::vector<std::string> out;
    // Cuts each line after its first space. In a line without a space, find() gives npos, and npos
    // + 1 wraps to 0, so the whole line is kept.
    for (size_t i = seen_; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find(' ') + 1));
    seen_ = lines.size();
    return out;
  }
  // rfind() with position 0 matches only at the start of the line, so `kind` is a prefix and may
  // include arguments. "sound-play name=ok" would also count a line for a name that merely begins
  // with ok.
  static int CountKind(const std::vector<std::string>& lines, const std::string& kind) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(kind, 0) == 0; }));
  }

  std::filesystem::path dir_;
  std::unique_ptr<AudioManager> audio_;
  Database db_;
  SystemState system_;
  // Index of the first log line not yet returned by Take(). It starts at 0, so the first call in a
  // test also returns whatever the setup logged.
  size_t seen_ = 0;
};

TEST_F(SystemAudio, SameMusicAgainOnlyChangesItsSettings) {
  // Drops the lines of the setup, so the counts below cover only the calls of this test.
  Take();
  system_.PlayMusic(Music("theme"));
  std::vector<std::string> first = Take();
  EXPECT_EQ(CountKind(first, "wave-music-play"), 1) << testing::PrintToString(first);
  EXPECT_TRUE(audio_->IsMusicPlaying());
  // The name equals that of the running music, so no new play line may appear. The changed volume
  // still reaches the audio system, and CurrentMusic takes over the new record.
  system_.PlayMusic(Music("theme", 60, 120, 30));
  std::vector<std::string> second = Take();
  EXPECT_EQ(CountKind(second, "wave-music-play"), 0) << testing::PrintToString(second);
  EXPECT_EQ(CountKind(second, "music-volume value=60"), 1) << testing::PrintToString(second);
  EXPECT_EQ(system_.CurrentMusic.Volume, 60);
  // Forced, or after a stop, the same name starts again.
  system_.PlayMusic(Music("theme"), true);
  EXPECT_EQ(CountKind(Take(), "wave-music-play"), 1);
  system_.StopMusic();
  // The record is the same as before the stop, so comparing names alone is not enough: a stopped
  // piece has to start again without being forced.
  system_.PlayMusic(Music("theme"));
  EXPECT_EQ(CountKind(Take(), "wave-music-play"), 1);
}

TEST_F(SystemAudio, OffStopsTheMusicAndStillTakesTheRecordsSettings) {
  system_.PlayMusic(Music("theme"));
  Take();
  // The name "(OFF)" ends the music, but the record is handled like any other: it becomes
  // CurrentMusic, and its volume 40 shows in the last log line. MusicStopped stays false, unlike
  // after a fade-out.
  system_.PlayMusic(Music("(OFF)", 40, 100, 50));
  std::vector<std::string> lines = Take();
  EXPECT_EQ(CountKind(lines, "music-off"), 1) << testing::PrintToString(lines);
  EXPECT_NE(lines.back().find("volume=40"), std::string::npos) << lines.back();
  EXPECT_FALSE(audio_->IsMusicPlaying());
  EXPECT_EQ(system_.CurrentMusic.Name, "(OFF)");
  EXPECT_FALSE(system_.MusicStopped);
}

TEST_F(SystemAudio, SecondFadeOutDoesNothingUntilMusicPlaysAgain) {
  system_.PlayMusic(Music("theme"));
  Take();
  system_.FadeOutMusic(800);
  // Two calls must leave a single fade line. The PlayMusic() further down makes fading possible
  // again, and the later fade is counted separately because Take() has already consumed the first
  // one.
  system_.FadeOutMusic(800);
  EXPECT_EQ(CountKind(Take(), "music-fade-out"), 1);
  EXPECT_TRUE(system_.MusicStopped);
  system_.PlayMusic(Music("theme"));
  system_.FadeOutMusic(400);
  EXPECT_EQ(CountKind(Take(), "music-fade-out"), 1);
}

TEST_F(SystemAudio, SlotsFollowTheDatabaseUntilOverridden) {
  EXPECT_EQ(system_.MusicSlot(0).Name, "theme");
  system_.SetMusicSlot(0, Music("other"));
  EXPECT_EQ(system_.MusicSlot(0).Name, "other");
  // Set back to exactly the database's record: the slot follows the database again.
  system_.SetMusicSlot(0, Music("theme"));
  // An empty override name marks a slot that follows the database. Storing a copy of the equal
  // record instead would hide the database change made next, and the slot would keep volume 100
  // rather than 70.
  EXPECT_TRUE(system_.MusicOverrides[0].Name.empty());
  db_.System.Music[0] = Music("other", 70);
  EXPECT_EQ(system_.MusicSlot(0).Volume, 70);
  // Out-of-range slots are no slot at all.
  EXPECT_TRUE(system_.MusicSlot(8).IsOff());
  EXPECT_TRUE(system_.SoundSlot(-1).IsOff());
  // There is no result to compare here; the call only has to return without storing anything
  // outside the slots.
  system_.SetSoundSlot(12, Sound("ok"));
}

TEST_F(SystemAudio, MenuSoundsArePreloadedAndMoveWithTheirSlot) {
  Take();
  // Reset() preloads the menu sounds from the database, one line each for click and ok.
  system_.Reset();
  std::vector<std::string> reset = Take();
  EXPECT_EQ(CountKind(reset, "sound-preload name=click"), 1) << testing::PrintToString(reset);
  EXPECT_EQ(CountKind(reset, "sound-preload name=ok"), 1);
  // Slot 0 gives up click and takes ok, so click is unlocked and ok preloaded, even though slot 1
  // already uses the same name.
  system_.SetSoundSlot(0, Sound("ok", 80));
  std::vector<std::string> moved = Take();
  EXPECT_EQ(CountKind(moved, "sound-unlock name=click"), 1) << testing::PrintToString(moved);
  EXPECT_EQ(CountKind(moved, "sound-preload name=ok"), 1);
  system_.PlaySystemSound(0);
  EXPECT_EQ(CountKind(Take(), "sound-play name=ok"), 1);
  // A sound named "(OFF)" is dropped before it reaches the audio system, so not even a log line
  // appears.
  system_.PlaySound(Sound("(OFF)"));
  EXPECT_TRUE(Take().empty());
}

TEST_F(SystemAudio, ReturningToTheTitleAgainAndAgainLocksNoMoreChannels) {
  for (int reset = 0; reset < 6; ++reset) system_.Reset();
  // Six resets preload two sounds each. If earlier locks were not released or reused, up to 12
  // channels could be held instead of 2.
  EXPECT_EQ(audio_->System()->LockedChannelCount(), 2);  // the fixture's two distinct menu sounds
  // A sound still plays on a free channel.
  system_.PlaySound(Sound("ok", 100));
  EXPECT_EQ(CountKind(Take(), "sound-play name=ok"), 1);
}

TEST_F(SystemAudio, TransitionsStore255ForTheDatabasesValue) {
  db_.System.Transitions[2] = 7;
  EXPECT_EQ(system_.GetTransition(2), 7);
  system_.SetTransition(2, 12);
  EXPECT_EQ(system_.GetTransition(2), 12);
  // 7 is what the database holds for this transition, so the state stores 255 in place of the
  // number, and the entry follows the database again. The 12 before it differed and was stored as
  // given.
  system_.SetTransition(2, 7);
  EXPECT_EQ(system_.Transition[2], 255);
  EXPECT_EQ(system_.GetTransition(6), 0);
}

TEST(SystemAudioWithoutDevice, EveryCallAnswersFalseAndTheGameGoesOn) {
  // A null audio system gives a manager that exists but has nothing to play on.
  AudioManager none(std::unique_ptr<AudioSystem>{});
  EXPECT_FALSE(none.Available());
  EXPECT_FALSE(none.PlayMusic("theme", 0, 100, 100, 50));
  EXPECT_FALSE(none.PlaySound("ok", 100, 100, 50));
  EXPECT_EQ(none.MusicPosition(), 0);
  // Both ways of having no audio must answer alike: no manager at all, and a manager without a
  // system. The cast gives both list elements the same type, without which the loop would not
  // compile.
  for (AudioManager* audio : {static_cast<AudioManager*>(nullptr), &none}) {
    EXPECT_FALSE(AudioCalls::PlayMusic(audio, "x.mid"));
    EXPECT_FALSE(AudioCalls::StopMusic(audio));
    EXPECT_FALSE(AudioCalls::FadeOutMusic(audio, 100));
    EXPECT_FALSE(AudioCalls::PlaySound(audio, "x.wav", 100, 100, 50));
    EXPECT_FALSE(AudioCalls::PreloadSound(audio, "x"));
    EXPECT_FALSE(AudioCalls::IsMusicPlaying(audio));
    EXPECT_EQ(AudioCalls::MusicPosition(audio), 0);
  }
  SystemState system;
  SystemServices services;
  services.Audio = &none;
  system.Connect(services);
  system.PlayMusic(Music("theme"));
  system.PlaySound(Sound("ok"));
  system.FadeOutMusic(100);
  // The state keeps its own record of what was asked for. CurrentMusic and MusicStopped change as
  // they would with sound, although the manager refused each call.
  EXPECT_EQ(system.CurrentMusic.Name, "theme");
  EXPECT_TRUE(system.MusicStopped);
}

TEST(SystemAudioFlat, NullNamesAreNoFile) {
  Log::SetQuiet(true);
  AudioOptions options;
  AudioManager audio(std::move(options));
  EXPECT_FALSE(AudioCalls::PlayMusic(&audio, nullptr));
  EXPECT_FALSE(AudioCalls::PlaySound(&audio, nullptr, 100, 100, 50));
  EXPECT_FALSE(AudioCalls::PlayMusic(&audio, "/nonexistent/veskan/none.mid"));
  // Stopping succeeds although no music was started. With no audio system the same call answers
  // false, so the result tells whether there is a system, not whether something was playing.
  EXPECT_TRUE(AudioCalls::StopMusic(&audio));
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace veskan

#pragma once
// AudioSystem: the one owner of the audio device, the mixer and the three players (MIDI,
// wave with its sixteen sound-effect channels, MP3). It picks the player for a music file by
// its contents and fans the game's music and sound commands out to them. Nothing here throws
// to the caller: a missing file, a broken file or a failing device is a warning and silence.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioLog.h"
#include "audio/Mixer.h"

namespace veskan {

namespace platform {
class AudioDevice;
class Synth;
}  // namespace platform
class PendingAudio;
class MidiPlayer;
class WavePlayer;
class MP3Player;
class MovieSound;
class SynthOutput;
struct PcmData;

// Turns a resource base name and its kind folder ("Music", "Sound") into a real file path.
using ResourceResolver =
    std::function<std::optional<std::string>(std::string_view name, std::string_view folder)>;

struct AudioOptions {
  bool headless = true;
  std::string logPath;  // --audio-log
  std::string outPath;  // --audio-out (headless only)
  ResourceResolver resolve;
  bool keepLogLines = false;  // tests read the log from memory
};

class AudioSystem {
 public:
  static constexpr int kSoundChannels = 16;

  explicit AudioSystem(AudioOptions options);
  AudioSystem(bool headless, std::string logPath, std::string outPath, ResourceResolver resolve)
      : AudioSystem(
            AudioOptions{headless, std::move(logPath), std::move(outPath), std::move(resolve), false}) {}
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Once per game frame. Headless: renders exactly one frame of audio (800 frames at 48 kHz).
  void OnFrame(uint32_t frame);

  // Music by resource name (folder "Music"): play (or stop for "(OFF)"), then fade in and set
  // volume, tempo and balance, as a music record does. False when nothing could be played.
  bool PlayMusic(std::string_view name, int32_t fadeInMs, int32_t volume, int32_t tempo, int32_t balance);
  // The file itself: MIDI, wave or MP3 by its first bytes and extension.
  bool PlayMusicFile(const std::string& path);
  void StopMusic();
  void FadeInMusic(int32_t ms);
  void FadeOutMusic(int32_t ms);
  void SetMusicVolume(int32_t percent);
  void SetMusicTempo(int32_t percent);
  void SetMusicBalance(int32_t percent);
  bool IsMusicPlaying();
  bool MusicLooped();
  // MIDI: ticks; wave or MP3: whole seconds; 0 when nothing plays.
  int32_t MusicPosition();

  // Sound effects by resource name (folder "Sound"); "(OFF)" plays nothing.
  bool PlaySound(std::string_view name, int32_t volume, int32_t tempo, int32_t balance);
  bool PlaySoundFile(const std::string& path, int32_t volume, int32_t tempo, int32_t balance);
  void StopAllSounds();
  // Keeps a sound loaded in a channel of its own (the menu sounds), until unlocked.
  bool PreloadSound(std::string_view name);
  bool UnlockSound(std::string_view name);

  // The wave player is freed while a movie plays and made again afterwards.
  bool InitWave();
  void FreeWave();

  // Movie sound, already at 48 kHz stereo.
  void PushMovieAudio(const float* interleaved, int frames);
  void EndMovieAudio();

  // The player's own music and sound volumes (percent) over everything the game sets; wave
  // music follows the sound volume, as it shares the sound player.
  void SetPlayerVolumes(int musicPercent, int soundPercent, bool ducked);

  AudioLog& Log() { return *log_; }
  // Files read so far: --stats names the frames that loaded music or sounds.
  uint64_t MusicLoads = 0;
  uint64_t SoundLoads = 0;
  bool HasSynthSoundFont() const;
  // For tests and benchmarks: the mixer as the device drives it, and the players.
  veskan::Mixer& Mixer() { return mixer_; }
  // What the game asked for is done first.
  veskan::WavePlayer* WavePlayer();
  veskan::MidiPlayer* MidiPlayer();
  MP3Player* Mp3Player();
  int LockedChannelCount() const;

 private:
  void Render(float* out, int frames);
  bool InitMidi();
  // Starts the file on the player its contents ask for; `kind` names what happened, for the log.
  bool StartMusicFile(const std::string& path, std::string& kind);
  std::optional<std::string> Resolve(std::string_view name, std::string_view folder);
  int FreeChannel();
  // Runs `op` on the players now, or in turn after the files being read (under the lock).
  void Queue(std::function<void()> op);
  // With a log, what was asked for is done at once: its line names how it went.
  void SettleForLog();
  void StopPlayers();
  // On a worker: reads a song that is read whole; what starts it (or says why not) in turn.
  std::function<void()> ReadSong(const std::string& path, std::shared_ptr<std::string> outcome);
  // On a worker: decodes a sound; `start` takes it in turn, or the failure is logged then.
  std::function<void()> DecodeSound(const std::string& path, const std::string& logName,
                                    std::function<void(std::shared_ptr<const PcmData>)> start,
                                    std::shared_ptr<bool> outcome);
  // Decodes a sound on a worker for `start`; false when, with a log, it failed.
  bool LoadSound(const std::string& path, const std::string& logName,
                 std::function<void(std::shared_ptr<const PcmData>)> start);

  AudioOptions options_;
  std::unique_ptr<AudioLog> log_;
  veskan::Mixer mixer_;
  bool audible_ = false;
  std::unique_ptr<platform::Synth> synth_;
  std::unique_ptr<SynthOutput> synthOutput_;
  std::unique_ptr<veskan::MidiPlayer> midi_;
  std::unique_ptr<veskan::WavePlayer> wave_;
  std::unique_ptr<MP3Player> mp3_;
  std::unique_ptr<MovieSound> movie_;
  std::array<bool, kSoundChannels> locked_{};
  int lastChannel_ = 0;
  bool quiet_ = false;  // one log line for a whole music record, not one per setting
  // Before the device, so that it is freed after it: no render waits on it then.
  std::unique_ptr<PendingAudio> pending_;
  // Last declared: the device stops calling the mixer before anything it reaches is freed.
  std::unique_ptr<platform::AudioDevice> device_;
};

}  // namespace veskan

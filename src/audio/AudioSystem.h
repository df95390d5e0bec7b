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
class MidiLoad;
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
  veskan::WavePlayer* WavePlayer() { return wave_.get(); }
  veskan::MidiPlayer* MidiPlayer();
  MP3Player* Mp3Player() { return mp3_.get(); }
  int LockedChannelCount() const;

 private:
  void Render(float* out, int frames);
  bool InitMidi();
  // Starts the file on the player its contents ask for; `kind` names what happened, for the log.
  bool StartMusicFile(const std::string& path, std::string& kind);
  std::optional<std::string> Resolve(std::string_view name, std::string_view folder);
  int FreeChannel();
  std::shared_ptr<const PcmData> DecodeSound(const std::string& path);
  // Runs `op` on the MIDI player now, or after the song being read is taken (under the lock).
  void WithMidi(std::function<void(veskan::MidiPlayer&)> op);
  // Takes the song being read, if any, and runs what waited for it; the log's name for what
  // became of it, empty when nothing was pending. Under the lock.
  std::string SettleMidi();

  AudioOptions options_;
  std::unique_ptr<AudioLog> log_;
  veskan::Mixer mixer_;
  bool audible_ = false;
  std::unique_ptr<platform::Synth> synth_;
  std::unique_ptr<SynthOutput> synthOutput_;
  std::unique_ptr<veskan::MidiPlayer> midi_;
  std::unique_ptr<MidiLoad> midiLoad_;
  std::vector<std::function<void(veskan::MidiPlayer&)>> midiWaiting_;
  std::unique_ptr<veskan::WavePlayer> wave_;
  std::unique_ptr<MP3Player> mp3_;
  std::unique_ptr<MovieSound> movie_;
  std::array<bool, kSoundChannels> locked_{};
  int lastChannel_ = 0;
  bool quiet_ = false;  // one log line for a whole music record, not one per setting
  // Last declared: the device stops calling the mixer before anything it reaches is freed.
  std::unique_ptr<platform::AudioDevice> device_;
};

}  // namespace veskan

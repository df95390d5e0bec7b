/*
 * Turns the game's music and sound commands into work for a MIDI, a wave and an MP3 player, whose
 * output the device pulls through one mixer. Files are read and decoded by workers by way of
 * pending_, and commands given meanwhile are queued behind them, so the players see requests in
 * the order the game made them. Code that touches the players after start-up does so under the
 * device's lock, because Render works on the same objects. Questions about the state settle the
 * pending work first. An active log makes loads settle at once, so that a log line can name the
 * real outcome.
 */
#include "audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/FileReads.h"
#include "audio/MP3Player.h"
#include "audio/MidiPlayer.h"
#include "audio/MovieSound.h"
#include "audio/Mp3Stream.h"
#include "audio/PendingAudio.h"
#include "audio/RiffWave.h"
#include "audio/WavePlayer.h"
#include "audio/WaveStream.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/AudioDevice.h"
#include "platform/Synth.h"

namespace veskan {

// The sequencer's output into FluidSynth, mixed like any other source.
class SynthOutput final : public MidiOutput {
 public:
  explicit SynthOutput(platform::Synth& synth) : synth_(synth) {}
  void ShortMessage(uint32_t message) override { synth_.ShortMessage(message); }
  void SysEx(const std::vector<uint8_t>& message) override { synth_.SysEx(message.data(), message.size()); }
  // Adds to the buffer instead of overwriting it, since other sources mix into the same one.
  // Requests are cut to what scratch_ holds: kMixBlock + 10 frames take two passes, the second for
  // 10 frames, which is 20 floats.
  void Render(float* out, int frames) override {
    while (frames > 0) {
      int n = std::min(frames, kMixBlock);
      synth_.Render(scratch_, n);
      for (int i = 0; i < 2 * n; ++i) out[i] += scratch_[i];
      out += 2 * n;
      frames -= n;
    }
  }

 private:
  // Not owned: AudioSystem declares its synth before this output, so the synth is destroyed after
  // it.
  platform::Synth& synth_;
  float scratch_[kMixBlock * 2] = {};
};

namespace {

// Names a file in the log without its folder or extension: "Music/Theme.mid" becomes "Theme".
std::string BaseName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The first bytes that tell the kind of a music file; false when it is no file that can be opened.
bool ReadMagic(const std::string& path, std::string& magic) {
  std::error_code ec;
  // The error_code form reports a bad path as false instead of throwing; a folder is refused here
  // too.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char bytes[4] = {};
  in.read(bytes, sizeof bytes);
  // A file shorter than four bytes gives a shorter string, which then matches neither "MThd" nor
  // "RIFF"; that still counts as a successful read.
  magic.assign(bytes, static_cast<size_t>(in.gcount()));
  return true;
}

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // Taking the character as unsigned char matters: tolower is undefined for the negative values a
  // signed char gives for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

std::string Str(int32_t v) { return std::to_string(v); }

}  // namespace

// Order matters here: log, synth, players and mixer sources are in place before a device is
// opened, as the device may call Render from that moment on.
AudioSystem::AudioSystem(AudioOptions options)
    : options_(std::move(options)), pending_(std::make_unique<PendingAudio>()) {
  log_ = std::make_unique<AudioLog>(options_.logPath, options_.keepLogLines);
  // A headless run without an output file has nobody to hear it, so the synth is not made and the
  // MIDI player gets a null output.
  bool wantSound = !options_.headless || !options_.outPath.empty();
  if (wantSound) {
    try {
      synth_ = platform::Synth::Create(kMixRate, platform::Synth::FindSoundFont());
      synthOutput_ = std::make_unique<SynthOutput>(*synth_);
    } catch (const std::exception& e) {
      Log::Warn(std::string(e.what()) + "; MIDI music stays silent");
    }
  }
  InitMidi();
  InitWave();
  mp3_ = std::make_unique<MP3Player>(mixer_.Clock());
  mixer_.AddSource(mp3_.get(), MixGroup::Music);
  movie_ = std::make_unique<MovieSound>();
  mixer_.AddSource(movie_.get());

  // Set before the device starts calling; settled under its lock once we know what opened.
  audible_ = wantSound;
  auto render = [this](float* out, int frames) { Render(out, frames); };
  if (!options_.headless) {
    if (!options_.outPath.empty()) Log::Warn("--audio-out renders only in a headless run");
    try {
      device_ = platform::OpenSdlAudio(render);
    } catch (const std::exception& e) {
      Log::Warn(std::string(e.what()) + "; the game runs without sound");
    }
  }
  // Reached in a headless run and also when the real device failed to open, so that device_ is set
  // for the rest of the object's life. OnFrame relies on that and does not check it.
  if (!device_) {
    try {
      device_ = platform::OpenHeadlessAudio(render, options_.headless ? options_.outPath : std::string());
    } catch (const std::exception& e) {
      // A wave file that was asked for and cannot be written is an error, as a screenshot is.
      if (options_.headless && !options_.outPath.empty()) throw UsageError(e.what());
      Log::Warn(e.what());
      // Second try without a file. An asked-for file has already ended in the UsageError above,
      // which AudioManager lets through.
      device_ = platform::OpenHeadlessAudio(render, std::string());
    }
  }
  platform::AudioLock lock(device_.get());
  audible_ = device_->Audible();
}

AudioSystem::~AudioSystem() {
  // The device goes first so that no render runs while the players are freed.
  device_.reset();
}

// The device's callback. Pending work is settled before mixing, so that finished loads and the
// commands queued behind them take effect from the start of this block.
void AudioSystem::Render(float* out, int frames) {
  pending_->Settle();
  if (audible_) {
    mixer_.Render(out, frames);
    return;
  }
  // Without a listener the buffer is cleared and the mixer is still given the frame count, with no
  // buffer to write to. The size counts two floats a frame: 800 frames are 1600 floats, or 6400
  // bytes with four-byte floats.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  mixer_.Render(nullptr, frames);
}

void AudioSystem::OnFrame(uint32_t frame) {
  // Set before rendering, so that lines written from here until the next call carry this frame's
  // number.
  log_->SetFrame(frame);
  device_->RenderVideoFrame();
}

// Called from the constructor before there is a device, hence no lock. The early return keeps a
// second call from adding the source twice.
bool AudioSystem::InitMidi() {
  if (midi_) return true;
  midi_ = std::make_unique<veskan::MidiPlayer>(mixer_.Clock(), synthOutput_.get());
  mixer_.AddSource(midi_.get(), MixGroup::Music);
  return true;
}

veskan::MidiPlayer* AudioSystem::MidiPlayer() {
  platform::AudioLock lock(device_.get());
  pending_->Settle();
  return midi_.get();
}

// Null between FreeWave and the next InitWave, so callers have to check it.
veskan::WavePlayer* AudioSystem::WavePlayer() {
  platform::AudioLock lock(device_.get());
  pending_->Settle();
  return wave_.get();
}

MP3Player* AudioSystem::Mp3Player() {
  platform::AudioLock lock(device_.get());
  pending_->Settle();
  return mp3_.get();
}

// The operation may run after the caller has returned, so it must capture its arguments by value,
// never by reference.
void AudioSystem::Queue(std::function<void()> op) { pending_->Then(std::move(op)); }

// Without a log the game does not wait for the file here.
void AudioSystem::SettleForLog() {
  if (log_->Active()) pending_->Settle();
}

bool AudioSystem::InitWave() {
  platform::AudioLock lock(device_.get());
  // Settled before the player is made: waiting steps that were asked for without a wave player
  // find wave_ null and do nothing, rather than playing on the new one.
  pending_->Settle();
  if (!wave_) {
    wave_ = std::make_unique<veskan::WavePlayer>(mixer_.Clock());
    mixer_.AddSource(wave_.get(), MixGroup::Sound);
  }
  wave_->SetChannelCount(kSoundChannels);
  return true;
}

void AudioSystem::FreeWave() {
  platform::AudioLock lock(device_.get());
  // Steps already asked for still get the player they were meant for.
  pending_->Settle();
  if (!wave_) return;
  // The mixer was given a plain pointer, so the source has to be taken out before the player is
  // freed.
  mixer_.RemoveSource(wave_.get());
  wave_.reset();
  // The locks belong to channels that no longer exist; sounds kept loaded have to be preloaded
  // again after InitWave.
  locked_.fill(false);
}

void AudioSystem::SetPlayerVolumes(int musicPercent, int soundPercent, bool ducked) {
  // Ducked under the settings screen: the music goes on, quieter, so the volume can be judged.
  constexpr float kDuck = 0.35f;
  // Percentages outside 0 to 100 are clamped, so 150 gives 1.0. Music at 80 while ducked gets 0.8
  // * 0.35 = 0.28; the sound group is not ducked.
  auto gain = [](int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f; };
  mixer_.SetGroupGain(MixGroup::Music, gain(musicPercent) * (ducked ? kDuck : 1.0f));
  mixer_.SetGroupGain(MixGroup::Sound, gain(soundPercent));
}

bool AudioSystem::HasSynthSoundFont() const { return synth_ && synth_->HasSoundFont(); }

// An exception from the resolver becomes a warning and an empty result, so callers have one case
// to handle. The warning for a missing name is given here only when no resolver is set, under a
// key such as "Sound/Door".
std::optional<std::string> AudioSystem::Resolve(std::string_view name, std::string_view folder) {
  std::optional<std::string> path;
  if (name == "(OFF)") return path;  // no sound at all, never a file
  if (options_.resolve) {
    try {
      path = options_.resolve(name, folder);
    } catch (const std::exception& e) {
      Log::Warn(e.what());
    }
  }
  // The resolver says itself what it did not find, once.
  if (!path && !options_.resolve)
    Log::WarnOnce(std::string(folder) + "/" + std::string(name),
                  std::string(folder) + "/" + std::string(name) + ": not found");
  return path;
}

bool AudioSystem::PlayMusic(std::string_view name, int32_t fadeInMs, int32_t volume, int32_t tempo,
                            int32_t balance) {
  bool ok = true;
  std::string kind = "music-off";
  std::string shown(name);
  // Keeps the calls below from writing their own log lines; the single line at the end stands for
  // them all.
  quiet_ = true;
  if (name == "(OFF)") {
    StopMusic();
  } else {
    std::optional<std::string> path = Resolve(name, "Music");
    // Without a path StartMusicFile is not called and cannot fill in kind, which is why the next
    // line does.
    ok = path && StartMusicFile(*path, kind);
    if (!path) kind = "music-fail";
    FadeInMusic(fadeInMs);
  }
  // The settings come after the start on purpose. A wave song begins with its own 100, 100 and 50,
  // and these calls, queued behind the load, replace them; given earlier, they would be
  // overwritten.
  SetMusicVolume(volume);
  SetMusicTempo(tempo);
  SetMusicBalance(balance);
  quiet_ = false;
  // The clamping is for the log line alone: a volume of 130 is logged as 100, a tempo of 0 as 1
  // and a fade of -20 as 0, while the players were handed the numbers as given.
  log_->Write(kind, {{"name", shown},
                     {"volume", Str(std::clamp(volume, 0, 100))},
                     {"tempo", Str(std::clamp(tempo, 1, 10000))},
                     {"balance", Str(std::clamp(balance, 0, 100))},
                     {"fade", Str(std::max(fadeInMs, 0))}});
  return ok;
}

// Starts the song without touching fade, volume, tempo or balance, so the log line has just the
// name.
bool AudioSystem::PlayMusicFile(const std::string& path) {
  std::string kind;
  bool ok = StartMusicFile(path, kind);
  log_->Write(kind, {{"name", BaseName(path)}});
  return ok;
}

// True means that the song was accepted. With a log it also means that it started, because the
// load is settled before the answer; without one, a broken file shows up later as a warning.
bool AudioSystem::StartMusicFile(const std::string& path, std::string& kind) {
  // Set first, so that the early return and the handler below both leave a failure behind.
  kind = "music-fail";
  try {
    {
      platform::AudioLock lock(device_.get());
      // The old song is stopped before the new file is looked at, so an unreadable file ends in
      // silence. The lock's scope closes here to keep file access out of it.
      Queue([this] { StopPlayers(); });
    }
    // Counts attempts, including files that turn out to be unreadable.
    ++MusicLoads;
    std::string magic;
    if (!ReadMagic(path, magic)) {
      Log::WarnOnce(path, path + ": cannot be read");
      return false;
    }
    // A compressed song is read and decoded by a worker: only its head is read here.
    if (mp3_ && LowerExtension(path) == ".mp3" && magic != "MThd" && magic != "RIFF") {
      // Held by a shared pointer until the player takes it: a queued step must be copyable.
      auto held = std::make_shared<std::unique_ptr<Mp3Stream>>();
      try {
        *held = Mp3Stream::Open(path);
      } catch (const std::exception&) {
        throw MovieError("DirectShow Error\r(VFW_E_UNSUPPORTED_STREAM)");
      }
      // Taken only once the file is open, so the device is not held up by the disk.
      platform::AudioLock lock(device_.get());
      Queue([this, held] { mp3_->PlayDecoder(std::move(*held)); });
      kind = "mp3-play";
      return true;
    }
    // Every other song is opened, read and decoded by a worker; the players take it in turn.
    // With a log the outcome is named at once, as the log's line comes now.
    auto outcome = std::make_shared<std::string>("music-fail");
    {
      platform::AudioLock lock(device_.get());
      // The path is captured by copy because the worker may still need it after this call returns.
      // The outcome is shared: it starts as "music-fail", and a step that gives up simply leaves
      // it so.
      pending_->Load([this, path, outcome]() -> PendingAudio::Op { return ReadSong(path, outcome); });
      SettleForLog();
    }
    // Without a log nobody has waited for the worker, so the outcome cannot be read yet and
    // "music-play" stands in for it.
    kind = log_->Active() ? *outcome : "music-play";
    return kind != "music-fail";
  } catch (const std::exception& e) {
    Log::WarnOnce(path, path + ": " + e.what());
    return false;
  }
}

// The worker half of a load: it reads and decodes but leaves the players alone, and returns the
// step that does the rest in its turn. Failures come back as steps too, so their warnings keep the
// order of the requests.
PendingAudio::Op AudioSystem::ReadSong(const std::string& path, std::shared_ptr<std::string> outcome) {
  // A long wave song plays from its first pieces while the rest is decoded. Made here, as its
  // megabytes of room take milliseconds to come by.
  if (std::shared_ptr<WaveStream> stream = WaveStream::Open(path))
    return [this, stream, path, outcome] {
      // Checked when the step runs, not on the worker: a song asked for while the wave player is
      // freed is dropped and its outcome stays "music-fail".
      if (!wave_) return;
      wave_->Music().LoadStream(stream, path);
      wave_->Music().Play(100, 100, 50, true);
      *outcome = "wave-music-play";
    };
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return [path] { Log::WarnOnce(path, path + ": cannot be read"); };
  try {
    // The size test keeps memcmp from reading past the end of a file shorter than four bytes.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0) {
      auto song = std::make_shared<SmfSong>(ReadSmf(bytes.data(), bytes.size()));
      return [this, path, song, outcome] {
        if (!midi_) return;
        // A merge error is only a warning; the song is still loaded and played with what was read.
        if (!song->MergeError.empty()) Log::WarnOnce(path, path + ": " + song->MergeError);
        *outcome = song->Events.empty() ? "midi-empty" : "midi-play";
        // Moves the song's contents away, so MergeError and Events have to be read before this
        // line.
        midi_->LoadSong(std::move(*song), path);
        midi_->Play();
      };
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
      auto pcm = std::make_shared<const PcmData>(DecodeWave(bytes.data(), bytes.size()));
      return [this, path, pcm, outcome] {
        if (!wave_) return;
        wave_->Music().LoadDecoded(pcm, path);
        wave_->Music().Play(100, 100, 50, true);
        *outcome = "wave-music-play";
      };
    }
  } catch (const std::exception& e) {
    // Copied because the exception is gone by the time the step runs.
    std::string what = e.what();
    return [path, what] { Log::WarnOnce(path, path + ": " + what); };
  }
  // An MP3 file under another extension ends here as well, since StartMusicFile picks that player
  // by the extension.
  return [path] { Log::WarnOnce(path, path + ": not a MIDI, wave or MP3 file"); };
}

// Stops whichever player has the music without asking which it is. On the wave player only the
// music is stopped; sound effects go on.
void AudioSystem::StopPlayers() {
  if (mp3_) mp3_->Stop();
  if (wave_) wave_->Music().Stop();
  if (midi_) midi_->Stop();
}

// The log line is written at the time of the request, even if the stop itself waits behind a load.
void AudioSystem::StopMusic() {
  platform::AudioLock lock(device_.get());
  Queue([this] { StopPlayers(); });
  if (!quiet_) log_->Write("music-stop", {});
}

void AudioSystem::FadeInMusic(int32_t ms) {
  platform::AudioLock lock(device_.get());
  // Goes to every player there is: while a load is pending it is not yet known which of them will
  // have the song. The other music settings work the same way.
  Queue([this, ms] {
    if (mp3_) mp3_->FadeIn(ms);
    if (wave_) wave_->Music().FadeIn(ms);
    if (midi_) midi_->FadeIn(ms);
  });
  if (!quiet_) log_->Write("music-fade-in", {{"ms", Str(ms)}});
}

void AudioSystem::FadeOutMusic(int32_t ms) {
  platform::AudioLock lock(device_.get());
  Queue([this, ms] {
    if (mp3_) mp3_->FadeOut(ms);
    if (wave_) wave_->Music().FadeOut(ms);
    if (midi_) midi_->FadeOut(ms);
  });
  if (!quiet_) log_->Write("music-fade-out", {{"ms", Str(ms)}});
}

void AudioSystem::SetMusicVolume(int32_t percent) {
  platform::AudioLock lock(device_.get());
  Queue([this, percent] {
    if (mp3_) mp3_->SetVolume(percent);
    if (wave_) wave_->Music().SetVolume(-1, percent);
    if (midi_) midi_->SetVolume(percent);
  });
  // Logs the number as it was given: 130 appears as 130 here, but as 100 in the line PlayMusic
  // writes.
  if (!quiet_) log_->Write("music-volume", {{"value", Str(percent)}});
}

void AudioSystem::SetMusicTempo(int32_t percent) {
  platform::AudioLock lock(device_.get());
  Queue([this, percent] {
    if (mp3_) mp3_->SetTempo(percent);
    if (wave_) wave_->Music().SetTempo(-1, percent);
    if (midi_) midi_->SetTempo(percent);
  });
  if (!quiet_) log_->Write("music-tempo", {{"value", Str(percent)}});
}

void AudioSystem::SetMusicBalance(int32_t percent) {
  platform::AudioLock lock(device_.get());
  Queue([this, percent] {
    if (mp3_) mp3_->SetBalance(percent);
    if (wave_) wave_->Music().SetPan(-1, percent);
    if (midi_) midi_->SetBalance(percent);
  });
  if (!quiet_) log_->Write("music-balance", {{"value", Str(percent)}});
}

// Settled first, so a song asked for just before already counts.
bool AudioSystem::IsMusicPlaying() {
  platform::AudioLock lock(device_.get());
  pending_->Settle();
  return (mp3_ && mp3_->Playing()) || (wave_ && wave_->Music().IsPlaying()) || (midi_ && midi_->Playing());
}

bool AudioSystem::MusicLooped() {
  platform::AudioLock lock(device_.get());
  pending_->Settle();
  // The wave player is not asked, so a wave song answers false however long it has played.
  return (mp3_ && mp3_->Looped()) || (midi_ && midi_->Looped());
}

int32_t AudioSystem::MusicPosition() {
  platform::AudioLock lock(device_.get());
  pending_->Settle();
  // The unit depends on the player that answers, so a position means something only together with
  // the kind of song. For wave and MP3 the cast drops the fraction: 12.9 seconds gives 12.
  if (midi_ && midi_->Playing()) return midi_->Position();
  if (wave_ && wave_->Music().IsPlaying()) return static_cast<int32_t>(wave_->Music().PositionSeconds());
  if (mp3_ && mp3_->Playing()) return static_cast<int32_t>(mp3_->Position());
  return 0;
}

// Takes the lowest channel that is neither locked nor playing. When there is none it goes round
// from the last one chosen, locked or not: after 15 comes (15 + 1) % 16 = 0. The caller must hold
// the lock and have checked wave_.
int AudioSystem::FreeChannel() {
  for (int i = 0; i < kSoundChannels; ++i)
    if (!locked_[static_cast<size_t>(i)] && !wave_->Channel(i).IsPlaying()) return lastChannel_ = i;
  lastChannel_ = (lastChannel_ + 1) % kSoundChannels;
  return lastChannel_;
}

// Runs on a worker and returns the step to run in turn. The failure line is written by that step
// too, so the worker does not write to the log itself.
PendingAudio::Op AudioSystem::DecodeSound(const std::string& path, const std::string& logName,
                                          std::function<void(std::shared_ptr<const PcmData>)> start,
                                          std::shared_ptr<bool> outcome) {
  try {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) throw InvalidWaveFile();
    auto pcm = std::make_shared<const PcmData>(DecodeWave(bytes.data(), bytes.size()));
    return [start, pcm, outcome] {
      start(pcm);
      *outcome = true;
    };
  } catch (const std::exception& e) {
    const std::string what = e.what();
    return [this, path, logName, what] {
      Log::WarnOnce(path, path + ": " + what);
      log_->Write("sound-fail", {{"name", logName}, {"reason", what}});
    };
  }
}

// Both callers hold the device's lock, which the load and the settling rely on. Without a log the
// answer is true as soon as the load is handed over, before anything is known of the file.
bool AudioSystem::LoadSound(const std::string& path, const std::string& logName,
                            std::function<void(std::shared_ptr<const PcmData>)> start) {
  ++SoundLoads;
  auto outcome = std::make_shared<bool>(false);
  pending_->Load(
      [this, path, logName, start, outcome] { return DecodeSound(path, logName, start, outcome); });
  SettleForLog();
  return !log_->Active() || *outcome;
}

bool AudioSystem::PlaySound(std::string_view name, int32_t volume, int32_t tempo, int32_t balance) {
  // Success without a log line: the game asked for silence.
  if (name == "(OFF)") return true;
  std::optional<std::string> path = Resolve(name, "Sound");
  if (!path) {
    log_->Write("sound-fail", {{"name", std::string(name)}, {"reason", "not-found"}});
    return false;
  }
  return PlaySoundFile(*path, volume, tempo, balance);
}

bool AudioSystem::PlaySoundFile(const std::string& path, int32_t volume, int32_t tempo, int32_t balance) {
  const std::string name = BaseName(path);
  // Captures copies, because it may run from a queued step long after this call has returned.
  auto play = [this, name, volume, tempo, balance](int channel) {
    wave_->Channel(channel).Play(volume, tempo, balance, false);
    log_->Write("sound-play", {{"name", name},
                               {"channel", Str(channel)},
                               {"volume", Str(std::clamp(volume, 0, 100))},
                               {"tempo", Str(std::clamp(tempo, 1, 10000))},
                               {"balance", Str(std::clamp(balance, 0, 100))}});
  };
  // A channel that holds the file already plays it again, without reading it.
  auto replay = [this, path, play] {
    // Matches on the file name alone, so a channel still playing the sound starts it over, and a
    // preloaded, locked channel is used as well.
    for (int i = 0; i < kSoundChannels; ++i)
      if (wave_->Channel(i).FileName() == path) {
        play(i);
        return true;
      }
    return false;
  };
  platform::AudioLock lock(device_.get());
  if (!wave_) return false;
  // The shortcut is allowed only with nothing pending; otherwise this sound would overtake a stop
  // or a load the game asked for earlier.
  if (pending_->Empty() && replay()) return true;
  // Decoded before a channel is chosen: a file that fails leaves every channel as it was.
  return LoadSound(path, name, [this, path, play, replay](std::shared_ptr<const PcmData> pcm) {
    // Looked up again because an earlier step may have loaded the file meanwhile: of two quick
    // requests for a new sound, the first fills a channel and the second replays it.
    if (!wave_ || replay()) return;
    int channel = FreeChannel();
    // A locked channel taken over by the overflow rule holds another file now; keeping its lock
    // would keep it out of use for good.
    locked_[static_cast<size_t>(channel)] = false;
    wave_->Channel(channel).LoadDecoded(std::move(pcm), path);
    play(channel);
  });
}

// Locks are left alone, so preloaded sounds keep their channels.
void AudioSystem::StopAllSounds() {
  platform::AudioLock lock(device_.get());
  Queue([this] {
    if (wave_)
      for (int i = 0; i < wave_->ChannelCount(); ++i) wave_->Channel(i).Stop();
  });
  log_->Write("sound-stop-all", {});
}

bool AudioSystem::PreloadSound(std::string_view name) {
  std::optional<std::string> path = Resolve(name, "Sound");
  if (!path) return false;
  platform::AudioLock lock(device_.get());
  if (!wave_) return false;
  // The name is copied into a string for the step, as the view's text may be gone when the step
  // runs.
  return LoadSound(*path, std::string(name),
                   [this, path = *path, name = std::string(name)](std::shared_ptr<const PcmData> pcm) {
                     if (!wave_) return;
                     int channel = FreeChannel();
                     wave_->Channel(channel).LoadDecoded(std::move(pcm), path);
                     // From here on FreeChannel passes the channel over, unless no free one is
                     // left.
                     locked_[static_cast<size_t>(channel)] = true;
                     log_->Write("sound-preload", {{"name", name}, {"channel", Str(channel)}});
                   });
}

bool AudioSystem::UnlockSound(std::string_view name) {
  std::optional<std::string> path = Resolve(name, "Sound");
  if (!path) return false;
  platform::AudioLock lock(device_.get());
  // A preload asked for just before gets its channel and lock first; otherwise the search below
  // could miss it.
  pending_->Settle();
  if (!wave_) return false;
  for (int i = 0; i < kSoundChannels; ++i)
    if (locked_[static_cast<size_t>(i)] && wave_->Channel(i).FileName() == *path) {
      // Only the lock goes. The file stays in the channel, so the sound can be replayed from it
      // until another sound takes the channel. One call frees one channel.
      locked_[static_cast<size_t>(i)] = false;
      log_->Write("sound-unlock", {{"name", std::string(name)}, {"channel", Str(i)}});
      return true;
    }
  return false;
}

// Counts the locks as they stand, without settling, so a preload still pending is not included.
int AudioSystem::LockedChannelCount() const {
  return static_cast<int>(std::count(locked_.begin(), locked_.end(), true));
}

// Needs the lock because the device's render reads the same movie source; EndMovieAudio takes it
// for the same reason.
void AudioSystem::PushMovieAudio(const float* interleaved, int frames) {
  platform::AudioLock lock(device_.get());
  movie_->Push(interleaved, frames);
}

void AudioSystem::EndMovieAudio() {
  platform::AudioLock lock(device_.get());
  movie_->Clear();
}

}  // namespace veskan

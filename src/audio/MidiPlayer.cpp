/*
 * Turns a merged song into timed MIDI messages. Load or LoadSong stores it and Play picks the
 * start tick and tempo; OnMillisecond then does the rest, first a timed start-up (reset, bend
 * range, volumes, pans) with one step per call, then the events that have come due. The song's own
 * volume and pan values are kept unscaled, and what goes out is computed from them with the user's
 * volume, balance and fade. Setters called before the start-up has sent those controllers just
 * store their values.
 */
#include "audio/MidiPlayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "base/DataFile.h"

namespace veskan {
namespace {

constexpr int kChannels = 16;

int32_t ClampPercent(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

}  // namespace

MidiPlayer::MidiPlayer(const AudioClock& clock, MidiOutput* output) : clock_(clock), output_(output) {
  channelVolume_.fill(100);
  channelPan_.fill(64);
}

MidiPlayer::~MidiPlayer() {
  Stop();
  for (int c = 0; c < kChannels; ++c) SendController(c, 121, 0);
}

int32_t MidiPlayer::ComputeEffectiveMicros(int32_t tempo, int32_t tempoPercent) {
  int64_t e = static_cast<int64_t>(tempo) * 100 / std::max(1, tempoPercent);
  int64_t bestD = 0, bestRemainder = 0;
  // At tempo 500000 and 300 percent e is 166666: divisors 1 and 2 leave quotients too large, 3
  // leaves remainder 1, and none up to 128 does better, so the result is 55555 * 3 = 166665. On a
  // tie the smaller divisor wins.
  for (int64_t d = 1; d <= 128; ++d) {
    if (e / d >= 65536) continue;
    int64_t r = e % d;
    if (bestD == 0 || r < bestRemainder) {
      bestD = d;
      bestRemainder = r;
    }
  }
  // No divisor fits from 8388608 (65536 * 128) upwards; the value is then cut to a multiple of
  // 1024.
  e = bestD ? (e / bestD) * bestD : (e / 1024) * 1024;
  // A tempo so fast that it snaps to 0 would stop the clock (and divide by zero).
  return static_cast<int32_t>(std::clamp<int64_t>(e, 1, std::numeric_limits<int32_t>::max()));
}

void MidiPlayer::Load(const std::string& fileName) {
  Stop();
  std::error_code ec;
  // On an error file_size returns the largest value, so ec is tested to tell that from a file that
  // is really too big.
  if (std::filesystem::file_size(fileName, ec) > kMidiFileLimit && !ec) throw InvalidMidiFile();
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw InvalidMidiFile();
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadSong(ReadSmf(bytes.data(), bytes.size()), fileName);
}

void MidiPlayer::LoadSong(SmfSong song, const std::string& fileName) {
  Stop();
  song_ = std::move(song);
  fileName_.clear();
  tickStep_ = song_.Division * kPeriodMicros;
  for (int c = 0; c < kChannels; ++c) SendController(c, 121, 0);
  fileName_ = fileName;
}

void MidiPlayer::Play() {
  Stop();
  if (song_.Events.empty()) return;
  nextEvent_ = 0;
  position_ = 0;
  fraction_ = 0;
  balance_ = 50;
  volume_ = 100;
  tempoPercent_ = 100;
  fadingIn_ = fadingOut_ = false;
  fadeLevel_ = 100;
  resetSent_ = resetDone_ = rangeSent_ = volumesSent_ = pansSent_ = false;
  // The first tempo in the song holds from the start, wherever it lies; with none, 500000
  // microseconds a beat is 120 beats a minute.
  tempo_ = 500'000;
  for (const MidiEvent& e : song_.Events)
    if (e.IsTempo() && e.Tempo > 0) {
      tempo_ = e.Tempo;
      break;
    }
  effectiveMicros_ = ComputeEffectiveMicros(tempo_, tempoPercent_);
  // Start half a beat before the first sound, so that set-up events ahead of it are sent at
  // once and a long silent lead-in is skipped.
  for (const MidiEvent& e : song_.Events) {
    uint32_t status = e.Message & 0xF0;
    bool loopMarker = status == 0xB0 && ((e.Message >> 8) & 0x7F) == kLoopController;
    if (status == 0x90 || loopMarker || e.SysExIndex >= 0) {
      // With 480 ticks a beat and a first note at 1920, playback starts at tick 1680.
      position_ = std::max<int64_t>(0, e.Time - song_.Division / 2);
      break;
    }
  }
  channelVolume_.fill(100);
  channelPan_.fill(64);
  looped_ = false;
  startTime_ = clock_.NowMs();
  playing_ = true;
}

void MidiPlayer::Stop() {
  // Nothing is sent unless a song plays, so Load, Play and the destructor can call this at any
  // time.
  if (!playing_) return;
  playing_ = false;
  looped_ = false;
  for (int c = 0; c < kChannels; ++c) {
    // Controller 64 lifts the sustain pedal and 123 ends all notes; with the pedal still down,
    // ended notes could go on sounding.
    SendController(c, 64, 0);
    SendController(c, 123, 0);
  }
}

void MidiPlayer::FadeIn(int32_t ms) {
  fadingIn_ = true;
  fadingOut_ = false;
  fadeTime_ = ms;
  fadeLevel_ = 0;
  fadeStartLevel_ = 0;
  fadeStart_ = clock_.NowMs();
  if (ms <= 0) {
    fadingIn_ = false;
    fadeLevel_ = 100;
  }
  if (volumesSent_) ApplyVolumes();
}

void MidiPlayer::FadeOut(int32_t ms) {
  fadingOut_ = true;
  fadingIn_ = false;
  // Starting from the present level avoids a jump: from 50, a 1000 ms fade is silent after 500 ms.
  fadeStartLevel_ = fadeLevel_;
  // The fade needs its own length and start; without them it would never advance.
  fadeTime_ = ms;
  fadeStart_ = clock_.NowMs();
  if (ms <= 0) {
    fadingOut_ = false;
    fadeLevel_ = 0;
  }
  if (volumesSent_) ApplyVolumes();
}

void MidiPlayer::SetBalance(int32_t percent) {
  balance_ = ClampPercent(percent, 0, 100);
  if (pansSent_) ApplyPans();
}

void MidiPlayer::SetVolume(int32_t percent) {
  volume_ = ClampPercent(percent, 0, 100);
  if (volumesSent_) ApplyVolumes();
}

void MidiPlayer::SetTempo(int32_t percent) {
  tempoPercent_ = ClampPercent(percent, 1, 10000);
  SetSongTempo(tempo_);
}

void MidiPlayer::SetSongTempo(int32_t tempo) {
  // A tempo of 0 has no meaning (and would stop time); the song keeps its last tempo.
  if (tempo <= 0) return;
  tempo_ = tempo;
  effectiveMicros_ = ComputeEffectiveMicros(tempo_, tempoPercent_);
}

void MidiPlayer::Send(uint32_t message) {
  if (output_) output_->ShortMessage(message);
}

void MidiPlayer::SendController(int channel, int controller, int value) {
  Send(static_cast<uint32_t>(0xB0 | channel) | (static_cast<uint32_t>(controller) << 8) |
       (static_cast<uint32_t>(value) << 16));
}

void MidiPlayer::SendSysEx(size_t index) {
  if (index >= song_.SysExList.size()) return;
  if (output_) output_->SysEx(song_.SysExList[index]);
  // Entry 0 is the reset that OnMillisecond waits for. resetDone_ becomes true nowhere else, so a
  // song needs at least this one entry to get past the start-up.
  if (index == 0) {
    resetDone_ = true;
    // The following start-up steps are timed from 50 ms before the reset.
    startTime_ = clock_.NowMs() - 50;
  }
}

int32_t MidiPlayer::ScaledVolume(int channel) const {
  return std::clamp(channelVolume_[static_cast<size_t>(channel)] * volume_ / 100 * fadeLevel_ / 100, 0, 127);
}

int32_t MidiPlayer::ScaledPan(int channel) const {
  // Balance 50 leaves the pan as it is; 0 shifts it by -100 and 100 by +100, so a centred 64 lands
  // on 0 or 127.
  return std::clamp(channelPan_[static_cast<size_t>(channel)] + 2 * balance_ - 100, 0, 127);
}

void MidiPlayer::ApplyVolumes() {
  uint32_t now = clock_.NowMs();
  // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
  int64_t elapsed = static_cast<int64_t>(now - fadeStart_);
  if (fadingIn_ && fadeTime_ > 0) {
    int64_t level = fadeStartLevel_ + elapsed * 100 / fadeTime_;
    fadeLevel_ = static_cast<int32_t>(std::min<int64_t>(level, 100));
    if (level >= 100) fadingIn_ = false;
  } else if (fadingOut_ && fadeTime_ > 0) {
    int64_t level = fadeStartLevel_ - elapsed * 100 / fadeTime_;
    fadeLevel_ = static_cast<int32_t>(std::max<int64_t>(level, 0));
    if (level <= 0) fadingOut_ = false;
  }
  for (int c = 0; c < kChannels; ++c) SendController(c, 7, ScaledVolume(c));
  lastVolumeUpdate_ = now;
}

void MidiPlayer::ApplyPans() {
  for (int c = 0; c < kChannels; ++c) SendController(c, 10, ScaledPan(c));
}

void MidiPlayer::OnMillisecond() {
  if (!playing_) return;
  uint32_t now = clock_.NowMs();
  if (!resetSent_ && now >= startTime_ + 50) {
    resetSent_ = true;
    SendSysEx(0);
    return;
  }
  if (!resetDone_) return;
  if (!rangeSent_ && now >= startTime_ + 100) {
    // Pitch-bend range of 2 semitones on every channel.
    for (int c = 0; c < kChannels; ++c) {
      SendController(c, 101, 0);
      SendController(c, 100, 0);
      SendController(c, 6, 2);
      SendController(c, 38, 0);
    }
    rangeSent_ = true;
    return;
  }
  if (!volumesSent_ && now >= startTime_ + 120) {
    volumesSent_ = true;
    ApplyVolumes();
    return;
  }
  if (!pansSent_ && now >= startTime_ + 130) {
    pansSent_ = true;
    ApplyPans();
    return;
  }
  if (now <= startTime_ + 140) return;

  // With Division 480 and 500000 microseconds a beat, each step adds 480000: the first moves no
  // tick and carries it all, the second makes 960000, which is one tick and 460000 carried.
  // Dropping the remainder would slow the song.
  int64_t total = static_cast<int64_t>(tickStep_) + fraction_;
  position_ += total / effectiveMicros_;
  fraction_ = total % effectiveMicros_;

  if ((fadingIn_ || fadingOut_) && now >= lastVolumeUpdate_ + 100) ApplyVolumes();

  const auto& events = song_.Events;
  // A loop whose events all lie at the loop point's own time would wrap forever within one
  // millisecond: it wraps at most once per step.
  bool wrapped = false;
  while (true) {
    if (nextEvent_ >= events.size()) {
      if (song_.LoopTime >= song_.EndTime) break;
      if (wrapped) return;
      wrapped = true;
      nextEvent_ = static_cast<size_t>(song_.LoopIndex);
      looped_ = true;
      position_ = events[nextEvent_].Time;
      fraction_ = 0;
    }
    const MidiEvent& e = events[nextEvent_];
    if (e.Time > position_) return;
    ++nextEvent_;
    if (e.IsShort()) {
      uint32_t status = e.Message & 0xF0;
      int channel = static_cast<int>(e.Message & 0x0F);
      int controller = static_cast<int>((e.Message >> 8) & 0x7F);
      int value = static_cast<int>((e.Message >> 16) & 0x7F);
      if (status == 0xB0 && controller == 7) {
        channelVolume_[static_cast<size_t>(channel)] = static_cast<int16_t>(value);
        SendController(channel, 7, ScaledVolume(channel));
      } else if (status == 0xB0 && controller == 10) {
        channelPan_[static_cast<size_t>(channel)] = static_cast<int16_t>(value);
        SendController(channel, 10, ScaledPan(channel));
      } else {
        Send(e.Message);
      }
    } else if (e.IsTempo()) {
      SetSongTempo(e.Tempo);
    } else if (e.SysExIndex >= 0) {
      SendSysEx(static_cast<size_t>(e.SysExIndex));
      return;  // the rest waits for the next period
    }
  }
  // Reached when the song has no loop range: it counts as looped, and playing_ stays true until
  // Stop.
  looped_ = true;
}

void MidiPlayer::Mix(float* out, int frames) {
  if (out && output_) output_->Render(out, frames);
}

}  // namespace veskan

/*
 * Plays decoded samples through the mixer, with several copies sharing one PcmData. Play sets up
 * the next copy in turn and starts it while the others sound on. Settings are turned into what
 * mixing needs: tempo into a resampling step, pan and volume into a pair of gains. Update folds
 * the fade level into the volume, and runs from OnMillisecond as well as after volume and fade
 * changes. Mix moves each playing copy forward and marks it stopped once MixPcm returns false.
 */
#include "audio/WavePlayer.h"

#include <algorithm>

#include "audio/Resampler.h"
#include "audio/WaveStream.h"

namespace veskan {

WaveBuffer::WaveBuffer(const AudioClock& clock) : clock_(clock) {}

void WaveBuffer::Load(const std::string& fileName) {
  // Emptied first, so the channel is left empty if LoadWaveFile throws.
  Unload();
  LoadDecoded(std::make_shared<const PcmData>(LoadWaveFile(fileName)), fileName);
}

void WaveBuffer::LoadDecoded(std::shared_ptr<const PcmData> pcm, const std::string& fileName) {
  Unload();
  if (!pcm || pcm->Frames() == 0 || pcm->rate <= 0) throw InvalidWaveFile();
  pcm_ = std::move(pcm);
  for (Copy& c : copies_) {
    c = Copy{};
    // Needs pcm_ to be set already, because the step depends on the file's rate.
    ApplyTempo(c);
    ApplyGain(c);
  }
  fileName_ = fileName;
}

void WaveBuffer::LoadStream(std::shared_ptr<WaveStream> stream, const std::string& fileName) {
  LoadDecoded(stream->Pcm(), fileName);
  // Set after LoadDecoded, whose Unload would otherwise clear it again.
  stream_ = std::move(stream);
}

void WaveBuffer::Unload() {
  Stop();
  pcm_.reset();
  stream_.reset();
  fileName_.clear();
  nextBuffer_ = 0;
}

void WaveBuffer::Play(int32_t volume, int32_t tempo, int32_t balance, bool loop) {
  if (!pcm_) return;
  int k = nextBuffer_;
  Copy& c = copies_[static_cast<size_t>(k)];
  // The old fade is cleared before SetVolume, whose Update would otherwise carry it on.
  c.fadingIn = c.fadingOut = false;
  c.fadeLevel = 100;
  SetVolume(k, volume);
  SetTempo(k, tempo);
  SetPan(k, balance);
  c.position = 0;
  c.loop = loop;
  c.playing = true;
  c.gain.Jump();  // a restarted copy starts at its level, not gliding from the old one
  // Copies are used in rotation, so a fifth Play restarts copy 0 even if it still sounds.
  nextBuffer_ = (k + 1) % kCopies;
}

void WaveBuffer::Stop() {
  for (Copy& c : copies_) c.playing = false;
}

void WaveBuffer::FadeIn(int32_t ms) {
  // A repeated call during a fade in leaves it running instead of starting again from silence;
  // copy 0 stands for all.
  if (copies_[0].fadingIn) return;
  uint32_t now = clock_.NowMs();
  for (Copy& c : copies_) {
    c.fadingIn = ms > 0;
    c.fadingOut = false;
    c.fadeTime = ms;
    c.fadeLevel = ms > 0 ? 0 : 100;
    c.fadeStart = now;
  }
  Update();
}

void WaveBuffer::FadeOut(int32_t ms) {
  if (copies_[0].fadingOut) return;
  uint32_t now = clock_.NowMs();
  for (Copy& c : copies_) {
    c.fadingOut = ms > 0;
    c.fadingIn = false;
    c.fadeTime = ms;
    // Only the level falls: reaching 0 does not stop a copy.
    c.fadeLevel = ms > 0 ? 100 : 0;
    c.fadeStart = now;
  }
  Update();
}

void WaveBuffer::SetPan(int copy, int32_t value) {
  value = std::clamp(value, 0, 100);
  for (int k = 0; k < kCopies; ++k) {
    if (copy >= 0 && k != copy) continue;
    copies_[static_cast<size_t>(k)].pan = value;
    ApplyGain(copies_[static_cast<size_t>(k)]);
  }
}

void WaveBuffer::SetVolume(int copy, int32_t value) {
  value = std::clamp(value, 0, 100);
  for (int k = 0; k < kCopies; ++k)
    if (copy < 0 || k == copy) copies_[static_cast<size_t>(k)].volume = value;
  // The gain follows from volume and fade level together, so Update works it out.
  Update();
}

void WaveBuffer::SetTempo(int copy, int32_t value) {
  value = std::clamp(value, 1, 10000);
  for (int k = 0; k < kCopies; ++k) {
    if (copy >= 0 && k != copy) continue;
    copies_[static_cast<size_t>(k)].tempo = value;
    ApplyTempo(copies_[static_cast<size_t>(k)]);
  }
}

int32_t WaveBuffer::FrequencyHz(int copy) const {
  if (!pcm_) return 0;
  // Tempo is a percentage: 150 at 22050 Hz gives 33075. The product needs 64 bits, as 10000 times
  // a rate of 220500 exceeds int32_t.
  int64_t f = static_cast<int64_t>(copies_[Index(copy)].tempo) * pcm_->rate / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(f, 100, 100000));
}

void WaveBuffer::ApplyTempo(Copy& c) {
  if (!pcm_) return;
  int64_t f = static_cast<int64_t>(c.tempo) * pcm_->rate / 100;
  c.step = ResampleStep(static_cast<double>(std::clamp<int64_t>(f, 100, 100000)));
}

void WaveBuffer::ApplyGain(Copy& c) {
  float l, r;
  // Pan 0 to 100 maps to -3000 to 3000 centibels, with 50 at 0.
  PanGains(c.pan * 60 - 3000, l, r);
  float g = GainFromCentibels(c.volumeCb);
  c.gain.Set(g * l, g * r);
}

bool WaveBuffer::IsPlaying() const {
  return std::any_of(copies_.begin(), copies_.end(), [](const Copy& c) { return c.playing; });
}

void WaveBuffer::Update() {
  if (!pcm_) return;
  uint32_t now = clock_.NowMs();
  for (Copy& c : copies_) {
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
    int64_t elapsed = static_cast<int64_t>(now - c.fadeStart);
    // A fade without a length has nowhere to go: it is over at once.
    int64_t progress = c.fadeTime > 0 ? elapsed * 100 / c.fadeTime : 100;
    if (c.fadingIn) {
      c.fadeLevel = static_cast<int32_t>(std::min<int64_t>(progress, 100));
      if (progress >= 100) c.fadingIn = false;
    } else if (c.fadingOut) {
      c.fadeLevel = static_cast<int32_t>(std::max<int64_t>(100 - progress, 0));
      if (100 - progress <= 0) c.fadingOut = false;
    }
    int32_t product = c.volume * c.fadeLevel;
    // Volume 80 at fade level 50 gives 4000, then 40 * 35 - 3500 = -2100. Full volume gives 0, and
    // a zero product drops to -10000 rather than -3500.
    int32_t cb = product == 0 ? -10000 : (product / 100) * 35 - 3500;
    if (cb != c.volumeCb) {
      c.volumeCb = cb;
      ApplyGain(c);
    }
  }
}

double WaveBuffer::PositionSeconds() const {
  if (!pcm_) return 0;
  // The first playing copy decides; the upper 32 bits of its position are whole frames.
  for (const Copy& c : copies_)
    if (c.playing) return static_cast<double>(c.position >> 32) / pcm_->rate;
  return 0;
}

void WaveBuffer::Mix(float* out, int frames) {
  if (!pcm_) return;
  if (stream_ && !stream_->Finished()) {
    // The frames this block reads, and the one after each for the interpolation.
    size_t reach = 0;
    for (const Copy& c : copies_)
      if (c.playing)
        reach =
            std::max<size_t>(reach, static_cast<size_t>((c.position + c.step * uint64_t(frames)) >> 32) + 2);
    // Capped at the file's length, since a copy near the end would ask for frames that do not
    // exist.
    stream_->WaitFor(std::min(reach, pcm_->Frames()));
  }
  PcmView view{pcm_->samples.data(), pcm_->channels, pcm_->Frames()};
  for (Copy& c : copies_)
    if (c.playing && !MixPcm(view, c.loop, c.position, c.step, c.gain, out, frames)) c.playing = false;
}

WavePlayer::WavePlayer(const AudioClock& clock)
    : clock_(clock), music_(std::make_unique<WaveBuffer>(clock)) {}

void WavePlayer::SetChannelCount(int count) {
  // Channels are dropped from the end, which invalidates references Channel gave to them; the
  // remaining ones play on.
  count = std::max(count, 0);
  while (static_cast<int>(channels_.size()) > count) channels_.pop_back();
  while (static_cast<int>(channels_.size()) < count)
    channels_.push_back(std::make_unique<WaveBuffer>(clock_));
}

void WavePlayer::OnMillisecond() {
  // The fades follow the same curve as a 50 ms timer would, in finer steps.
  music_->Update();
  for (auto& c : channels_) c->Update();
}

void WavePlayer::Mix(float* out, int frames) {
  music_->Mix(out, frames);
  for (auto& c : channels_) c->Mix(out, frames);
}

}  // namespace veskan

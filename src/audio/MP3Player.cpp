/*
 * Streams one decoder through a resampler into the mix and rewinds it at the end. Volume and fade
 * level multiply into one centibel value, which Update recomputes every millisecond and hands to
 * the gain ramp when it changes; balance joins in ApplyGain. Tempo alters just the resampling
 * step. These settings live outside the decoder, so they can be set before a song starts and
 * outlast it.
 */
#include "audio/MP3Player.h"

#include <algorithm>
#include <cmath>

#include "audio/Mp3Stream.h"

namespace veskan {

MP3Player::MP3Player(const AudioClock& clock) : clock_(clock) {}

MP3Player::~MP3Player() = default;

void MP3Player::Play(const std::string& fileName) {
  Stop();
  std::unique_ptr<platform::Mp3Decoder> decoder;
  try {
    decoder = Mp3Stream::Open(fileName);
  } catch (const std::exception&) {
    throw MovieError("DirectShow Error\r(VFW_E_UNSUPPORTED_STREAM)");
  }
  PlayDecoder(std::move(decoder));
}

void MP3Player::PlayDecoder(std::unique_ptr<platform::Mp3Decoder> decoder) {
  Stop();
  decoder_ = std::move(decoder);
  if (!decoder_) return;
  resampler_.Reset();
  decodedSinceRewind_ = 0;
  ApplyRate();
  ApplyGain();
  gain_.Jump();
  playing_ = true;
}

void MP3Player::Stop() {
  decoder_.reset();
  resampler_.Reset();
  playing_ = false;
  looped_ = false;
}

void MP3Player::FadeIn(int32_t ms) {
  // A repeated call during a running fade-in is ignored, so it cannot restart it.
  if (fadingIn_) return;
  fadingIn_ = true;
  fadingOut_ = false;
  fadeTime_ = ms;
  fadeLevel_ = 0;
  fadeStart_ = clock_.NowMs();
  if (ms <= 0) {
    fadingIn_ = false;
    fadeLevel_ = 100;
  }
  Update();
}

void MP3Player::FadeOut(int32_t ms) {
  if (fadingOut_) return;
  fadingIn_ = false;
  fadingOut_ = true;
  fadeTime_ = ms;
  fadeLevel_ = 100;
  fadeStart_ = clock_.NowMs();
  if (ms <= 0) {
    fadingOut_ = false;
    fadeLevel_ = 0;
  }
  Update();
}

void MP3Player::SetBalance(int32_t percent) {
  balance_ = std::clamp(percent, 0, 100);
  ApplyGain();
}

void MP3Player::SetVolume(int32_t percent) {
  volume_ = std::clamp(percent, 0, 100);
  Update();
}

void MP3Player::SetTempo(int32_t percent) {
  tempoPercent_ = std::clamp(percent, 1, 10000);
  ApplyRate();
}

void MP3Player::Update() {
  if (fadingIn_ || fadingOut_) {
    int64_t elapsed = static_cast<int64_t>(clock_.NowMs() - fadeStart_);
    int64_t quotient = fadeTime_ > 0 ? std::llround(static_cast<double>(elapsed) * 100.0 / fadeTime_) : 100;
    if (fadingIn_) {
      fadeLevel_ = static_cast<int32_t>(std::min<int64_t>(quotient, 100));
      if (quotient >= 100) fadingIn_ = false;
    } else {
      fadeLevel_ = static_cast<int32_t>(std::max<int64_t>(100 - quotient, 0));
      if (100 - quotient <= 0) fadingOut_ = false;
    }
  }
  int32_t product = volume_ * fadeLevel_;
  // Full volume at fade level 50 gives 5000, so 50 * 35 - 3500 = -1750, or -17.5 dB. Products 1 to
  // 99 give -3500, and just 0 is silence.
  int32_t cb = product == 0 ? -10000 : (product / 100) * 35 - 3500;
  if (cb != volumeCb_) {
    volumeCb_ = cb;
    ApplyGain();
  }
}

void MP3Player::ApplyGain() {
  float l, r;
  PanGains(BalanceCentibels(), l, r);
  float g = GainFromCentibels(volumeCb_);
  gain_.Set(g * l, g * r);
}

void MP3Player::ApplyRate() {
  // tempoPercent_ starts at 0, which counts as 1 percent here.
  if (decoder_) step_ = ResampleStep(decoder_->Rate(), std::max(1, tempoPercent_) / 100.0);
}

double MP3Player::Position() const {
  if (!decoder_) return 0;
  uint64_t ahead = resampler_.FramesAhead();
  // The count restarts at a rewind, so it can be smaller than what the resampler still holds; the
  // check gives 0 where the unsigned subtraction would wrap.
  uint64_t played = decodedSinceRewind_ > ahead ? decodedSinceRewind_ - ahead : 0;
  return static_cast<double>(played) / decoder_->Rate();
}

int MP3Player::Pull(float* out, int frames) {
  int got = decoder_->Read(out, frames);
  if (got == 0) {
    // The end of the stream: back to the start, seamlessly.
    decoder_->Rewind();
    looped_ = true;
    decodedSinceRewind_ = 0;
    got = decoder_->Read(out, frames);
  }
  decodedSinceRewind_ += static_cast<uint64_t>(std::max(got, 0));
  return got;
}

void MP3Player::Mix(float* out, int frames) {
  // playing_ stays true after a dead decoder is dropped below, so both are tested.
  if (!playing_ || !decoder_) return;
  if (!resampler_.Mix([this](float* o, int n) { return Pull(o, n); }, step_, gain_, out, frames)) {
    // Nothing decodes even from the start: the file is silent from here on.
    decoder_.reset();
  }
}

}  // namespace veskan

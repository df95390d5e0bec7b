// The whole mix as the game makes it: eight sound effects and MIDI music on the small General
// MIDI soundfont. One iteration renders one second of audio; its time over one second is the
// share of a core that audio costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "audio/MidiPlayer.h"
#include "audio/Mixer.h"
#include "audio/SmfWriter.h"
#include "audio/WavePlayer.h"
#include "platform/Synth.h"

namespace {

using namespace veskan;

// Times the mixer with its sources attached, once with music and waves and once with waves alone.
// The song is built in memory as a MIDI file, parsed back and played through an adapter that adds
// the synthesizer's output to the mix. Both players run on the mixer's clock and are handed to it
// by address, so the mixer is made first and the sources are set up before the timed loop.
class SynthOut final : public MidiOutput {
 public:
  explicit SynthOut(platform::Synth& s) : synth_(s) {}
  void ShortMessage(uint32_t m) override { synth_.ShortMessage(m); }
  void SysEx(const std::vector<uint8_t>& m) override { synth_.SysEx(m.data(), m.size()); }
  void Render(float* out, int frames) override {
    synth_.Render(scratch_, frames);
    // Added rather than assigned, so that sound already in out is kept.
    for (int i = 0; i < 2 * frames; ++i) out[i] += scratch_[i];
  }

 private:
  platform::Synth& synth_;
  // Two floats a frame, so Render must not be asked for more than kMixBlock frames at once.
  float scratch_[kMixBlock * 2];
};

std::vector<uint8_t> BusySong() {
  SmfWriter w(480);
  int t = w.AddTrack();
  w.Tempo(t, 0, 400'000);
  w.Program(t, 0, 0, 48);
  w.Program(t, 0, 1, 0);
  w.Program(t, 0, 2, 33);
  for (int bar = 0; bar < 64; ++bar) {
    // At 480 ticks a quarter note a bar is 1920 ticks: bar 5 starts at 9600 with root 50.
    int t0 = bar * 1920, root = 48 + (bar % 4) * 2;
    // Every note is shorter than its step, here 1900 of 1920 ticks, so a key is released before it
    // is struck again.
    for (int k : {0, 4, 7}) w.Note(t, t0, 1900, 0, root + k + 12, 70);
    for (int e = 0; e < 8; ++e) {
      // (e * 5) % 12 gives 0, 5, 10, 3, 8, 1, 6, 11, so no key of this part repeats within a bar.
      w.Note(t, t0 + e * 240, 220, 1, root + 24 + (e * 5) % 12, 90);
      w.Note(t, t0 + e * 240, 60, 9, 42, 60);
      if (e % 4 == 0) w.Note(t, t0 + e * 240, 60, 9, 36, 100);
      if (e % 4 == 2) w.Note(t, t0 + e * 240, 60, 9, 38, 90);
    }
    for (int b = 0; b < 4; ++b) w.Note(t, t0 + b * 480, 440, 2, root - 12, 100);
  }
  return w.Bytes();
}

void BM_MixEightWavesAndMidi(benchmark::State& state) {
  auto font = platform::Synth::FindSoundFont();
  if (!font) {
    state.SkipWithError("no soundfont installed");
    return;
  }
  auto synth = platform::Synth::Create(kMixRate, font);
  SynthOut out(*synth);
  Mixer mixer;
  MidiPlayer midi(mixer.Clock(), &out);
  WavePlayer waves(mixer.Clock());
  mixer.AddSource(&midi);
  mixer.AddSource(&waves);
  std::vector<uint8_t> song = BusySong();
  midi.LoadSong(ReadSmf(song.data(), song.size()), "busy");
  midi.Play();
  waves.SetChannelCount(16);
  for (int i = 0; i < 8; ++i) {
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = i % 2 ? 22050 : 44100;
    pcm->channels = 1 + i % 2;
    // One second of sound either way: 44100 * 1 samples for even i, 22050 * 2 for odd i.
    for (int k = 0; k < pcm->rate * pcm->channels; ++k)
      pcm->samples.push_back(0.2f * static_cast<float>(std::sin(k * (0.01 + 0.003 * i))));
    waves.Channel(i).LoadDecoded(pcm, std::string(1, static_cast<char>('a' + i)));
    waves.Channel(i).Play(80, 90 + 5 * i, 10 * i, true);
  }
  std::vector<float> buffer(2 * 512);
  for (auto _ : state) {
    // Only whole blocks of 512 frames are rendered, so a pass may run up to 511 frames past the
    // second.
    for (int done = 0; done < kMixRate; done += 512) mixer.Render(buffer.data(), 512);
    benchmark::DoNotOptimize(buffer.data());
  }
  // A pass that takes 20 ms reads as 50 here.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixEightWavesAndMidi)->Unit(benchmark::kMillisecond);

// Needs no soundfont, so it still runs where the benchmark above is skipped.
void BM_MixEightWavesOnly(benchmark::State& state) {
  Mixer mixer;
  WavePlayer waves(mixer.Clock());
  mixer.AddSource(&waves);
  waves.SetChannelCount(16);
  for (int i = 0; i < 8; ++i) {
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = 22050;
    pcm->channels = 1;
    pcm->samples.assign(22050, 0.1f);
    waves.Channel(i).LoadDecoded(pcm, std::string(1, static_cast<char>('a' + i)));
    waves.Channel(i).Play(80, 100, 50, true);
  }
  std::vector<float> buffer(2 * 512);
  for (auto _ : state) {
    for (int done = 0; done < kMixRate; done += 512) mixer.Render(buffer.data(), 512);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixEightWavesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

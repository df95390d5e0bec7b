// Standard MIDI File reader and sequencer: any bytes give an error or a song that plays
// without a fault or a hang.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "audio/MidiPlayer.h"
#include "audio/SmfWriter.h"

namespace {

// Discards what the player sends, so a song runs through the sequencer without a MIDI device.
class NullOutput final : public veskan::MidiOutput {
 public:
  void ShortMessage(uint32_t) override {}
  void SysEx(const std::vector<uint8_t>&) override {}
};

std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace

std::vector<std::string> VeskanFuzzSeeds() {
  using veskan::SmfWriter;
  std::vector<std::string> seeds;
  {
    // Eight notes start 240 ticks apart, at 0 to 1680, each on its own channel. Controller 111 at
    // tick 960 falls in the middle of them.
    SmfWriter w(480);
    int t = w.AddTrack();
    w.Tempo(t, 0, 400'000);
    w.Program(t, 0, 0, 5);
    for (int i = 0; i < 8; ++i) w.Note(t, i * 240, 200, i % 16, 60 + i, 100);
    w.Controller(t, 960, 0, 111, 0);
    w.SysEx(t, 100, {0x41, 0x10, 0x42, 0xF7});
    seeds.push_back(AsString(w.Bytes()));
  }
  {
    SmfWriter w(96);
    int a = w.AddTrack(), b = w.AddTrack();
    w.Raw(a, 0, {0x90, 60, 100});
    // There is no status byte here: the reader has to carry on the 0x90 before it (running
    // status), and velocity 0 means note off.
    w.Raw(a, 10, {62, 0});
    w.Meta(a, 20, 0x01, {'x'});
    // Again data without a status byte, but now after a meta event, which cancels running status
    // in the MIDI file standard.
    w.Raw(a, 30, {64, 90});
    w.Tempo(b, 50, 1);
    w.Raw(b, 60, {0xE0, 0, 64});
    w.Raw(b, 70, {0xD0, 30});
    w.Raw(b, 80, {0xF7, 0x02, 0x01, 0x02});
    seeds.push_back(AsString(w.Bytes()));
  }
  {
    // One tick per quarter note, everything at tick 0, and a note that is never released.
    SmfWriter w(1);
    int t = w.AddTrack();
    w.Controller(t, 0, 0, 111, 0);
    w.Controller(t, 0, 0, 7, 127);
    w.NoteOn(t, 0, 9, 36, 127);
    seeds.push_back(AsString(w.Bytes()));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veskan::SmfSong song;
  try {
    song = veskan::ReadSmf(data, size);
  } catch (const veskan::InvalidMidiFile&) {
    return 0;
  }
  veskan::AudioClock clock;
  // Declared before the player, which is given its address, so it is destroyed after the player.
  NullOutput out;
  veskan::MidiPlayer player(clock, &out);
  player.LoadSong(std::move(song), "fuzz");
  player.Play();
  player.SetTempo(static_cast<int32_t>(size % 3 == 0 ? 10000 : 100));
  // The fixed 2000 steps bound the run however long the song is. The fade starts at step 500 with
  // a length of 0 to 699, so a size of 700 tests a fade of zero.
  for (int ms = 0; ms < 2000; ++ms) {
    clock.Advance();
    player.OnMillisecond();
    if (ms == 500) player.FadeOut(static_cast<int32_t>(size % 700));
  }
  return 0;
}

// veskan-tool gen-sounds OUTDIR: the demo game's own music and sound effects, made by code so
// that nothing recorded or borrowed ships with it. The output is the same on every run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "audio/AudioSystem.h"
#include "audio/SmfWriter.h"
#include "audio/WaveWriter.h"
#include "base/Errors.h"
#include "platform/MovieDecoder.h"
#include "platform/Mp3Decoder.h"

namespace veskan::tool {
namespace {

// Composes music from compact song plans and synthesizes sound effects, then writes them out in
// several audio formats; a second command plays a music file through the headless mixer into a
// wave file. A SongPlan takes one of two paths: MakeSong turns it into MIDI events, RenderSong
// into stereo samples. Both go through Pitch and read rests and holds alike, so a change to the
// plan's notation has to be made in both. Effects are mono float samples from Tone and Noise,
// joined by Concat and encoded on writing.
constexpr int kDivision = 480;
// Four quarter notes of 480 ticks give 1920 ticks to a bar, and an eighth is 240. All timing below
// assumes 4/4.
constexpr int kBar = kDivision * 4;
constexpr int kEighth = kDivision / 2;
// Rest and hold share the number space of melody degrees, so a melody cannot use degrees 0 and -1
// as notes; its lowest usual note is degree 1, the tonic.
constexpr int kRest = 0;
constexpr int kHold = -1;

// Plans are filled by position, so reordering the fields breaks every initializer below. The
// melody needs at least one bar, because the bar number is taken modulo its size. The programs,
// loopBar and busyDrums matter to MakeSong only.
struct SongPlan {
  const char* name;
  int bpm;
  int key;  // MIDI note of the tonic, melody octave
  bool minor;
  int melodyProgram, padProgram, bassProgram;
  std::vector<int> chords;               // scale degree of each bar's chord
  std::vector<std::vector<int>> melody;  // eight eighth notes per bar: degree, kRest or kHold
  int loopBar;                           // the loop marker sits at the start of this bar
  bool busyDrums;
};

// Turns a 1-based scale degree into a MIDI note. Degrees past 7 climb into the next octave: in
// major with key 72, degree 10 gives d = 9, octave 1, step 2, and so 72 + 12 + 4 = 88.
int Pitch(const SongPlan& s, int degree) {
  static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
  int d = degree - 1;
  // Division rounds toward zero in C++, so negative degrees need their own formula to round down.
  // Degree 0 has d = -1, which gives octave -1 and step 6, the seventh just below the tonic; step
  // thus stays within 0 to 6 and indexes the tables.
  int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
  int step = d - octave * 7;
  return s.key + 12 * octave + (s.minor ? minor : major)[step];
}

// Builds a type of score with one conductor track for tempo, name and markers, and four tracks for
// melody, pad, bass and drums. Each bar of the chord list adds its events at bar * kBar, so the
// number of chords sets the song's length.
std::vector<uint8_t> MakeSong(const SongPlan& s) {
  SmfWriter w(kDivision);
  int conductor = w.AddTrack();
  int tracks[4] = {w.AddTrack(), w.AddTrack(), w.AddTrack(), w.AddTrack()};
  // MIDI tempo is microseconds per quarter note: 96 beats a minute become 625000.
  w.Tempo(conductor, 0, 60'000'000 / s.bpm);
  w.Meta(conductor, 0, 0x03, std::vector<uint8_t>(s.name, s.name + std::char_traits<char>::length(s.name)));
  // Channels count from 0 here, so 9 is the channel General MIDI keeps for percussion, where the
  // note number picks a drum instead of a pitch.
  const int melody = 0, pad = 1, bass = 2, drums = 9;
  w.Program(tracks[0], 0, melody, s.melodyProgram);
  w.Program(tracks[1], 0, pad, s.padProgram);
  w.Program(tracks[2], 0, bass, s.bassProgram);
  // Controller 7 is the channel volume and controller 10 the pan, with 64 as the centre: the pad
  // at 40 sits left of it, the melody at 72 slightly right.
  w.Controller(tracks[0], 0, melody, 7, 110);
  w.Controller(tracks[1], 0, pad, 7, 70);
  w.Controller(tracks[2], 0, bass, 7, 100);
  w.Controller(tracks[3], 0, drums, 7, 90);
  w.Controller(tracks[1], 0, pad, 10, 40);
  w.Controller(tracks[0], 0, melody, 10, 72);
  // Controller 111 marks the loop start. With loopBar 1 it falls on tick 1920, so the first bar is
  // an intro heard once; with 0 no marker is written.
  if (s.loopBar > 0) w.Controller(conductor, s.loopBar * kBar, 0, 111, 0);
  int bars = static_cast<int>(s.chords.size());
  for (int bar = 0; bar < bars; ++bar) {
    int t0 = bar * kBar;
    int root = s.chords[static_cast<size_t>(bar)];
    // Stacks every other scale degree on the root to form a triad, an octave under the melody.
    // Root 1 in key 72 major gives 60, 64 and 67. Ending 10 ticks early releases a note before the
    // next bar can strike the same pitch again.
    for (int k = 0; k < 3; ++k) w.Note(tracks[1], t0, kBar - 10, pad, Pitch(s, root + 2 * k) - 12, 58);
    int bassNote = Pitch(s, root) - 24;
    for (int beat = 0; beat < 4; ++beat) {
      // The third beat moves to the chord's fifth, four degrees above the root; the other beats
      // stay on the root. For root 1 in key 72 major the bar runs 48, 48, 55, 48.
      int note = beat == 2 ? Pitch(s, root + 4) - 24 : bassNote;
      w.Note(tracks[2], t0 + beat * kDivision, kDivision - 40, bass, note, beat == 0 ? 100 : 84);
    }
    for (int e = 0; e < 8; ++e) {
      int t = t0 + e * kEighth;
      w.Note(tracks[3], t, 60, drums, 42, e % 2 ? 50 : 70);  // closed hi-hat
      // Eighths 0 and 4 are beats one and three. Busy drums add two more kicks, and the one on
      // eighth 6 sounds together with the snare.
      bool kick = e == 0 || e == 4 || (s.busyDrums && (e == 3 || e == 6));
      if (kick) w.Note(tracks[3], t, 60, drums, 36, 100);
      if (e == 2 || e == 6) w.Note(tracks[3], t, 60, drums, 38, 90);
    }
    if (bar == 0) w.Note(tracks[3], t0, 120, drums, 49, 90);  // crash on the downbeat
    const auto& line = s.melody[static_cast<size_t>(bar) % s.melody.size()];
    for (size_t e = 0; e < line.size(); ++e) {
      int degree = line[e];
      // Holds are counted by the note they extend, so one met here has already been handled. A
      // hold that opens a bar or follows a rest is silent, since notes do not carry over a bar
      // line.
      if (degree == kRest || degree == kHold) continue;
      // A degree followed by one hold lasts two eighths, 480 ticks, and is written as 450 to leave
      // a small gap before the next note.
      size_t length = 1;
      while (e + length < line.size() && line[e + length] == kHold) ++length;
      int t = t0 + static_cast<int>(e) * kEighth;
      w.Note(tracks[0], t, static_cast<int>(length) * kEighth - 30, melody, Pitch(s, degree), 96);
    }
  }
  // The song ends exactly one bar-length after its last bar starts, so the loop is seamless.
  w.Meta(conductor, bars * kBar, 0x06, {'e', 'n', 'd'});
  return w.Bytes();
}

// Chords and melodies are scale degrees relative to each song's key, so changing the key
// transposes the whole song. A melody line should have eight entries: each one takes an eighth,
// and a ninth would spill into the next bar.
std::vector<SongPlan> Songs() {
  const int H = kHold, R = kRest;
  return {
      {"Title",
       96,
       72,
       false,
       48,
       89,
       33,
       {1, 6, 4, 5, 1, 6, 2, 5},
       {{5, H, 3, H, 1, H, 3, 5},
        {6, H, H, 5, 3, H, 1, H},
        {4, H, 6, H, 8, H, 6, 4},
        {5, H, H, H, 7, H, 5, H},
        {8, H, 7, H, 5, H, 3, 5},
        {6, H, 8, H, 10, H, 8, 6},
        {9, H, 8, H, 6, H, 4, H},
        {5, H, H, H, R, R, 7, H}},
       1,
       false},
      {"Town",
       112,
       67,
       false,
       73,
       24,
       32,
       {1, 4, 5, 1, 6, 4, 5, 1},
       {{1, 3, 5, 3, 6, H, 5, R},
        {4, 6, 8, 6, 5, H, 4, R},
        {5, 7, 9, 7, 8, H, 7, 5},
        {8, H, 5, H, 3, H, R, R}},
       0,
       false},
      {"Field",
       126,
       69,
       false,
       56,
       48,
       33,
       {1, 5, 6, 4, 1, 5, 4, 5},
       {{1, H, 5, H, 8, H, 7, 5},
        {7, H, 5, H, 2, H, 5, H},
        {6, H, 8, H, 10, H, 9, 8},
        {6, H, 4, H, 1, 2, 4, H},
        {5, H, 8, H, 10, H, 12, H},
        {9, H, 7, H, 5, H, 7, H},
        {8, H, 6, H, 4, H, 6, 8},
        {7, H, H, H, 5, H, R, R}},
       0,
       false},
      {"Battle",
       160,
       69,
       true,
       30,
       50,
       38,
       {1, 1, 6, 7, 1, 4, 5, 5},
       {{1, 1, 3, 1, 5, 1, 6, 5},
        {8, H, 7, H, 5, H, 3, H},
        {6, 6, 8, 6, 10, H, 8, H},
        {7, 7, 9, 7, 11, H, 9, H},
        {8, 8, 10, 8, 12, H, 10, 8},
        {11, H, 10, H, 8, H, 6, H},
        {7, H, 5, H, 7, H, 9, H},
        {12, H, H, H, 7, H, 5, H}},
       0,
       true},
      {"Victory",
       140,
       72,
       false,
       56,
       61,
       33,
       {1, 4, 5, 1, 4, 1, 5, 1},
       {{5, 5, 5, H, 8, H, H, H},
        {6, H, 8, H, 10, H, 8, H},
        {9, H, 7, H, 5, H, 7, 9},
        {8, H, H, H, R, R, R, R}},
       1,
       false},
  };
}

// The same plans rendered straight to samples by a few sine voices, for the wave and MP3 music
// (so that those files need no soundfont to be made).
std::vector<float> RenderSong(const SongPlan& s, int rate) {
  // At 84 beats a minute a tick lasts about 1.49 ms, so four bars of 1920 ticks take about 11.43
  // seconds, or roughly 504000 frames at 44100 Hz. The buffer holds two floats per frame, left
  // then right.
  double secondsPerTick = 60.0 / s.bpm / kDivision;
  int bars = static_cast<int>(s.chords.size());
  size_t total = static_cast<size_t>(bars * kBar * secondsPerTick * rate);
  std::vector<float> out(total * 2, 0.0f);
  // Adds one note into the shared buffer, so notes sounding together mix by summing. Samples past
  // the end of the song are dropped, which keeps the length an exact number of bars.
  auto voice = [&](int key, int tick, int length, double level, double pan, int harmonics) {
    // Equal temperament around key 69 at 440 Hz: twelve keys lower, key 57, gives 220 Hz.
    double hz = 440.0 * std::pow(2.0, (key - 69) / 12.0);
    size_t start = static_cast<size_t>(tick * secondsPerTick * rate);
    size_t n = static_cast<size_t>(length * secondsPerTick * rate);
    for (size_t i = 0; i < n && start + i < total; ++i) {
      double t = static_cast<double>(i) / rate;
      // A 10 ms rise and a 10 ms fall hold both ends of the note at silence, which avoids clicks.
      // That is why the calls below can pass full lengths without the gaps MakeSong leaves.
      double env = std::min(1.0, t / 0.01) * std::exp(-3.0 * t) *
                   std::min(1.0, static_cast<double>(n - i) / (0.01 * rate));
      double v = 0;
      // Harmonic h is weakened by h squared, so the third has a ninth of the fundamental's
      // strength. More harmonics make a brighter voice.
      for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * M_PI * hz * h * t) / (h * h);
      v *= level * env;
      // The pan runs from 0, left, to 1, right; 0.35 sends 65 percent of the level to the left
      // side.
      out[2 * (start + i)] += static_cast<float>(v * (1.0 - pan));
      out[2 * (start + i) + 1] += static_cast<float>(v * pan);
    }
  };
  for (int bar = 0; bar < bars; ++bar) {
    int t0 = bar * kBar;
    int root = s.chords[static_cast<size_t>(bar)];
    // Nothing limits the sum, so the levels must leave room. With 0.06 for each pad note, 0.22 for
    // the bass and 0.2 for the melody, the panned total stays below 0.4 even if all harmonics peak
    // together.
    for (int k = 0; k < 3; ++k) voice(Pitch(s, root + 2 * k) - 12, t0, kBar, 0.06, 0.35, 1);
    for (int beat = 0; beat < 4; ++beat)
      voice(Pitch(s, beat == 2 ? root + 4 : root) - 24, t0 + beat * kDivision, kDivision, 0.22, 0.5, 3);
    const auto& line = s.melody[static_cast<size_t>(bar) % s.melody.size()];
    for (size_t e = 0; e < line.size(); ++e) {
      if (line[e] == kRest || line[e] == kHold) continue;
      size_t length = 1;
      while (e + length < line.size() && line[e + length] == kHold) ++length;
      voice(Pitch(s, line[e]), t0 + static_cast<int>(e) * kEighth, static_cast<int>(length) * kEighth, 0.2,
            0.6, 4);
    }
  }
  return out;
}

// --- sound effects: plain synthesis at 22.05 kHz, the rate games most often ship -----------

constexpr int kRate = 22050;

// Makes a tone gliding linearly from startHz to endHz; square blends from pure sine at 0 to pure
// square at 1. The decay acts over the tone's whole length, not per second, so the same value
// fades a longer tone more slowly.
std::vector<float> Tone(double seconds, double startHz, double endHz, double square, double decay) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / static_cast<double>(n);
    double hz = startHz + (endHz - startHz) * t;
    // Adding up the phase sample by sample keeps the wave continuous while the frequency changes.
    phase += 2 * M_PI * hz / kRate;
    double s = std::sin(phase);
    double sq = s >= 0 ? 1.0 : -1.0;
    double v = (1 - square) * s + square * sq;
    double attack = std::min(1.0, static_cast<double>(i) / (0.004 * kRate));
    // The rise takes 4 ms, about 88 samples, and the cubic term brings the end close to zero, so
    // joined tones do not click. The factor 0.6 bounds the result.
    out[i] = static_cast<float>(0.6 * v * attack * std::exp(-decay * t) * (1.0 - t * t * t));
  }
  return out;
}

// Plays b after a, without mixing them, so the lengths add up.
std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<float> Noise(double seconds, double decay) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(n);
  // The fixed seed makes the noise identical on each run. The multiplication below relies on
  // unsigned 32-bit wrap-around.
  uint32_t state = 12345;
  double low = 0;
  for (size_t i = 0; i < n; ++i) {
    state = state * 134775813u + 1u;
    // The upper 24 bits divided by 2 to the power 23 give 0 up to just under 2, shifted to the
    // range from -1 to just under 1.
    double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    // A one-pole low-pass: each sample moves a quarter of the way toward the new noise value,
    // which dulls the hiss into a thud.
    low += 0.25 * (white - low);
    double t = static_cast<double>(i) / static_cast<double>(n);
    out[i] = static_cast<float>(0.9 * low * std::exp(-decay * t) * (1.0 - t));
  }
  return out;
}

// Expects samples within -1 to 1, since nothing is clamped; a Tone peak of 0.6 becomes 19660.
std::vector<int16_t> ToInt16(const std::vector<float>& v) {
  std::vector<int16_t> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<int16_t>(std::lround(v[i] * 32767.0));
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers opening and
  // writing.
  if (!out) throw GameError(path.string() + ": cannot be written");
}

int RunGenSounds(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  RejectUnknownOptions(args);
  const int H = kHold, R = kRest;
  if (args.size() != 1) throw UsageError("usage: veskan-tool gen-sounds OUTDIR");
  std::filesystem::path dir = args[0];
  std::filesystem::create_directories(dir);
  for (const SongPlan& song : Songs()) WriteFile(dir / (std::string(song.name) + ".mid"), MakeSong(song));

  WriteFile(dir / "Cursor.wav", PcmWave(Tone(0.05, 1400, 1400, 0.3, 3.0), 1, kRate, 16));
  WriteFile(dir / "Decision.wav",
            PcmWave(Concat(Tone(0.06, 880, 880, 0.2, 1.0), Tone(0.1, 1320, 1320, 0.2, 3.0)), 1, kRate, 16));
  WriteFile(dir / "Cancel.wav", PcmWave(Tone(0.14, 700, 420, 0.2, 2.0), 1, kRate, 16));
  WriteFile(dir / "Buzzer.wav", PcmWave(Tone(0.25, 110, 100, 0.9, 1.0), 1, kRate, 16));
  WriteFile(dir / "Hit.wav", PcmWave(Concat(Noise(0.18, 4.0), Tone(0.05, 90, 60, 0.0, 4.0)), 1, kRate, 16));
  // The compressed and wide formats real games ship, so the demo plays each of them.
  std::vector<float> chime = Concat(Tone(0.15, 1046.5, 1046.5, 0.0, 2.0), Tone(0.35, 1568, 1568, 0.0, 4.0));
  WriteFile(dir / "Item.wav", MsAdpcmWave(ToInt16(chime), 1, kRate, 256));
  WriteFile(dir / "Heal.wav", ImaAdpcmWave(ToInt16(Tone(0.5, 520, 1040, 0.0, 2.0)), 1, kRate, 256));
  std::vector<float> stereoBell;
  // Makes interleaved stereo from a mono tone, with the right side at 60 percent of the left.
  for (float s : Tone(0.6, 784, 784, 0.0, 5.0)) stereoBell.insert(stereoBell.end(), {s, s * 0.6f});
  WriteFile(dir / "Bell.wav", PcmWave(stereoBell, 2, kRate, 24));

  // Music in the two other formats: a looping wave and an MP3, from plans of their own.
  SongPlan inn = {"Inn",
                  84,
                  65,
                  false,
                  0,
                  0,
                  0,
                  {1, 4, 1, 5},
                  {{3, H, 5, H, 8, H, 5, H},
                   {6, H, 4, H, 1, H, H, H},
                   {3, 5, 8, 10, 8, H, 5, H},
                   {7, H, 5, H, 2, H, H, H}},
                  0,
                  false};
  // The rate given to RenderSong must match the one in the wave header, or the music plays at the
  // wrong speed and pitch. The zeros for the programs in this plan are never read on this path.
  WriteFile(dir / "Inn.wav", PcmWave(RenderSong(inn, 44100), 2, 44100, 16));
  SongPlan dungeon = {"Dungeon",
                      100,
                      62,
                      true,
                      0,
                      0,
                      0,
                      {1, 6, 4, 5},
                      {{1, 3, 5, 3, 8, H, 7, H},
                       {6, H, 5, H, 3, H, R, R},
                       {4, 6, 8, 6, 9, H, 8, H},
                       {7, H, 5, H, 7, H, R, R}},
                      0,
                      false};
  // A runtime_error from the encoder costs only this file: it is reported, and the command goes on
  // to the film and still returns 0.
  try {
    WriteFile(dir / "Dungeon.mp3", platform::EncodeMp3(RenderSong(dungeon, 44100), 44100));
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "veskan-tool gen-sounds: Dungeon.mp3 skipped: %s\n", e.what());
  }
  // A two-second film with sound for the movie command.
  try {
    platform::WriteTestMovie((dir / "Opening.mpg").string(), 160, 120, 60, 30, true);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "veskan-tool gen-sounds: Opening.mpg skipped: %s\n", e.what());
  }
  return 0;
}

// Renders a music file through the headless mixer into a wave file, to listen to or measure.
int RunRenderMusic(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string seconds = TakeOption(args, "--seconds");
  std::string tempo = TakeOption(args, "--tempo");
  RejectUnknownOptions(args);
  if (args.size() != 2)
    throw UsageError("usage: veskan-tool render-music FILE OUT.wav [--seconds N] [--tempo P]");
  // An absent option arrives as empty text and takes the fallback. Otherwise the whole text must
  // be a positive number, so "30s" is refused.
  auto number = [](const std::string& option, const std::string& text, int fallback) {
    if (text.empty()) return fallback;
    size_t end = 0;
    int value = 0;
    try {
      value = std::stoi(text, &end);
    } catch (const std::exception&) {
      end = 0;
    }
    if (end != text.size() || value <= 0) throw UsageError("option " + option + ": \"" + text + "\" is not a positive number");
    return value;
  };
  // The mixer is driven by frame ticks at 60 to the second, so the default 30 seconds make 1800
  // calls to OnFrame.
  int frames = 60 * number("--seconds", seconds, 30);
  AudioOptions options;
  options.headless = true;
  options.outPath = args[1];
  AudioSystem audio(options);
  if (!audio.PlayMusicFile(args[0])) throw GameError(args[0] + ": cannot be played");
  audio.SetMusicVolume(100);
  audio.SetMusicBalance(50);
  audio.SetMusicTempo(number("--tempo", tempo, 100));
  audio.FadeInMusic(0);
  for (int f = 0; f < frames; ++f) audio.OnFrame(static_cast<uint32_t>(f));
  return 0;
}

constexpr const char* kRenderMusicHelp = R"(Plays a music file (MIDI, wave or MP3) through the player's own mixer and
synthesizer, without a sound device, into a wave file: to listen to a
game's music as the player will play it, or to measure it.

options:
  --seconds N      how long to play (default 30)
  --tempo P        the tempo in percent (default 100)

example:
  veskan-tool render-music Music/Town.mid town.wav --seconds 60
)";

const ToolCommand kRenderMusic{
    "render-music", "FILE OUT.wav [--seconds N] [--tempo P]   music through the mixer to a wave file", RunRenderMusic,
    kRenderMusicHelp};
constexpr const char* kGenSoundsHelp = R"(Composes the demo game's music (MIDI, wave and MP3), its sound effects and
a short movie into the Music, Sound and Movie folders of OUTDIR. Everything
is made by code, the same on every run; the build runs it.

example:
  veskan-tool gen-sounds build/demo
)";

const ToolCommand kGenSounds{"gen-sounds",
                             "OUTDIR   the demo's music (MIDI, wave, MP3), sound effects and a short movie",
                             RunGenSounds, kGenSoundsHelp};

}  // namespace
}  // namespace veskan::tool

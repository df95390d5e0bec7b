/*
 * Plays MIDI through FluidSynth: packed messages change the state of one synthesizer, and the next
 * Render turns that state into stereo samples. FindSoundFont picks a path from config.ini or the
 * system folders, in the form Create takes, and the constructor does the actual loading, with a
 * fallback of its own. FluidSynth's internal locking is switched off, so messages and rendering
 * must not overlap; the caller has to hold its lock around them.
 */
#include "platform/Synth.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "base/Log.h"
#include "platform/FluidSynthLibrary.h"
#include "platform/IniFile.h"
#include "platform/SettingTable.h"

namespace veskan::platform {
namespace {

// Discards the message. It is installed for the debug, info and warning levels; FluidSynth's error
// levels keep their own handler.
void QuietFluidLog(int, const char*, void*) {}

// The small General MIDI soundfont we install, then the system's default one.
constexpr const char* kSystemSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                             "/usr/share/sounds/sf2/default-GM.sf2"};

// Owns both FluidSynth handles. Failing to create either one throws, while a soundfont that cannot
// be loaded leaves a working but silent synthesizer.
class FluidSynth final : public Synth {
 public:
  FluidSynth(int sampleRate, const std::optional<std::string>& soundFont) {
    fl::Require();
    // FluidSynth's own chatter would land on stderr in the middle of the game's output.
    fl::fluid_set_log_function(FLUID_DBG, QuietFluidLog, nullptr);
    fl::fluid_set_log_function(FLUID_INFO, QuietFluidLog, nullptr);
    fl::fluid_set_log_function(FLUID_WARN, QuietFluidLog, nullptr);
    settings_ = fl::new_fluid_settings();
    if (!settings_) throw std::runtime_error("FluidSynth: cannot create settings");
    // The settings have to be filled in before new_fluid_synth, which takes the sample rate and
    // the threading choice from them at creation.
    fl::fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    // We take the device lock around every call, and render on one thread.
    fl::fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    fl::fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fl::fluid_settings_setint(settings_, "synth.polyphony", 128);
    fl::fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = fl::new_fluid_synth(settings_);
    if (!synth_) {
      // The destructor does not run for a constructor that throws, so the settings are released by
      // hand.
      fl::delete_fluid_settings(settings_);
      throw std::runtime_error("FluidSynth: cannot create the synthesizer");
    }
    if (!soundFont) {
      Log::WarnOnce("soundfont", "no General MIDI soundfont found; MIDI music stays silent");
    } else if (fl::fluid_synth_sfload(synth_, soundFont->c_str(), 1) == FLUID_FAILED) {
      // A broken soundfont named in config.ini falls back to the system's rather than silence.
      std::error_code ec;
      for (const char* path : kSystemSoundFonts) {
        // Skips the file that has just failed to load. The error-code form of is_regular_file
        // answers false for a missing or unreachable path instead of throwing.
        if (*soundFont == path || !std::filesystem::is_regular_file(path, ec)) continue;
        if (fl::fluid_synth_sfload(synth_, path, 1) == FLUID_FAILED) continue;
        Log::WarnOnce(
            "soundfont",
            *soundFont + ": soundfont cannot be read; using the system's default soundfont " + path);
        hasSoundFont_ = true;
        break;
      }
      if (!hasSoundFont_)
        Log::WarnOnce("soundfont", *soundFont + ": soundfont cannot be read; MIDI music stays silent");
    } else {
      hasSoundFont_ = true;
    }
  }

  ~FluidSynth() override {
    // The synthesizer goes first because it was built on the settings and may still use them while
    // it shuts down.
    fl::delete_fluid_synth(synth_);
    fl::delete_fluid_settings(settings_);
  }

  // Unpacks the bytes and picks the FluidSynth call by the status's upper half. For example
  // 0x00643C90 is status 0x90 on channel 0 with data 60 and 100: note 60 starts at velocity 100.
  // The 0x7F masks keep data bytes within 0 to 127.
  void ShortMessage(uint32_t message) override {
    int status = static_cast<int>(message & 0xF0);
    int channel = static_cast<int>(message & 0x0F);
    int d1 = static_cast<int>((message >> 8) & 0x7F);
    int d2 = static_cast<int>((message >> 16) & 0x7F);
    switch (status) {
      case 0x80:
        fl::fluid_synth_noteoff(synth_, channel, d1);
        break;
      case 0x90:
        // In MIDI a note-on with velocity 0 means note-off.
        if (d2 == 0)
          fl::fluid_synth_noteoff(synth_, channel, d1);
        else
          fl::fluid_synth_noteon(synth_, channel, d1, d2);
        break;
      case 0xA0:
        fl::fluid_synth_key_pressure(synth_, channel, d1, d2);
        break;
      case 0xB0:
        fl::fluid_synth_cc(synth_, channel, d1, d2);
        break;
      case 0xC0:
        fl::fluid_synth_program_change(synth_, channel, d1);
        break;
      case 0xD0:
        fl::fluid_synth_channel_pressure(synth_, channel, d1);
        break;
      case 0xE0:
        // The bend is a 14-bit number with its low seven bits first: data 0 and 64 give 64 << 7 =
        // 8192, the centre position.
        fl::fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7));
        break;
      // System messages (0xF0 and up) and values without a status bit are ignored.
      default:
        break;
    }
  }

  void SysEx(const uint8_t* data, size_t size) override {
    // FluidSynth takes the message without its F0 and F7 framing.
    if (size < 2 || data[0] != 0xF0) return;
    // The closing F7 is optional here. F0 7E 7F 09 01 F7 gives end 5 and the four bytes between; a
    // bare F0 F7 leaves an empty body, which is dropped below.
    size_t end = data[size - 1] == 0xF7 ? size - 1 : size;
    std::vector<char> body(data + 1, data + end);
    if (body.empty()) return;
    fl::fluid_synth_sysex(synth_, body.data(), static_cast<int>(body.size()), nullptr, nullptr, nullptr, 0);
  }

  void Render(float* interleaved, int frames) override {
    // Both channels share one buffer: left starts at offset 0, right at 1, each stepping by 2, so
    // frame i lands in elements 2i and 2i + 1. The buffer must hold twice `frames` floats.
    fl::fluid_synth_write_float(synth_, frames, interleaved, 0, 2, interleaved, 1, 2);
  }

  bool HasSoundFont() const override { return hasSoundFont_; }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  bool hasSoundFont_ = false;
};

}  // namespace

// Checks that a file exists, not that it is a usable soundfont; that shows when the synthesizer
// loads it.
std::optional<std::string> Synth::FindSoundFont() {
  std::error_code ec;
  // A config.ini that cannot be loaded costs a warning, and the search goes on with the system's
  // soundfonts.
  try {
    IniFile config = IniFile::Load(ConfigFilePath());
    if (std::string named = SettingTable::Value(config, "audio", "soundfont"); !named.empty()) {
      if (std::filesystem::is_regular_file(named, ec)) return named;
      const std::string at = ConfigFilePath() + ":" + std::to_string(config.Line("audio", "soundfont"));
      Log::WarnOnce("soundfont-config", at + ": [audio] soundfont: " + named +
                                            " not found; the system's default soundfont is used");
    }
  } catch (const std::exception& e) {
    Log::WarnOnce("soundfont-config", e.what());
  }
  for (const char* path : kSystemSoundFonts)
    if (std::filesystem::is_regular_file(path, ec)) return std::string(path);
  return std::nullopt;
}

std::unique_ptr<Synth> Synth::Create(int sampleRate, const std::optional<std::string>& soundFont) {
  return std::make_unique<FluidSynth>(sampleRate, soundFont);
}

}  // namespace veskan::platform

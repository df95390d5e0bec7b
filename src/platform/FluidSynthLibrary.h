#pragma once
// FluidSynth, opened when a synthesizer is first made instead of at start-up: it and the
// libraries it brings (sound servers, sample files, GLib) are half of what the program would
// otherwise link, and cost every launch, headless ones too, milliseconds in the dynamic linker.
// Code that calls FluidSynth includes this header and calls through `fl::` after `fl::Require()`.
#include <fluidsynth.h>

#include <string>

namespace veskan::platform::fl {

// Opens the library and takes its functions once; throws std::runtime_error with one line
// saying which file or function is missing when it cannot be used.
void Require();

#define VESKAN_FLUID_FUNCTIONS(X)                                                                            \
  X(fluid_set_log_function)                                                                                  \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint)           \
      X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_noteon)                   \
          X(fluid_synth_noteoff) X(fluid_synth_key_pressure) X(fluid_synth_cc) X(fluid_synth_program_change) \
              X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend) X(fluid_synth_sysex)                 \
                  X(fluid_synth_write_float)

#define VESKAN_FLUID_DECLARE(name) extern decltype(&::name) name;
VESKAN_FLUID_FUNCTIONS(VESKAN_FLUID_DECLARE)
#undef VESKAN_FLUID_DECLARE

}  // namespace veskan::platform::fl

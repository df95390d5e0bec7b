#include "platform/FluidSynthLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace veskan::platform::fl {

#define VESKAN_FLUID_DEFINE(name) decltype(&::name) name = nullptr;
VESKAN_FLUID_FUNCTIONS(VESKAN_FLUID_DEFINE)
#undef VESKAN_FLUID_DEFINE

namespace {

// Empty when the library can be used; otherwise why not. Nothing is changed then.
std::string Load() {
  // The file the program was built against, named at configure time.
  const char* file = VESKAN_FLUIDSYNTH_LIBRARY;
  // Local: nothing else in the program sees its symbols or those of the libraries it brings.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    return std::string("FluidSynth: ") + file + " could not be loaded (" +
           (reason ? reason : "unknown reason") + ")";
  }
  struct Found {
#define VESKAN_FLUID_FIELD(name) decltype(&::name) name = nullptr;
    VESKAN_FLUID_FUNCTIONS(VESKAN_FLUID_FIELD)
#undef VESKAN_FLUID_FIELD
  } found;
#define VESKAN_FLUID_TAKE(fn)                                            \
  found.fn = reinterpret_cast<decltype(&::fn)>(dlsym(handle, #fn));      \
  if (!found.fn) {                                                       \
    dlclose(handle);                                                     \
    return std::string("FluidSynth: ") + file + " has no function " #fn; \
  }
  VESKAN_FLUID_FUNCTIONS(VESKAN_FLUID_TAKE)
#undef VESKAN_FLUID_TAKE
#define VESKAN_FLUID_SET(fn) fn = found.fn;
  VESKAN_FLUID_FUNCTIONS(VESKAN_FLUID_SET)
#undef VESKAN_FLUID_SET
  return {};
}

}  // namespace

void Require() {
  // Once for the whole run, thread-safe: the library stays open until the program ends.
  static const std::string failure = Load();
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace veskan::platform::fl

/*
 * Opens the five FFmpeg libraries at run time and fills one function pointer per entry of the
 * VESKAN_FFMPEG_FUNCTIONS list. The pointers start out null, so callers go through Require first,
 * which runs Load once on the default files. Load works in two stages, collecting the functions
 * and then publishing them, so a failure half-way leaves the shared pointers as they were.
 */
#include "platform/FfmpegLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace veskan::platform::ff {

#define VESKAN_FFMPEG_DEFINE(lib, name) decltype(&::name) name = nullptr;
VESKAN_FFMPEG_FUNCTIONS(VESKAN_FFMPEG_DEFINE)
#undef VESKAN_FFMPEG_DEFINE

namespace {

// With major version 60, SoName("libavcodec", 60) gives "libavcodec.so.60".
std::string SoName(const char* stem, int major) { return std::string(stem) + ".so." + std::to_string(major); }

std::mutex& LoadMutex() {
  static std::mutex mutex;
  return mutex;
}

bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

LibraryFiles DefaultLibraryFiles() {
  return {SoName("libavutil", LIBAVUTIL_VERSION_MAJOR), SoName("libswresample", LIBSWRESAMPLE_VERSION_MAJOR),
          SoName("libswscale", LIBSWSCALE_VERSION_MAJOR), SoName("libavcodec", LIBAVCODEC_VERSION_MAJOR),
          SoName("libavformat", LIBAVFORMAT_VERSION_MAJOR)};
}

std::string Load(const LibraryFiles& files) {
  std::lock_guard lock(LoadMutex());
  // Zeroed so that fail can tell the libraries already opened from the rest and close just those.
  std::array<void*, 5> handles{};
  auto fail = [&](std::string why) {
    for (void* h : handles)
      if (h) dlclose(h);
    return "movies cannot play: " + why;
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Local: nothing else in the program sees FFmpeg's symbols or its libraries' symbols.
    handles[i] = dlopen(files[i].c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      const char* reason = dlerror();
      return fail(files[i] + " could not be loaded (" + (reason ? reason : "unknown reason") + ")");
    }
  }
  // A private copy of the pointers: the shared ones are assigned only after the whole list has
  // been found.
  struct Found {
#define VESKAN_FFMPEG_FIELD(lib, name) decltype(&::name) name = nullptr;
    VESKAN_FFMPEG_FUNCTIONS(VESKAN_FFMPEG_FIELD)
#undef VESKAN_FFMPEG_FIELD
  } found;
// The list's lib number indexes both handles and files, so it must follow the order of
// DefaultLibraryFiles: 0 is avutil, 4 is avformat.
#define VESKAN_FFMPEG_TAKE(lib, fn)                                       \
  found.fn = reinterpret_cast<decltype(&::fn)>(dlsym(handles[lib], #fn)); \
  if (!found.fn) return fail(files[lib] + " has no function " #fn " (another FFmpeg version?)");
  VESKAN_FFMPEG_FUNCTIONS(VESKAN_FFMPEG_TAKE)
#undef VESKAN_FFMPEG_TAKE
  if (Loaded()) {
    // Already in use: the libraries stay open once, the extra handles are given back.
    for (void* h : handles) dlclose(h);
    return {};
  }
#define VESKAN_FFMPEG_SET(lib, fn) fn = found.fn;
  VESKAN_FFMPEG_FUNCTIONS(VESKAN_FFMPEG_SET)
#undef VESKAN_FFMPEG_SET
  Loaded() = true;
  return {};
}

void Require() {
  // The static keeps the outcome: after a failure, later calls throw the same line without trying
  // again.
  static const std::string failure = Load(DefaultLibraryFiles());
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace veskan::platform::ff

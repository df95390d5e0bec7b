/*
 * Puts one exception barrier between the game and AudioSystem. The constructor tries to make the
 * system and, unless the options themselves are wrong, leaves system_ null when that fails. The
 * operations then hand Guard a lambda, which runs at once on the system if there is one. Calls
 * without a result of their own answer true once they return, so true there means carried out
 * without a throw, not that something is heard.
 */
#include "audio/AudioManager.h"

#include <exception>

#include "base/Errors.h"
#include "base/Log.h"

namespace veskan {

AudioManager::AudioManager(AudioOptions options) {
  try {
    system_ = std::make_unique<AudioSystem>(std::move(options));
  } catch (const UsageError&) {
    // Handlers are tried in order, so this one has to stand before std::exception, or a wrong
    // option could end as a mere warning.
    throw;  // a wrong option (an unwritable --audio-out) stops the player
  } catch (const std::exception& e) {
    Log::Warn(std::string("audio could not be started (") + e.what() + "); the game runs silent");
  } catch (...) {
    Log::Warn("audio could not be started; the game runs silent");
  }
}

// A null pointer is accepted: Available() is then false and Guard turns the calls away.
AudioManager::AudioManager(std::unique_ptr<AudioSystem> system) : system_(std::move(system)) {}

AudioManager::~AudioManager() = default;

// Defined here rather than in the header because its callers are all in this file. The lambda has
// finished when Guard returns, so callers may capture their arguments by reference.
template <class Op>
bool AudioManager::Guard(const char* what, Op op) {
  if (!system_) return false;
  try {
    return op(*system_);
  } catch (const std::exception& e) {
    // The key is built from the area, not the method: a failing PlayMusic and a later failing
    // StopMusic share "audio-music", so the second adds no warning.
    Log::WarnOnce(std::string("audio-") + what, std::string("audio: ") + what + ": " + e.what());
  } catch (...) {
    Log::WarnOnce(std::string("audio-") + what, std::string("audio: ") + what + " failed");
  }
  return false;
}

// The audio system makes its MIDI player when it starts; there is nothing more to make.
bool AudioManager::InitMidi() {
  return Guard("midi", [](AudioSystem& a) { return a.MidiPlayer() != nullptr; });
}
bool AudioManager::InitWave() {
  return Guard("wave", [](AudioSystem& a) { return a.InitWave(); });
}
bool AudioManager::FreeWave() {
  return Guard("wave", [](AudioSystem& a) {
    a.FreeWave();
    return true;
  });
}
bool AudioManager::OnFrame(uint32_t frame) {
  return Guard("frame", [frame](AudioSystem& a) {
    a.OnFrame(frame);
    return true;
  });
}

bool AudioManager::PlayMusicFile(const std::string& path) {
  return Guard("music", [&](AudioSystem& a) { return a.PlayMusicFile(path); });
}
bool AudioManager::PlayMusic(std::string_view name, int32_t fadeInMs, int32_t volume, int32_t tempo,
                             int32_t balance) {
  return Guard("music", [&](AudioSystem& a) { return a.PlayMusic(name, fadeInMs, volume, tempo, balance); });
}
bool AudioManager::StopMusic() {
  return Guard("music", [](AudioSystem& a) {
    a.StopMusic();
    return true;
  });
}
bool AudioManager::FadeInMusic(int32_t ms) {
  return Guard("music", [ms](AudioSystem& a) {
    a.FadeInMusic(ms);
    return true;
  });
}
bool AudioManager::FadeOutMusic(int32_t ms) {
  return Guard("music", [ms](AudioSystem& a) {
    a.FadeOutMusic(ms);
    return true;
  });
}
bool AudioManager::SetMusicVolume(int32_t percent) {
  return Guard("music", [percent](AudioSystem& a) {
    a.SetMusicVolume(percent);
    return true;
  });
}
bool AudioManager::SetMusicTempo(int32_t percent) {
  return Guard("music", [percent](AudioSystem& a) {
    a.SetMusicTempo(percent);
    return true;
  });
}
bool AudioManager::SetMusicBalance(int32_t percent) {
  return Guard("music", [percent](AudioSystem& a) {
    a.SetMusicBalance(percent);
    return true;
  });
}
bool AudioManager::IsMusicPlaying() {
  // False can mean silence, no audio system or a caught failure; the caller cannot tell them
  // apart.
  return Guard("music", [](AudioSystem& a) { return a.IsMusicPlaying(); });
}
bool AudioManager::MusicLooped() {
  return Guard("music", [](AudioSystem& a) { return a.MusicLooped(); });
}
int32_t AudioManager::MusicPosition() {
  // Guard returns only a bool, so the position leaves the lambda through this variable. It stays 0
  // when there is no system or the call throws.
  int32_t position = 0;
  Guard("music", [&](AudioSystem& a) {
    position = a.MusicPosition();
    return true;
  });
  return position;
}

bool AudioManager::PlaySoundFile(const std::string& path, int32_t volume, int32_t tempo, int32_t balance) {
  return Guard("sound", [&](AudioSystem& a) { return a.PlaySoundFile(path, volume, tempo, balance); });
}
bool AudioManager::PlaySound(std::string_view name, int32_t volume, int32_t tempo, int32_t balance) {
  return Guard("sound", [&](AudioSystem& a) { return a.PlaySound(name, volume, tempo, balance); });
}
bool AudioManager::StopAllSounds() {
  return Guard("sound", [](AudioSystem& a) {
    a.StopAllSounds();
    return true;
  });
}
bool AudioManager::PreloadSound(std::string_view name) {
  return Guard("sound", [&](AudioSystem& a) { return a.PreloadSound(name); });
}
bool AudioManager::UnlockSound(std::string_view name) {
  return Guard("sound", [&](AudioSystem& a) { return a.UnlockSound(name); });
}

}  // namespace veskan

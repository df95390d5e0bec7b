/*
 * Forwards music and sound requests to a TAudioSystem while keeping its exceptions away from the
 * caller. The system is made in the constructor or handed in, and system_ may be null afterwards.
 * The forwarding methods wrap their call in a lambda for Guard, which skips it without a system
 * and turns a throw into a warning and false. Where the wrapped call yields nothing, the lambda
 * returns true by itself, so the caller learns that it ran and nothing about its effect.
 */
#include "audio/AudioSonovy.h"

#include <exception>

#include "shell/Errors.h"
#include "shell/Log.h"

namespace veskan {

TAudioSonovy::TAudioSonovy(TAudioOptions options) {
  try {
    system_ = std::make_unique<TAudioSystem>(std::move(options));
  } catch (const EUsageError&) {
    // Has to come ahead of the general handlers, which would otherwise take the error and let the
    // player go on without the output that was asked for.
    throw;  // a wrong option (an unwritable --audio-out) stops the player
  } catch (const std::exception& e) {
    Log::Warn(std::string("audio could not be started (") + e.what() + "); the game runs silent");
  } catch (...) {
    Log::Warn("audio could not be started; the game runs silent");
  }
}

// Takes ownership; with a null pointer the object still works, and its requests answer false or 0.
TAudioSonovy::TAudioSonovy(std::unique_ptr<TAudioSystem> system) : system_(std::move(system)) {}

TAudioSonovy::~TAudioSonovy() = default;

// Runs the operation before returning, which is why the lambdas below can hold references to their
// caller's arguments. A new operation should go through here too, or its exceptions reach the
// game.
template <class Op>
bool TAudioSonovy::Guard(const char* what, Op op) {
  if (!system_) return false;
  try {
    return op(*system_);
  } catch (const std::exception& e) {
    // One key serves a whole area: once a "sound" request has failed and been reported, a
    // different failure under "sound" is not reported again.
    Log::WarnOnce(std::string("audio-") + what, std::string("audio: ") + what + ": " + e.what());
  } catch (...) {
    Log::WarnOnce(std::string("audio-") + what, std::string("audio: ") + what + " failed");
  }
  return false;
}

// The audio system makes its MIDI player when it starts; there is nothing more to make.
bool TAudioSonovy::InitMidi() {
  return Guard("midi", [](TAudioSystem& a) { return a.MidiPlayer() != nullptr; });
}
bool TAudioSonovy::InitWave() {
  return Guard("wave", [](TAudioSystem& a) { return a.InitWave(); });
}
bool TAudioSonovy::FreeWave() {
  return Guard("wave", [](TAudioSystem& a) {
    a.FreeWave();
    return true;
  });
}
bool TAudioSonovy::OnFrame(uint32_t frame) {
  return Guard("frame", [frame](TAudioSystem& a) {
    a.OnFrame(frame);
    return true;
  });
}

bool TAudioSonovy::PlayMusicFile(const std::string& path) {
  return Guard("music", [&](TAudioSystem& a) { return a.PlayMusicFile(path); });
}
bool TAudioSonovy::PlayMusic(std::string_view name, int32_t fadeInMs, int32_t volume, int32_t tempo,
                             int32_t balance) {
  return Guard("music", [&](TAudioSystem& a) { return a.PlayMusic(name, fadeInMs, volume, tempo, balance); });
}
bool TAudioSonovy::StopMusic() {
  return Guard("music", [](TAudioSystem& a) {
    a.StopMusic();
    return true;
  });
}
bool TAudioSonovy::FadeInMusic(int32_t ms) {
  return Guard("music", [ms](TAudioSystem& a) {
    a.FadeInMusic(ms);
    return true;
  });
}
bool TAudioSonovy::FadeOutMusic(int32_t ms) {
  return Guard("music", [ms](TAudioSystem& a) {
    a.FadeOutMusic(ms);
    return true;
  });
}
bool TAudioSonovy::SetMusicVolume(int32_t percent) {
  return Guard("music", [percent](TAudioSystem& a) {
    a.SetMusicVolume(percent);
    return true;
  });
}
bool TAudioSonovy::SetMusicTempo(int32_t percent) {
  return Guard("music", [percent](TAudioSystem& a) {
    a.SetMusicTempo(percent);
    return true;
  });
}
bool TAudioSonovy::SetMusicBalance(int32_t percent) {
  return Guard("music", [percent](TAudioSystem& a) {
    a.SetMusicBalance(percent);
    return true;
  });
}
bool TAudioSonovy::IsMusicPlaying() {
  // A failure reads the same as no music playing, since Guard answers false for both.
  return Guard("music", [](TAudioSystem& a) { return a.IsMusicPlaying(); });
}
bool TAudioSonovy::MusicLooped() {
  return Guard("music", [](TAudioSystem& a) { return a.MusicLooped(); });
}
int32_t TAudioSonovy::MusicPosition() {
  // Starts at 0 so that a missing system or a throw gives a defined answer; Guard's own result is
  // not needed.
  int32_t position = 0;
  Guard("music", [&](TAudioSystem& a) {
    position = a.MusicPosition();
    return true;
  });
  return position;
}

bool TAudioSonovy::PlaySoundFile(const std::string& path, int32_t volume, int32_t tempo, int32_t balance) {
  return Guard("sound", [&](TAudioSystem& a) { return a.PlaySoundFile(path, volume, tempo, balance); });
}
bool TAudioSonovy::PlaySound(std::string_view name, int32_t volume, int32_t tempo, int32_t balance) {
  return Guard("sound", [&](TAudioSystem& a) { return a.PlaySound(name, volume, tempo, balance); });
}
bool TAudioSonovy::StopAllSounds() {
  return Guard("sound", [](TAudioSystem& a) {
    a.StopAllSounds();
    return true;
  });
}
bool TAudioSonovy::PreloadSound(std::string_view name) {
  return Guard("sound", [&](TAudioSystem& a) { return a.PreloadSound(name); });
}
bool TAudioSonovy::UnlockSound(std::string_view name) {
  return Guard("sound", [&](TAudioSystem& a) { return a.UnlockSound(name); });
}

}  // namespace veskan

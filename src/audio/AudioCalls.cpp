/*
 * Forwards each call to the manager passed in and keeps no state of its own. The && chains stop at
 * the first missing thing, so a null manager is not called and a null name is not handed on. A
 * false answer therefore does not tell the caller whether the manager was missing or the operation
 * itself said no.
 */
#include "audio/AudioCalls.h"

#include <string>

#include "audio/AudioManager.h"

namespace veskan::AudioCalls {
namespace {

// A null name is no file: false, like a missing one.
bool Named(const char* name) { return name != nullptr; }

}  // namespace

// The manager's own operations already catch everything; these add the missing-manager and
// missing-name answers.
bool InitMidi(AudioManager* audio) { return audio && audio->InitMidi(); }
bool InitWave(AudioManager* audio) { return audio && audio->InitWave(); }
bool FreeWave(AudioManager* audio) { return audio && audio->FreeWave(); }
// The manager is tested first, then the name; only with both present is the file played.
bool PlayMusic(AudioManager* audio, const char* fileName) {
  return audio && Named(fileName) && audio->PlayMusicFile(fileName);
}
bool StopMusic(AudioManager* audio) { return audio && audio->StopMusic(); }
bool FadeInMusic(AudioManager* audio, int32_t ms) { return audio && audio->FadeInMusic(ms); }
bool FadeOutMusic(AudioManager* audio, int32_t ms) { return audio && audio->FadeOutMusic(ms); }
bool SetMusicVolume(AudioManager* audio, int32_t percent) { return audio && audio->SetMusicVolume(percent); }
bool SetMusicTempo(AudioManager* audio, int32_t percent) { return audio && audio->SetMusicTempo(percent); }
bool SetMusicBalance(AudioManager* audio, int32_t percent) {
  return audio && audio->SetMusicBalance(percent);
}
// Without a manager, false here simply reads as no music playing.
bool IsMusicPlaying(AudioManager* audio) { return audio && audio->IsMusicPlaying(); }
bool MusicLooped(AudioManager* audio) { return audio && audio->MusicLooped(); }
// Uses ?: because && would reduce the position to true or false.
int32_t MusicPosition(AudioManager* audio) { return audio ? audio->MusicPosition() : 0; }
// Volume, tempo and balance are passed on unchanged, without a range check here.
bool PlaySound(AudioManager* audio, const char* fileName, int32_t volume, int32_t tempo, int32_t balance) {
  return audio && Named(fileName) && audio->PlaySoundFile(fileName, volume, tempo, balance);
}
bool StopAllSounds(AudioManager* audio) { return audio && audio->StopAllSounds(); }
bool PreloadSound(AudioManager* audio, const char* name) {
  return audio && Named(name) && audio->PreloadSound(name);
}
bool UnlockSound(AudioManager* audio, const char* name) {
  return audio && Named(name) && audio->UnlockSound(name);
}

}  // namespace veskan::AudioCalls

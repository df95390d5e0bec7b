/*
 * Guards calls to the audio manager against null pointers: each function checks the manager, and
 * the name where it takes one, then forwards to the manager's method and hands back its answer.
 * The checks rely on && stopping at the first false operand, so no method is called through a null
 * manager. No state is kept here.
 */
#include "audio/Sonovy.h"

#include <string>

#include "audio/AudioSonovy.h"

namespace veskan::Sonovy {
namespace {

// A null name is no file: false, like a missing one.
bool Named(const char* name) { return name != nullptr; }

}  // namespace

// The manager's own operations already catch everything; these add the missing-manager and
// missing-name answers.
bool InitMidi(TAudioSonovy* audio) { return audio && audio->InitMidi(); }
bool InitWave(TAudioSonovy* audio) { return audio && audio->InitWave(); }
bool FreeWave(TAudioSonovy* audio) { return audio && audio->FreeWave(); }
bool PlayMusic(TAudioSonovy* audio, const char* fileName) {
  // Null is the only name refused at this level; an empty one is passed on to PlayMusicFile.
  return audio && Named(fileName) && audio->PlayMusicFile(fileName);
}
bool StopMusic(TAudioSonovy* audio) { return audio && audio->StopMusic(); }
bool FadeInMusic(TAudioSonovy* audio, int32_t ms) { return audio && audio->FadeInMusic(ms); }
bool FadeOutMusic(TAudioSonovy* audio, int32_t ms) { return audio && audio->FadeOutMusic(ms); }
bool SetMusicVolume(TAudioSonovy* audio, int32_t percent) { return audio && audio->SetMusicVolume(percent); }
bool SetMusicTempo(TAudioSonovy* audio, int32_t percent) { return audio && audio->SetMusicTempo(percent); }
bool SetMusicBalance(TAudioSonovy* audio, int32_t percent) {
  return audio && audio->SetMusicBalance(percent);
}
bool IsMusicPlaying(TAudioSonovy* audio) { return audio && audio->IsMusicPlaying(); }
bool MusicLooped(TAudioSonovy* audio) { return audio && audio->MusicLooped(); }
// The result is a number, so a missing manager answers 0 and callers cannot tell it from a
// position of 0.
int32_t MusicPosition(TAudioSonovy* audio) { return audio ? audio->MusicPosition() : 0; }
bool PlaySound(TAudioSonovy* audio, const char* fileName, int32_t volume, int32_t tempo, int32_t balance) {
  // Volume, tempo and balance go through as given, with no clamping here.
  return audio && Named(fileName) && audio->PlaySoundFile(fileName, volume, tempo, balance);
}
bool StopAllSounds(TAudioSonovy* audio) { return audio && audio->StopAllSounds(); }
bool PreloadSound(TAudioSonovy* audio, const char* name) {
  return audio && Named(name) && audio->PreloadSound(name);
}
bool UnlockSound(TAudioSonovy* audio, const char* name) {
  return audio && Named(name) && audio->UnlockSound(name);
}

}  // namespace veskan::Sonovy

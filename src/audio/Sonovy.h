#pragma once
// The flat audio functions the game calls: a zero-terminated file or resource name in, true
// when done. Each one does nothing and answers false without a manager, and never throws.
#include <cstdint>

namespace veskan {

class TAudioSonovy;

namespace Sonovy {

bool InitMidi(TAudioSonovy* audio);
bool InitWave(TAudioSonovy* audio);
bool FreeWave(TAudioSonovy* audio);
bool PlayMusic(TAudioSonovy* audio, const char* fileName);
bool StopMusic(TAudioSonovy* audio);
bool FadeInMusic(TAudioSonovy* audio, int32_t ms);
bool FadeOutMusic(TAudioSonovy* audio, int32_t ms);
bool SetMusicVolume(TAudioSonovy* audio, int32_t percent);
bool SetMusicTempo(TAudioSonovy* audio, int32_t percent);
bool SetMusicBalance(TAudioSonovy* audio, int32_t percent);
bool IsMusicPlaying(TAudioSonovy* audio);
bool MusicLooped(TAudioSonovy* audio);
// 0 without a manager or when nothing plays.
int32_t MusicPosition(TAudioSonovy* audio);
bool PlaySound(TAudioSonovy* audio, const char* fileName, int32_t volume, int32_t tempo, int32_t balance);
bool StopAllSounds(TAudioSonovy* audio);
bool PreloadSound(TAudioSonovy* audio, const char* name);
bool UnlockSound(TAudioSonovy* audio, const char* name);

}  // namespace Sonovy
}  // namespace veskan

#pragma once
// The flat audio functions the game calls: a zero-terminated file or resource name in, true
// when done. Each one does nothing and answers false without a manager, and never throws.
#include <cstdint>

namespace veskan {

class AudioManager;

namespace AudioCalls {

bool InitMidi(AudioManager* audio);
bool InitWave(AudioManager* audio);
bool FreeWave(AudioManager* audio);
bool PlayMusic(AudioManager* audio, const char* fileName);
bool StopMusic(AudioManager* audio);
bool FadeInMusic(AudioManager* audio, int32_t ms);
bool FadeOutMusic(AudioManager* audio, int32_t ms);
bool SetMusicVolume(AudioManager* audio, int32_t percent);
bool SetMusicTempo(AudioManager* audio, int32_t percent);
bool SetMusicBalance(AudioManager* audio, int32_t percent);
bool IsMusicPlaying(AudioManager* audio);
bool MusicLooped(AudioManager* audio);
// 0 without a manager or when nothing plays.
int32_t MusicPosition(AudioManager* audio);
bool PlaySound(AudioManager* audio, const char* fileName, int32_t volume, int32_t tempo, int32_t balance);
bool StopAllSounds(AudioManager* audio);
bool PreloadSound(AudioManager* audio, const char* name);
bool UnlockSound(AudioManager* audio, const char* name);

}  // namespace AudioCalls
}  // namespace veskan

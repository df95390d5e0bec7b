// Music, sound effects and movies.
#include <algorithm>
#include <exception>
#include <fstream>
#include <optional>

#include "audio/AudioManager.h"
#include "audio/MoviePlayback.h"
#include "base/Log.h"
#include "data/EventCommand.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ScreenBoard.h"
#include "input/MultiInput.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/ScreenCommandFamilies.h"

namespace veskan {
namespace {

// A movie rectangle's size when the command gives none, and the most it may ask for (a film is
// decoded at that size; hostile sizes would ask for gigabytes).
constexpr int kDefaultMovieWidth = 320, kDefaultMovieHeight = 240;
constexpr int kMaxMovieWidth = 640, kMaxMovieHeight = 480;
constexpr int kMenuSoundSlots = 4;

// Wave music does not survive the wave player's rest during a movie.
bool CurrentMusicIsWave(const GameContext& game) {
  if (!game.Resources || !game.System || game.System->CurrentMusic.IsOff()) return false;
  const std::optional<std::string> path =
      game.Resources->TryFindResourceFile(game.System->CurrentMusic.Name, kMusicFolder, kMusicExtensions);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  char magic[4] = {};
  // The first four bytes decide, not the file's extension; a file with fewer than four counts as
  // not wave.
  return in.read(magic, 4) && std::string_view(magic, 4) == "RIFF";
}

void ShowMovieFrame(Display& display, int x, int y, const uint16_t* pixels, int width, int height) {
  ScreenBoard& board = display.ScreenBoard;
  for (int row = 0; row < height; ++row) {
    const int by = y + row;
    // Rows and columns outside the board are dropped one by one, so a film may hang over any edge:
    // at x = -10 the first pixel drawn in a row is column 10.
    if (by < 0 || by >= board.Height()) continue;
    uint16_t* out = board.ScanLine(by);
    for (int col = 0; col < width; ++col) {
      const int bx = x + col;
      if (bx >= 0 && bx < board.Width()) out[bx] = pixels[static_cast<size_t>(row) * width + col];
    }
  }
  display.Present();
}

void RunMovie(GameContext& game, const std::string& path, int x, int y, int width, int height) {
  MovieCallbacks callbacks;
  // With no display the callbacks stay unset, and PlayMovie gets nothing to show frames on, wait
  // with or ask about quitting.
  if (Display* display = game.Display) {
    callbacks.present = [display, x, y](const uint16_t* pixels, int w, int h) {
      ShowMovieFrame(*display, x, y, pixels, w, h);
    };
    callbacks.waitFrame = [display] { display->WaitFrame(); };
    callbacks.skipRequested = [display] { return display->QuitRequested(); };
  }
  PlayMovie(game.Audio ? game.Audio->System() : nullptr, path, width, height, callbacks);
}

// The counterpart of FreeWave in PlayMovieCommand: the wave player is set up first, then the menu
// sounds that name a file are preloaded again. With no system there are no slots to read, and only
// the player comes back.
void RestoreWavePlayer(GameContext& game) {
  if (!game.Audio) return;
  game.Audio->InitWave();
  if (!game.System) return;
  for (int slot = 0; slot < kMenuSoundSlots; ++slot) {
    const SoundRecord sound = game.System->SoundSlot(slot);
    if (!sound.IsOff() && !sound.Name.empty()) game.Audio->PreloadSound(sound.Name);
  }
}

}  // namespace

namespace commands {

bool PlayMusic(Interpreter& s, const EventCommand& line) {
  MusicRecord music;
  music.Name = line.Text;
  music.FadeIn = line.Param(0);
  music.Volume = line.Param(1);
  music.Tempo = line.Param(2);
  music.Balance = line.Param(3);
  if (SystemState* system = s.Game().System) system->PlayMusic(music);
  return true;
}

bool FadeOutMusic(Interpreter& s, const EventCommand& line) {
  if (SystemState* system = s.Game().System) system->FadeOutMusic(std::max(0, line.Param(0)));
  return true;
}

bool MemorizeMusic(Interpreter& s, const EventCommand& /*line*/) {
  if (SystemState* system = s.Game().System) system->MemorizedMusic.Assign(system->CurrentMusic);
  return true;
}

bool PlayMemorizedMusic(Interpreter& s, const EventCommand& /*line*/) {
  SystemState* system = s.Game().System;
  if (!system) return true;
  // The stored record itself is changed, so music memorized with a fade-in is replayed without
  // one.
  system->MemorizedMusic.FadeIn = 0;
  system->PlayMusic(system->MemorizedMusic);
  return true;
}

bool PlaySoundEffect(Interpreter& s, const EventCommand& line) {
  SoundRecord sound;
  sound.Name = line.Text;
  sound.Volume = line.Param(0);
  sound.Tempo = line.Param(1);
  sound.Balance = line.Param(2);
  GameContext& game = s.Game();
  // An off record means silence: it stops the sounds through the audio manager directly and so
  // works without a system, while a real sound needs one to be played.
  if (sound.IsOff()) {
    if (game.Audio) game.Audio->StopAllSounds();
  } else if (game.System) {
    game.System->PlaySound(sound);
  }
  return true;
}

bool PlayMovieCommand(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  SystemState* system = game.System;
  int x = line.Param(1), y = line.Param(2);
  // A nonzero first parameter makes the next two variable numbers: with 1, 5, 6 the film is placed
  // at the values of variables 5 and 6. The size is taken as given either way.
  if (line.Param(0) != 0 && system) {
    x = system->GetVariable(line.Param(1));
    y = system->GetVariable(line.Param(2));
  }
  int width = line.Param(3), height = line.Param(4);
  if (width <= 0) width = kDefaultMovieWidth;
  if (height <= 0) height = kDefaultMovieHeight;
  // Each side is limited on its own, so the proportions can change: 800 by 200 becomes 640 by 200.
  // A size of 0 by 0 has already become 320 by 240.
  width = std::min(width, kMaxMovieWidth);
  height = std::min(height, kMaxMovieHeight);
  if (system && CurrentMusicIsWave(game)) system->FadeOutMusic(0);
  if (game.Audio) game.Audio->FreeWave();
  const std::optional<std::string> path =
      game.Resources ? game.Resources->FindResourceFile(line.Text, kMovieFolder, kMovieExtensions) : std::nullopt;
  // The failure is held back so that the restoring steps below run first. It is rethrown later
  // only to read its message for the log, and the event goes on.
  std::exception_ptr failure;
  try {
    if (path) RunMovie(game, *path, x, y, width, height);
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  // The input, the wave player and the menu sounds come back whatever the film did.
  if (game.Input) game.Input->PollTwice();
  RestoreWavePlayer(game);
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      // Only RunMovie can have set failure, and it runs only with a path, so path holds a value
      // here.
      Log::Lenient("movie:" + line.Text, "movie \"" + *path + "\": " + e.what());
    }
  }
  if (system) {
    // The music is played again without a fade-in. PlayMusic gets a record of its own here rather
    // than a reference to CurrentMusic.
    system->CurrentMusic.FadeIn = 0;
    MusicRecord music;
    music.Assign(system->CurrentMusic);
    system->PlayMusic(music);
  }
  return true;
}

}  // namespace commands

}  // namespace veskan

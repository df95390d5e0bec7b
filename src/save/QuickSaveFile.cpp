#include "save/QuickSaveFile.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "data/CatalogReader.h"
#include "data/CatalogWriter.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ScreenEffects.h"
#include "save/MessageWindowState.h"
#include "save/QuickFields.h"
#include "save/SaveFile.h"
#include "ui/MessageWindow.h"

namespace veskan {
namespace {

bool IsOurs(uint32_t id) { return id >= kFirstQuickBlock && id <= kLastQuickBlock; }

void AppendBlock(CatalogWriter& out, uint32_t id, std::string_view payload) {
  out.WritePackedInt(id);
  out.WritePackedInt(static_cast<uint32_t>(payload.size()));
  out.WriteBytes(payload);
}

MessageWindow* WindowOf(const GameContext& game) { return dynamic_cast<MessageWindow*>(game.Messages); }

void BindRun(QuickFields& f, GameContext& game) {
  uint32_t random = game.Random.State();
  f.Unsigned(random);
  uint32_t weather = game.Screen ? game.Screen->WeatherRandom().State() : 0;
  f.Unsigned(weather);
  f.Int(game.LastBattleResult);
  f.Bool(game.MonsterTurnsAllowed);
  if (!f.Reading()) return;
  game.Random.Seed(random);
  if (game.Screen) game.Screen->WeatherRandom().Seed(weather);
}

void BindWeather(QuickFields& f, ScreenEffects& screen) {
  for (ScreenEffects::Particle& p : screen.Particles) {
    for (int32_t* v : {&p.Life, &p.X, &p.Y, &p.Alpha}) f.Int(*v);
    for (double* v : {&p.AccX, &p.AccY, &p.StepX, &p.StepY}) f.Real(*v);
  }
  for (int32_t* v : {&screen.FogOpacity1, &screen.FogOpacity2, &screen.FogDrift1, &screen.FogDrift2})
    f.Int(*v);
}

}  // namespace

std::string QuickSaveFile::Encode(GameContext& game) {
  if (!game.SaveData) throw GameError("Assertion failure (QuickSaveFile): no save data");
  CatalogWriter out;
  out.WriteBytes(game.SaveData->Encode(LocalOleDateNow()));
  {
    QuickFields f;
    BindRun(f, game);
    AppendBlock(out, kQuickRunBlock, f.Written());
  }
  if (MessageWindow* window = WindowOf(game)) {
    QuickFields f;
    MessageWindowState::Bind(f, *window, game);
    AppendBlock(out, kQuickMessageBlock, f.Written());
  }
  // Written under a clear sky too: the particles of a later rain must start from the same state.
  if (game.Screen) {
    QuickFields f;
    BindWeather(f, *game.Screen);
    AppendBlock(out, kQuickWeatherBlock, f.Written());
  }
  return std::move(out.Bytes());
}

QuickSaveFile::Parts QuickSaveFile::Split(std::string_view bytes, const std::string& fileName) {
  CatalogReader in(bytes, fileName);
  in.ReadPackedString();
  CatalogWriter standard, ours;
  standard.WriteBytes(bytes.substr(0, in.Pos()));
  while (!in.AtEnd()) {
    const size_t start = in.Pos();
    const uint32_t id = in.ReadPackedInt();
    const uint32_t length = in.ReadPackedInt();
    in.ReadBytes(length);
    (IsOurs(id) ? ours : standard).WriteBytes(bytes.substr(start, in.Pos() - start));
  }
  return {std::move(standard.Bytes()), std::move(ours.Bytes())};
}

void QuickSaveFile::ApplyBlock(GameContext& game, uint32_t id, std::string_view payload,
                               const std::string& fileName, uint64_t offset) {
  QuickFields f(payload, fileName, offset);
  switch (id) {
    case kQuickRunBlock:
      BindRun(f, game);
      break;
    case kQuickMessageBlock:
      if (MessageWindow* window = WindowOf(game)) MessageWindowState::Bind(f, *window, game);
      break;
    case kQuickWeatherBlock:
      if (game.Screen) BindWeather(f, *game.Screen);
      break;
    default:
      break;  // a block of a later version of ours
  }
}

bool QuickSaveFile::Load(GameContext& game, std::string_view bytes, const std::string& fileName) {
  if (!game.SaveData) throw GameError("Assertion failure (QuickSaveFile): no save data");
  const Parts parts = Split(bytes, fileName);
  // A fault the save data finds only while reading would leave a game half read: the moment
  // before the load is kept, and put back.
  const std::string current = Encode(game);
  const uint8_t scene = game.System->CurrentScene;
  try {
    game.SaveData->Parse(parts.Standard, fileName);
  } catch (const ReadError&) {
    const Parts back = Split(current, fileName);
    game.SaveData->Parse(back.Standard, fileName);
    ApplyOurs(game, back.Ours, fileName, back.Standard.size());
    game.System->CurrentScene = scene;
    throw;
  }
  return ApplyOurs(game, parts.Ours, fileName, parts.Standard.size());
}

bool QuickSaveFile::ApplyOurs(GameContext& game, std::string_view ours, const std::string& fileName,
                              uint64_t base) {
  // The face of the message being shown and a changed window skin are loaded again.
  game.System->AfterLoad();
  // The window holds nothing of the game that was running, whatever our blocks say.
  if (MessageWindow* window = WindowOf(game)) window->Hide();
  game.System->CurrentScene = scField;
  // The list of our blocks was read whole by Split; each block stands or falls alone.
  CatalogReader in(ours, fileName, base);
  bool whole = true;
  while (!in.AtEnd()) {
    const uint32_t id = in.ReadPackedInt();
    const uint32_t length = in.ReadPackedInt();
    const uint64_t at = in.Pos();
    try {
      ApplyBlock(game, id, in.ReadBytes(length), fileName, base + at);
    } catch (const ReadError& e) {
      // The game goes on from the rest, without a half-read message.
      if (MessageWindow* window = WindowOf(game)) window->Hide();
      Log::Warn(std::string(e.what()) + "; the game goes on from the rest of the save");
      whole = false;
    }
  }
  return whole;
}

}  // namespace veskan

#include "app/QuickPlay.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "game/GameContext.h"
#include "game/Scene.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "save/QuickSaveFile.h"
#include "save/SaveGame.h"
#include "script/MainInterpreter.h"

namespace veskan {
namespace {

enum : uint8_t { kSaveKey, kLoadKey, kRewindKey };

// Requests sorted latest first, so that the due ones come off the back.
template <typename T, typename FrameOf>
void SortLatestFirst(std::vector<T>& requests, FrameOf frameOf) {
  std::stable_sort(requests.begin(), requests.end(),
                   [&](const T& a, const T& b) { return frameOf(a) > frameOf(b); });
}

}  // namespace

QuickPlay::QuickPlay(GameContext& game, const PlayerOptions& options, std::string slotFolder)
    : game_(game),
      slot_(std::move(slotFolder)),
      saveAt_(options.QuickSaveAt),
      loadAt_(options.QuickLoadAt),
      rewindAt_(options.RewindAt) {
  SortLatestFirst(saveAt_, [](uint64_t f) { return f; });
  SortLatestFirst(loadAt_, [](uint64_t f) { return f; });
  SortLatestFirst(rewindAt_, [](const RewindRequest& r) { return r.Frame; });
}

uint32_t QuickPlay::GameFrame() const { return static_cast<uint32_t>(game_.System->FrameCount); }

bool QuickPlay::InPlay() const {
  // The scenes that run over the field: a save of them is a save of the field beneath.
  switch (game_.System->CurrentScene) {
    case scField:
    case scMenu:
    case scShop:
    case scName:
    case scSaveLoad:
    case scDebug:
      return true;
    default:
      return false;
  }
}

bool QuickPlay::KeyDown(uint8_t which) const {
  const DisplayKeys& keys = game_.Display->Keys;
  const platform::Key key = which == kSaveKey   ? keys.QuickSave
                            : which == kLoadKey ? keys.QuickLoad
                                                : keys.Rewind;
  return key != platform::Key::Unknown && game_.Input->IsKeyDown(key);
}

void QuickPlay::Say(const std::string& text) {
  Log::Info(text);
  note_.Show(game_.System->SystemGraphic(), text, game_.Display->Tick());
}

void QuickPlay::OnTick(uint64_t tick) {
  if (rewinding_ || !game_.System) return;
  bool pressed[3];
  for (uint8_t k = 0; k < 3; ++k) {
    const bool down = KeyDown(k);
    pressed[k] = down && !wasDown_[k];
    wasDown_[k] = down;
  }
  saveAsked_ |= pressed[kSaveKey];
  loadAsked_ |= pressed[kLoadKey];
  rewindAsked_ |= pressed[kRewindKey];
  if (game_.System->CurrentScene != scBattle) return;
  // A battle's loops may run until it ends: what is asked in it is answered at once.
  for (; !saveAt_.empty() && saveAt_.back() <= tick; saveAt_.pop_back()) saveAsked_ = true;
  if (saveAsked_) {
    QuickSave();
    saveAsked_ = false;
  }
  const bool loadDue = !loadAt_.empty() && loadAt_.back() <= tick;
  const bool rewindDue = !rewindAt_.empty() && rewindAt_.back().Frame <= tick;
  if (loadAsked_ || rewindAsked_ || loadDue || rewindDue) throw QuickPlayUnwind{};
}

void QuickPlay::AtFrameBoundary() {
  const uint64_t tick = game_.Display->Tick();
  const int scene = game_.System->CurrentScene;
  if (scene == scBattle && lastScene_ != scBattle) preBattle_ = NewestMoment();
  lastScene_ = scene;
  for (; !saveAt_.empty() && saveAt_.back() <= tick; saveAt_.pop_back()) saveAsked_ = true;
  for (; !loadAt_.empty() && loadAt_.back() <= tick; loadAt_.pop_back()) loadAsked_ = true;
  if (saveAsked_) QuickSave();
  if (loadAsked_) QuickLoad();
  saveAsked_ = loadAsked_ = false;
  for (; !rewindAt_.empty() && rewindAt_.back().Frame <= tick; rewindAt_.pop_back())
    Rewind(static_cast<int64_t>(rewindAt_.back().Seconds) * 60);
  if (rewindAsked_) Rewind(std::nullopt);
  rewindAsked_ = false;
  lastScene_ = game_.System->CurrentScene;
  if (lastScene_ != scBattle && InPlay()) TakeSnapshot();
}

std::string QuickPlay::NewestMoment() const { return ring_.Newest() ? ring_.Newest()->Bytes : std::string(); }

void QuickPlay::Reset() {
  ring_.Clear();
  preBattle_.clear();
  lastSnapshot_.reset();
  lastScene_ = -1;
}

void QuickPlay::TakeSnapshot() {
  const uint32_t frame = GameFrame();
  if (lastSnapshot_ && frame >= *lastSnapshot_ && frame < *lastSnapshot_ + kSnapshotEvery) return;
  try {
    ring_.Push(frame, QuickSaveFile::Encode(game_), game_.Display->Tick());
    lastSnapshot_ = frame;
  } catch (const GameError& e) {
    Log::WarnOnce("rewind snapshot", std::string("rewind: this moment cannot be kept: ") + e.what());
  }
}

void QuickPlay::QuickSave() {
  const int scene = game_.System->CurrentScene;
  try {
    if (scene == scBattle) {
      // The battle's own state is not in the save; the moment before it stands in.
      // Asked for while the field fades out to the battle, before the frame loop saw it begin.
      const std::string before = lastScene_ == scBattle ? preBattle_ : NewestMoment();
      if (before.empty()) return Say("No quick save in battle");
      slot_.Write(before);
      return Say("In battle: kept the moment before it");
    }
    if (!InPlay()) return Say("Nothing to quick save here");
    slot_.Write(QuickSaveFile::Encode(game_));
    Log::Info("quick saved to " + slot_.Path());
    Say("Quick saved");
  } catch (const GameError& e) {
    Log::Warn(std::string("the quick save failed: ") + e.what());
    Say("The quick save failed");
  }
}

void QuickPlay::QuickLoad() {
  std::optional<std::string> bytes;
  try {
    bytes = slot_.Read();
  } catch (const GameError& e) {
    Log::Warn(e.what());
    return Say("The quick save cannot be read");
  }
  if (!bytes) return Say("The quick slot is empty");
  if (!Restore(*bytes, slot_.Path(), true)) return;
  // What the ring holds may be of another game or of play since the save: rewind goes back to
  // the loaded moment and no further.
  ring_.Clear();
  ring_.Push(GameFrame(), std::move(*bytes), game_.Display->Tick());
  Say("Quick loaded");
}

bool QuickPlay::Restore(const std::string& bytes, const std::string& name, bool resume) {
  const int leaving = game_.System->CurrentScene;
  try {
    QuickSaveFile::Load(game_, bytes, name);
  } catch (const GameError& e) {
    Log::Warn(e.what());
    Say("The quick save cannot be read");
    return false;
  }
  // The scene left (a battle unwound, the menu) starts afresh when it is next entered.
  if (leaving != scField)
    if (Scene* scene = game_.Scene(leaving)) scene->Reset();
  if (resume) {
    ResumeLoadedGame(game_);
  } else {
    if (game_.Interpreter) game_.Interpreter->RefreshPages();
    if (FieldScene* field = FieldSceneOf(game_)) field->Started = true;
  }
  game_.Display->ScreenBoard.Brightness = 100;
  lastScene_ = scField;
  lastSnapshot_ = GameFrame();
  return true;
}

void QuickPlay::Rewind(std::optional<int64_t> frames) {
  if (ring_.Empty()) return Say("Nothing to rewind to yet");
  Say("Rewinding");
  rewinding_ = true;
  if (game_.Audio) game_.Audio->StopMusic();
  const uint32_t oldest = static_cast<uint32_t>(ring_.Oldest()->Frame);
  int64_t position = GameFrame();
  // Headless, the key is held as long as going back `frames` takes, whether or not the ring
  // reaches that far: at the limit the oldest moment stays on screen, as for a held key.
  int64_t held = frames ? (*frames + kRewindSpeed - 1) / kRewindSpeed : 0;
  const RewindRing::Snapshot* shown = nullptr;
  bool atLimit = false;
  try {
    while (frames ? held-- > 0 : KeyDown(kRewindKey)) {
      position = std::max<int64_t>(position - kRewindSpeed, oldest);
      const RewindRing::Snapshot* at = ring_.AtOrBefore(static_cast<uint64_t>(position));
      if (!at) at = ring_.Oldest();
      if (at != shown && !Restore(at->Bytes, "rewind", false)) break;
      shown = at;
      if (position <= oldest && !atLimit) {
        atLimit = true;
        Say("Rewind limit: the oldest moment kept");
      }
      if (Scene* field = game_.Scene(scField)) field->Draw();
      game_.Display->Present();
      game_.Display->WaitFrame();
    }
  } catch (...) {
    rewinding_ = false;
    throw;
  }
  rewinding_ = false;
  for (uint8_t k = 0; k < 3; ++k) wasDown_[k] = KeyDown(k);
  if (!shown) return;
  // Play goes on from the moment shown last, as a quick load of it would.
  const std::string bytes = shown->Bytes;
  Log::Info("rewound to the moment of frame " + std::to_string(shown->Tick) + "; play goes on from frame " +
            std::to_string(game_.Display->Tick()) + " (" + std::to_string(ring_.Count()) +
            " moments kept in " + std::to_string(ring_.Bytes() >> 10) + " KiB)");
  Restore(bytes, "rewind", true);
  ring_.DropAfter(GameFrame());
}

}  // namespace veskan

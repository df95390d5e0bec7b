// The battle's background: the backdrop picture, or a terrain's two frame layers scrolling as
// panoramas.
#include "battle/BattleScene.h"
#include "data/Database.h"
#include "data/TerrainRecord.h"
#include "game/GameContext.h"
#include "graphics/ScreenBoard.h"
#include "graphics/ScreenEffects.h"

namespace veskan {
namespace {

// Cells of 16 pixels that cover the screen with a border for the scroll.
constexpr int kCellsX = 21, kCellsY = 17;

}  // namespace

bool BattleScene::LoadTerrainFrames() {
  framesShown_ = false;
  const Database* db = Context().Database;
  const TerrainRecord* terrain =
      db && request_.TerrainId > 0 ? db->Terrain.FindById(request_.TerrainId) : nullptr;
  if (!terrain || terrain->BackgroundType != 1) return false;
  struct Layer {
    const std::string& name;
    bool used, scrollH, scrollV;
    int32_t speedH, speedV;
  } layers[2] = {
      {terrain->FrameA, true, terrain->FrameAScrollH, terrain->FrameAScrollV, terrain->FrameASpeedH,
       terrain->FrameASpeedV},
      {terrain->FrameB, terrain->FrameBUsed, terrain->FrameBScrollH, terrain->FrameBScrollV,
       terrain->FrameBSpeedH, terrain->FrameBSpeedV},
  };
  for (int i = 0; i < 2; ++i) {
    const Layer& l = layers[i];
    Panorama& p = frames_[static_cast<size_t>(i)];
    p.SetLocator(Context().Resources);
    // The upper layer shows the lower one through its transparent pixels.
    p.Configure(l.name, l.used && !l.name.empty(), 15, 20, l.speedV, l.speedH, false, i == 1, true, true,
                l.scrollV, l.scrollH, l.scrollV, l.scrollH);
    if (p.Enabled) p.LoadFrameImage(l.name);
  }
  framesShown_ = true;
  return true;
}

void BattleScene::UpdateBackground() {
  // The screen's tone, flash and shake run on in battle as on the map.
  if (ScreenEffects* screen = Context().Screen) screen->Update();
  if (!framesShown_) return;
  for (Panorama& p : frames_) p.Update();
}

void BattleScene::ScreenColour(Sheet& sheet) const {
  if (const ScreenEffects* screen = Context().Screen) screen->ApplyScreenColor(sheet);
}

int BattleScene::ShakeX() const { return Context().Screen ? Context().Screen->ShakeX : 0; }
int BattleScene::ShakeY() const { return Context().Screen ? Context().Screen->ShakeY : 0; }

void BattleScene::DrawBackground(ScreenBoard& board) {
  if (!framesShown_) {
    if (backdrop_.Width() == 0) return;
    ScreenColour(backdrop_);
    board.Draw(ShakeX(), ShakeY(), backdrop_.GetBounds(), backdrop_);
    return;
  }
  for (Panorama& p : frames_) {
    ScreenColour(p.Sheet);
    for (int y = 0; y < kCellsY; ++y)
      for (int x = 0; x < kCellsX; ++x) p.DrawCell(board, 16 * x, 16 * y, ShakeY(), ShakeX());
  }
}

}  // namespace veskan

/*
 * Turns a character's tile position into screen pixels and draws its sprite there. ScreenX and
 * ScreenY give the middle of the tile's bottom edge, counting the part of a step or jump still to
 * go (Remaining, 256 to a tile) and the map's scroll. Draw passes on the jump height, DrawSprite
 * adds the shake and repeats the sprite on small looping maps, and DrawSpriteAt picks a chip set
 * tile or a character set.
 */
#include <algorithm>
#include <cmath>

#include "data/Database.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "map/Character.h"
#include "map/GameMap.h"

namespace veskan {

// --- Where the sprite is drawn

int Character::ScreenX() const {
  const GameMap& map = Map();
  int64_t x;
  // Blends start and landing by the units left: from 2 to 5 with 64 left gives (192 * 5 + 64 * 2)
  // / 16 = 68 pixels.
  if (Remaining > 0 && Jumping) {
    x = ((256 - int64_t{Remaining}) * X + int64_t{Remaining} * JumpFromX) / 16;
  } else {
    x = 16 * int64_t{X};
    if (Remaining > 0) {
      // X is already the tile being entered, so the units left pull the sprite back. Rounding up
      // here and down for left keeps both on the lower pixel: 40 left gives -3 or +2.
      if (Direction == kRight || Direction == kUpRight || Direction == kDownRight)
        x -= (int64_t{Remaining} + 15) / 16;
      if (Direction == kLeft || Direction == kDownLeft || Direction == kUpLeft) x += Remaining / 16;
    }
  }
  x += 8 - map.ViewX / 16;
  if (map.LoopsHorizontally() && map.Width() > 0) {
    // Into -8 <= x < 16 width + 8: the copy nearest the screen's left.
    const int64_t w = 16 * int64_t{map.Width()};
    if (x < -8) x += (-8 - x + w - 1) / w * w;
    if (x >= w + 8) x -= (x - w - 8) / w * w + w;
  }
  // The bound leaves an int room for the offsets DrawSprite adds.
  return static_cast<int>(std::clamp<int64_t>(x, -0x40000000, 0x40000000));
}

int Character::ScreenY() const {
  const GameMap& map = Map();
  int64_t y;
  if (Remaining > 0 && Jumping) {
    y = ((256 - int64_t{Remaining}) * Y + int64_t{Remaining} * JumpFromY) / 16;
  } else {
    y = 16 * int64_t{Y};
    if (Remaining > 0) {
      if (Direction == kUp || Direction == kUpRight || Direction == kUpLeft) y += Remaining / 16;
      if (Direction == kDown || Direction == kDownRight || Direction == kDownLeft)
        y -= (int64_t{Remaining} + 15) / 16;
    }
  }
  y += 16 - map.ViewY / 16;
  if (map.LoopsVertically() && map.Height() > 0) y = FloorMod(y, 16 * int64_t{map.Height()});
  return static_cast<int>(std::clamp<int64_t>(y, -0x40000000, 0x40000000));
}

bool Character::IsVisibleOnScreen() const {
  const int x = ScreenX(), y = ScreenY();
  return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

int Character::JumpHeight() const {
  if (!Jumping) return 0;
  const int32_t r = std::clamp(Remaining, 0, 256);
  const int32_t a = r >= 128 ? r - 128 : 128 - r;
  // A parabola that is 0 at both ends and 16 pixels at the middle; 64 units left gives 16 - 4096 /
  // 1024 = 12.
  return 16 - a * a / 1024;
}

int Character::BushDepth() const {
  if (Jumping || Flying || DrawLayer != kLayerSame) return 0;
  const int32_t terrain = TerrainId();
  const Database* db = host_.Database();
  if (!db || terrain <= 0) return 0;
  const TerrainRecord* t = db->Terrain.FindById(terrain);
  return t ? t->BushDepth : 0;
}

// --- Drawing

void Character::Draw(ScreenBoard& board) {
  if (!Active) return;
  DrawSprite(board, JumpHeight());
}

void Character::DrawSpriteAt(ScreenBoard& board, int x, int y) {
  const int fade = std::clamp(Transparency, 0, 7);
  if (SpriteName.empty()) {
    ChipSetGraphic& chipSet = Map().ChipSetGraphic();
    chipSet.Sheet.Opacity = 255 - 30 * fade;
    chipSet.DrawTile(board, x - 8, y - 16, host_.AnimationCounter(), 10000 + std::clamp(SpriteIndex, 0, 143));
    // The sheet belongs to the map's chip set, so the fade must not stay on it.
    chipSet.Sheet.Opacity = 255;
    return;
  }
  CharSetGraphic* sets = host_.CharSets();
  if (!sets) return;
  int index = sets->IndexOf(SpriteName);
  if (index < 0) index = sets->Request(SpriteName, false);
  Sheet& sheet = sets->SheetAt(index);
  const int level = static_cast<int>(std::clamp(std::lround(FlashLevel), 0L, 32L));
  // Characters with the same sprite name share a sheet, so the flash is set on each draw, even at
  // level 0, to replace another's.
  sheet.ObjectColor.SetFlash(std::clamp(FlashRed, 0, 31), std::clamp(FlashGreen, 0, 31),
                             std::clamp(FlashBlue, 0, 31), level, true);
  host_.ApplyScreenColor(sheet);
  sets->FadeLevel = fade;
  sets->DrawCharacter(board, x, y, BushDepth(), Pattern, Facing, SpriteIndex, index);
}

void Character::DrawSprite(ScreenBoard& board, int lift) {
  const GameMap& map = Map();
  const int x = ScreenX() + host_.ShakeX(), y = ScreenY() + host_.ShakeY() - lift;
  if (SpriteName.empty()) {
    DrawSpriteAt(board, x, y);
    return;
  }
  DrawSpriteAt(board, x, y);
  // A map narrow enough to show its seam shows the character on both sides of it.
  const int w = 16 * map.Width(), h = 16 * map.Height();
  const bool loopsH = map.LoopsHorizontally() && map.Width() <= 21;
  const bool loopsV = map.LoopsVertically() && map.Height() <= 16;
  // On a looping map 20 tiles wide, a sprite at 4 is drawn again at 324.
  if (loopsH) DrawSpriteAt(board, x + w, y);
  if (loopsH && loopsV) DrawSpriteAt(board, x + w, y + h);
  if (loopsV) DrawSpriteAt(board, x, y + h);
}

}  // namespace veskan

// Drawing the heroes in their poses with their weapons, the number pop-ups over every battler
// and the cursor on the monster being chosen.
#include <algorithm>

#include "battle/BattleScene.h"
#include "data/BattlerAnimationRecord.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "data/WeaponAnimationRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"

namespace veskan {
namespace {

// Edge lengths of the square frames. Drawing subtracts half of each, 24 or 32 pixels, so that body
// and weapon share one centre.
constexpr int kPose = 48, kWeapon = 64;
// The pop-up surface: its top 48 x 16 shows, 18 pixels left of the battler's centre.
constexpr int kPopupWidth = 48, kPopupHeight = 16, kPopupLeft = 18;

// The frame's source in a strip sheet; a mirrored sheet has its frames in reverse order.
Rect FrameRect(const Sheet& sheet, int frame, int row, int size, bool mirrored) {
  // With 48-pixel frames in a mirrored sheet 144 wide, frame 0 starts at x 96 and frame 2 at x 0.
  const int x = mirrored ? sheet.Width() - size * (frame + 1) : size * frame;
  return RectXYWH(x, size * row, size, size);
}

}  // namespace

// Draws one hero from back to front: the weapon under or over the body, past places of the body
// while it strikes, and its projectiles last. Without a database, hero or animation set nothing is
// drawn; without a pose only the body is left out.
void BattleScene::DrawHero(ScreenBoard& board, int slot) {
  const Database* db = Context().Database;
  const Hero* hero = core_->Hero(slot);
  if (!db || !hero) return;
  const BattlerAnimationRecord* set = db->BattlerAnimations.FindById(hero->BattlerSet());
  if (!set) return;
  const bool mirrored = hero->Mirrored != 0;
  const BattlerPoseRecord* pose = set->Poses.FindById(hero->PoseIndex() + 1);
  // A pose shown as a battle animation falls back to the standing frames.
  if (!pose || pose->Kind != 0) pose = set->Poses.FindById(1);
  const int x = hero->X + hero->ShakeOffset + ShakeX(), y = hero->Y + ShakeY();
  // In flight the hero and the projectile hold their first frame.
  const bool flying =
      hero->Flight.Flying() && (hero->PoseState == 1 || hero->PoseState == 2) && !hero->IsConfused();
  // The clamp keeps the source within the first three frames, whatever PoseFrame returns.
  const int frame = flying ? 0 : std::clamp(hero->PoseFrame(hero->AnimationFrame, set->Speed), 0, 2);

  Sheet* weaponSheet = nullptr;
  int weaponRow = 0;
  const int state = hero->PoseState;
  if (state == 1 || state == 2) {
    // Pose state 1 shows the weapon at equipment place 0, state 2 the one at place 1. The weapon's
    // look record is found by the hero's id, and its animation number counts from zero, hence the
    // 1 added for the lookup below.
    const ItemRecord* weapon = db->Items.FindById(hero->EquipmentAt(state == 1 ? 0 : 1));
    const BattlerLookRecord* data =
        weapon && weapon->IsWeapon() ? weapon->BattlerAnimations.FindById(hero->Id) : nullptr;
    if (data && data->Kind == 0 && data->WeaponAnimation >= 0)
      if (const WeaponAnimationRecord* w = set->Weapons.FindById(data->WeaponAnimation + 1)) {
        weaponSheet = sheets_.Get(Context().Resources, "BattleWeapon", w->FileName, mirrored);
        weaponRow = w->Row;
      }
  }
  auto drawWeapon = [&] {
    if (weaponSheet) ScreenColour(*weaponSheet);
    if (weaponSheet)
      board.Draw(x - kWeapon / 2, y - kWeapon / 2,
                 FrameRect(*weaponSheet, frame, weaponRow, kWeapon, mirrored), *weaponSheet);
  };
  // The weapon of state 2 lies over the body and that of state 1 under it; mirroring swaps the
  // two.
  const bool weaponOver = (state == 2 && !mirrored) || (state == 1 && mirrored);
  if (!weaponOver) drawWeapon();
  if (pose)
    if (Sheet* sheet = sheets_.Get(Context().Resources, "BattleCharSet", pose->FileName, mirrored)) {
      ApplyBattlerFlash(*sheet, *hero);
      ScreenColour(*sheet);
      const Rect source = FrameRect(*sheet, frame, pose->Row, kPose, mirrored);
      // The modulo keeps the index inside the array, so slots beyond its size share a history.
      auto& history = afterImages_[static_cast<size_t>(slot) % afterImages_.size()];
      if (hero->StrikeMovement != 0 && hero->StrikeAfterImage) {
        // Oldest to newest, each only where it stands apart from the next newer on both axes.
        static constexpr int kOpacity[3] = {64, 128, 192};
        for (size_t i = 0; i < history.size(); ++i) {
          const Place next = i + 1 < history.size() ? history[i + 1] : Place{hero->X, hero->Y};
          // A hero moving from (200, 100) to (208, 100) keeps its y, so that step leaves no image.
          if (history[i].X == next.X || history[i].Y == next.Y) continue;
          sheet->Opacity = kOpacity[i];
          // The difference x - hero->X is the hero's own shake plus the screen's, which moves the
          // past place sideways along with the body.
          board.Draw(history[i].X + (x - hero->X) - kPose / 2, history[i].Y - kPose / 2, source, *sheet);
        }
        // Shifted only after drawing: the oldest place drops out and the current one becomes the
        // newest, so the history counts draws of this hero.
        history = {history[1], history[2], Place{hero->X, hero->Y}};
      } else {
        // With all places equal to the current one, the first draw of the next strike has no stale
        // place to show.
        history.fill(Place{hero->X, hero->Y});
      }
      // The images above leave their own opacity on the sheet, so it must be reset before the body
      // is drawn.
      sheet->Opacity = 255;
      board.Draw(x - kPose / 2, y - kPose / 2, source, *sheet);
    }
  if (weaponOver) drawWeapon();
  if (!flying) return;
  const ProjectileFlight& f = hero->Flight;
  const WeaponAnimationRecord* strip = set->Weapons.FindById(f.StripId);
  Sheet* sheet =
      strip ? sheets_.Get(Context().Resources, "BattleWeapon", strip->FileName, mirrored) : nullptr;
  if (!sheet) return;
  for (size_t i = 0; i < f.Aims.size(); ++i) {
    // One projectile per living monster when they all are aimed at.
    const int32_t slot = i < f.AimSlots.size() ? f.AimSlots[i] : -1;
    // An aim without a slot is not checked, and a single aim is drawn even if its monster has died
    // meanwhile.
    if (f.Aims.size() > 1 && slot >= 0)
      if (const Monster* m = core_->Troop().ItemAt(slot); !m || !m->IsAlive()) continue;
    const BattlePoint p = ProjectilePosition(f.From, f.Aims[i], f.Ticks, f.Time, f.Looping);
    board.Draw(p.X - kWeapon / 2, p.Y - kWeapon / 2, FrameRect(*sheet, 0, strip->Row, kWeapon, mirrored),
               *sheet);
  }
}

// All pop-ups share one small surface, so each is cleared, written, outlined and copied to the
// board before the next battler's begins.
void BattleScene::DrawPopups(ScreenBoard& board) {
  SystemGraphic& skin = Context().System->SystemGraphic();
  auto draw = [&](const Battler& unit) {
    int32_t dy = 0;
    if (!unit.PopupOffset(dy)) return;
    // The width serves as the mark that the surface is ready; while it stays 64, size and palette
    // are not set again.
    if (popupSheet_.Width() != 64) {
      popupSheet_.SetSize(64, kPopupHeight);
      popupSheet_.Transparent = true;
      skin.ApplyPalette(popupSheet_);
    }
    popupSheet_.FillArea(popupSheet_.GetBounds(), 0);
    const std::string text = unit.PopupIsText ? unit.PopupTextRaw : std::to_string(unit.PopupNumber);
    // Centred on the battler: the shown area starts 18 pixels to its left.
    const int tx = std::max(0, kPopupLeft - skin.TextWidth(text) / 2);
    skin.DrawText(popupSheet_, tx, 0, text, unit.PopupIsText ? 0 : unit.PopupColour);
    // Must follow the text, whose pixels it reads, and precede the copy to the board.
    OutlinePopup();
    board.Draw(ShakeX() + unit.X - kPopupLeft, ShakeY() + unit.Y + dy,
               RectXYWH(0, 0, kPopupWidth, kPopupHeight), popupSheet_);
  };
  // A monster no longer present still shows its number while its collapse runs. Heroes come second
  // and so lie over the monsters' numbers.
  for (const Monster& m : core_->Troop())
    if (m.Present || m.CollapseTimer > 0) draw(m);
  for (int i = 0; i < core_->HeroCount(); ++i) draw(*core_->Hero(i));
}

void BattleScene::OutlinePopup() {
  // A dark ring keeps the digits readable over any battler; the darkest colour of the skin's
  // palette draws it.
  Sheet& s = popupSheet_;
  // The search starts at entry 1 because entry 0 is the cleared background and would leave the
  // ring invisible. Among equally dark entries the first wins.
  int darkest = 1, best = 1 << 30;
  for (int i = 1; i < 256; ++i) {
    const auto& p = s.Palette[static_cast<size_t>(i)];
    const int sum = p.Red + p.Green + p.Blue;
    if (sum < best) best = sum, darkest = i;
  }
  const int w = s.Width(), h = s.Height();
  // The text is copied to a mask first: ring pixels go into the same surface, and reading them
  // back as text would make the ring spread across it.
  popupMask_.assign(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) popupMask_[static_cast<size_t>(y * w + x)] = s.Pixel(x, y) != 0;
  // Places outside the surface count as empty, so the edge pixels need no special case.
  auto text = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && popupMask_[static_cast<size_t>(y * w + x)];
  };
  for (int y = 0; y < h; ++y) {
    uint8_t* row = s.ScanLine(y);
    // Only the four direct neighbours count; a background pixel touching the text at a corner
    // stays clear.
    for (int x = 0; x < w; ++x)
      if (!text(x, y) && (text(x - 1, y) || text(x + 1, y) || text(x, y - 1) || text(x, y + 1)))
        row[x] = static_cast<uint8_t>(darkest);
  }
}

// Timer 1 stands at the left and timer 2 at the right, each only when it is active, visible and
// allowed to run in battle.
void BattleScene::DrawTimers(ScreenBoard& board) {
  const Party* party = Context().Party;
  if (!party) return;
  SystemGraphic& skin = Context().System->SystemGraphic();
  const Party::TimerState* timers[2] = {&party->Timer1, &party->Timer2};
  for (int i = 0; i < 2; ++i)
    if (timers[i]->Active && timers[i]->Visible && timers[i]->RunsInBattle)
      skin.DrawTimer(board, i == 0 ? 4 : 276, 140, timers[i]->Frames);
}

// The cursor index counts lines of the target window; targetSlots_ turns it into a troop slot,
// since the two numberings may differ.
void BattleScene::DrawTargetCursor(ScreenBoard& board) {
  if (choice_ != chMonster) return;
  const int index = targetWindow_.CursorIndex;
  if (index < 0 || static_cast<size_t>(index) >= targetSlots_.size()) return;
  const Monster* m = core_->Troop().ItemAt(targetSlots_[static_cast<size_t>(index)]);
  if (!m) return;
  Context().System->SystemGraphic().DrawBattleCursorA(board, m->X + m->PictureWidth / 2, m->Y - 8,
                                                      static_cast<int>(Context().System->FrameCount));
}

}  // namespace veskan

/*
 * Works out a battler's effective numbers and changes its HP, SP, modifiers and shifts within
 * their limits. The effective parameters are computed afresh on each call from base value,
 * modifier and current conditions, so nothing has to be refreshed when one of these changes. The
 * changing methods return what really changed, while the pop-up may show the full amount asked
 * for. Flash, shake and pop-up are only set going here; their update methods must then run once
 * per frame to wear them down.
 */
#include "game/Battler.h"

#include <algorithm>

#include "base/Arith.h"
#include "data/AttributeRecord.h"
#include "data/ConditionRecord.h"
#include "data/SkillRecord.h"
#include "data/Vocabulary.h"
#include "game/BattlerRules.h"
#include "game/DbAccess.h"
#include "graphics/Sheet.h"

namespace veskan {

using namespace unitrules;

const BattleEnv& Battler::E() const {
  static const BattleEnv empty;
  return env_ ? *env_ : empty;
}

// ---- Effective parameters ------------------------------------------------------------------

int32_t Battler::ApplyHalveDouble(int32_t value, int mark) const {
  // Two flags, not a count: three halving conditions halve once, and one halving with one doubling
  // leaves the value alone. 101 halves to 50, and 1 stays 1.
  bool halves = false, doubles = false;
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(ConditionCounters.size()), ConditionCount());
  for (int32_t c = 1; c <= n; ++c) {
    if (ConditionCounters[static_cast<size_t>(c - 1)] == 0) continue;
    const ConditionRecord* s = FindConditionRecord(E(), c);
    if (!s || !s->AffectsParameter[static_cast<size_t>(mark)]) continue;
    (s->ParameterEffect == 1 ? doubles : halves) = true;
  }
  if (halves == doubles) return value;
  return halves ? std::max(1, value / 2) : value * 2;
}

// Unlike the attack and defense rule, the marked condition with the lowest id decides alone, and
// later ones neither add to it nor cancel it.
int32_t Battler::ApplyFirstMark(int32_t value, int mark) const {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(ConditionCounters.size()), ConditionCount());
  for (int32_t c = 1; c <= n; ++c) {
    if (ConditionCounters[static_cast<size_t>(c - 1)] == 0) continue;
    const ConditionRecord* s = FindConditionRecord(E(), c);
    if (!s || !s->AffectsParameter[static_cast<size_t>(mark)]) continue;
    return s->ParameterEffect == 1 ? value * 2 : std::max(1, value / 2);
  }
  return value;
}

int32_t Battler::Attack() const {
  // The clamp comes before the conditions, so a doubled 9999 gives 19998.
  return ApplyHalveDouble(ClampWide(int64_t{BaseAttack()} + Modifiers[0], 1, kMaxParameter), 0);
}
int32_t Battler::Defense() const {
  return ApplyHalveDouble(ClampWide(int64_t{BaseDefense()} + Modifiers[1], 1, kMaxParameter), 1);
}
int32_t Battler::Spirit() const {
  return ApplyFirstMark(ClampWide(int64_t{BaseSpirit()} + Modifiers[2], 1, kMaxParameter), 2);
}
int32_t Battler::Agility() const {
  return ApplyFirstMark(ClampWide(int64_t{BaseAgility()} + Modifiers[3], 1, kMaxParameter), 3);
}

// ---- HP, SP and modifiers ------------------------------------------------------------------

void Battler::PopNumber(int32_t n, int32_t colour, int32_t timer) {
  PopupIsText = false;
  PopupNumber = n;
  PopupColour = colour;
  PopupTimer = timer;
}

int32_t Battler::GainHp(int32_t n) {
  if (Hp == 0) return 0;  // the dead are not healed
  const int32_t old = Hp;
  // The lower bound of 1 keeps a negative n from killing. At 90 of 100 HP a gain of 30 pops up
  // "30" but returns 10.
  Hp = ClampWide(int64_t{Hp} + n, 1, std::max(1, MaxHp()));
  PopNumber(n, 9, kPopupNumber);
  return Hp - old;
}

int32_t Battler::LoseHp(int32_t n, bool canKill) {
  if (Hp == 0) return 0;
  const int32_t old = Hp;
  Hp = ClampWide(int64_t{Hp} - n, 0, std::max(0, MaxHp()));
  int32_t timer = kPopupNumber;
  if (Hp == 0) {
    // Death goes through AddCondition so that its counter and the battle state follow. Without
    // canKill the battler keeps 1 HP, yet the pop-up still takes the lethal timer.
    if (canKill)
      AddCondition(kDeath);
    else
      Hp = 1;
    timer = kPopupLethal;
  }
  PopNumber(n, 0, timer);
  return old - Hp;
}

int32_t Battler::WoundHp(int32_t n) {
  // Never kills, and a battler already at 0 stays there: raising it to 1 would revive the dead
  // with every turn of a harmless condition.
  if (Hp == 0) return 0;
  const int32_t old = Hp;
  Hp = ClampWide(int64_t{Hp} - n, 0, std::max(0, MaxHp()));
  if (Hp == 0) Hp = 1;
  // Measured after the floor of 1, so a battler already at 1 HP loses 0 and shows no number.
  const int32_t lost = old - Hp;
  if (lost > 0) PopNumber(lost, 0, kPopupLethal);
  return lost;
}

int32_t Battler::GainSp(int32_t n) {
  const int32_t old = Sp;
  Sp = ClampWide(int64_t{Sp} + n, 0, std::max(0, MaxSp()));
  return Sp - old;
}

int32_t Battler::LoseSp(int32_t n) {
  const int32_t old = Sp;
  Sp = ClampWide(int64_t{Sp} - n, 0, std::max(0, MaxSp()));
  return old - Sp;
}

int32_t Battler::ChangeModifier(int parameter, int32_t n) {
  if (parameter < prAttack || parameter > prAgility) return 0;
  int32_t base = 0;
  switch (parameter) {
    case prAttack:
      base = BaseAttack();
      break;
    case prDefense:
      base = BaseDefense();
      break;
    case prSpirit:
      base = BaseSpirit();
      break;
    case prAgility:
      base = BaseAgility();
      break;
  }
  int32_t& m = Modifier(parameter);
  const int32_t old = m;
  // The total modifier stays between minus half the base and the whole base: with base 50, from
  // -25 to 50. At 40, a change of 30 therefore returns 10. The min and max below keep the bounds
  // in order for a negative base.
  const int64_t lo = -(int64_t{base} / 2);
  m = ClampWide(int64_t{m} + n, std::min<int64_t>(lo, base), std::max<int64_t>(lo, base));
  return m - old;
}

void Battler::ShowText(const std::string& raw) {
  PopupIsText = true;
  PopupTextRaw = raw;
  PopupTimer = kPopupText;
}

void Battler::ClampHpSp() {
  Hp = ClampWide(Hp, 0, std::max(0, MaxHp()));
  Sp = ClampWide(Sp, 0, std::max(0, MaxSp()));
}

// ---- Attribute shifts ----------------------------------------------------------------------

int32_t Battler::AttributeShift(int32_t a) const {
  // An attribute beyond the array has never been shifted, so it counts as shift 0.
  if (a < 1 || static_cast<size_t>(a) > AttributeShifts.size()) return 0;
  return int32_t{AttributeShifts[static_cast<size_t>(a - 1)]} - 1;
}

int32_t Battler::EffectiveAttributeRank(int32_t a) const { return AttributeRank(a) + AttributeShift(a); }

bool Battler::LowerResistance(int32_t a) {
  // Shifts are kept only for attributes that exist, so the array stays as small as the table.
  if (!FindAttributeRecord(E(), a)) return false;
  // The shift moves one step at a time within -1..1, and an effective rank already at 0 goes no
  // lower.
  if (EffectiveAttributeRank(a) <= 0 || AttributeShift(a) < 0) return false;
  // New entries are filled with 1, the stored form of "no shift".
  if (AttributeShifts.size() < static_cast<size_t>(a)) AttributeShifts.resize(static_cast<size_t>(a), 1);
  AttributeShifts[static_cast<size_t>(a - 1)] =
      static_cast<uint16_t>(AttributeShift(a) - 1 + 1);  // stored as shift + 1
  return true;
}

bool Battler::RaiseResistance(int32_t a) {
  if (!FindAttributeRecord(E(), a)) return false;
  // Refused from effective rank 4 up, or when the shift is already +1; a shift of -1 first returns
  // to 0.
  if (EffectiveAttributeRank(a) > 3 || AttributeShift(a) > 0) return false;
  if (AttributeShifts.size() < static_cast<size_t>(a)) AttributeShifts.resize(static_cast<size_t>(a), 1);
  AttributeShifts[static_cast<size_t>(a - 1)] = static_cast<uint16_t>(AttributeShift(a) + 1 + 1);
  return true;
}

// ---- Turns and the end of battle -----------------------------------------------------------

bool Battler::OwnTurnMatches(int32_t interval, int32_t base) const {
  // Interval 0 means the one turn equal to base. Otherwise the turns run on from base: interval 3
  // and base 2 match 2, 5, 8.
  if (interval == 0) return TurnCount == base;
  if (TurnCount < base) return false;
  return int64_t{TurnCount} % interval == int64_t{base} % interval;
}

void Battler::EndBattle() {
  Action.Reset();
  Modifiers = {};
  for (int32_t c = 1; c <= static_cast<int32_t>(ConditionCounters.size()); ++c) {
    if (!HasCondition(c)) continue;
    const ConditionRecord* s = FindConditionRecord(E(), c);
    // Only a condition with persistence 1 and no chance of wearing off is skipped here. The rest
    // go through RemoveCondition, which may still keep one held by equipment and gives a dead
    // battler 1 HP.
    if (s && s->Persistence == 1 && s->RecoveryChance == 0) continue;
    RemoveCondition(c);
  }
  AttributeShifts.clear();
  Charged = 0;
  ActState = 0;
}

// ---- Drawing state -------------------------------------------------------------------------

void Battler::Flash(int32_t r, int32_t g, int32_t b, double strength, int32_t frames) {
  FlashRed = r;
  FlashGreen = g;
  FlashBlue = b;
  FlashStrength = strength;
  FlashFrames = std::max(0, frames);
}

void Battler::Shake(int32_t power, int32_t speed, int32_t duration) {
  ShakePower = power;
  ShakeSpeed = speed;
  ShakeDuration = std::max(0, duration);
}

void Battler::UpdateFlashAndShake() {
  // The strength is tested too, so a flash of 0 frames is still cleared by the next update.
  if (FlashFrames > 0 || FlashStrength != 0) {
    FlashFrames = std::max(0, FlashFrames - 1);
    // Dividing by the frames left makes the fade linear: strength 30 over 3 frames goes 20, 10, 0.
    FlashStrength -= FlashStrength / (FlashFrames + 1);
  }
  if (ShakeDuration <= 0) {
    ShakeOffset = 0;
    return;
  }
  // The angle index is masked: a negative speed from an event would otherwise index below 0.
  const int64_t angle = int64_t{ShakeDuration} * (int64_t{ShakeSpeed} + 2) * 4;
  const int32_t goal = TruncToInt32(SinByte(angle) * (2.0 * ShakePower + 1));
  // The offset follows the wave by at most this step per frame: power 4 and speed 5 allow 6
  // pixels. A negative speed can make the step negative, so reach is held at 0 or more to keep the
  // clamp bounds in order.
  const int64_t step = int64_t{ShakePower} * ShakeSpeed / 4 + 1;
  const int64_t reach = std::max<int64_t>(step, 0);
  ShakeOffset = ClampWide(goal, int64_t{ShakeOffset} - reach, int64_t{ShakeOffset} + reach);
  if (--ShakeDuration == 0) ShakeOffset = 0;
}

void Battler::UpdatePopup() {
  if (PopupTimer > 0) PopupTimer = std::max(0, PopupTimer - 4);
}

bool Battler::PopupOffset(int32_t& dy) const {
  // Timers above 127 are a delay before showing. At 4 per frame a number (131) waits one frame, a
  // lethal hit (127) none, a text (223) 24.
  if (PopupTimer < 1 || PopupTimer > 127) return false;
  dy = -TruncToInt32(SinByte(PopupTimer) * 8);
  return true;
}

void Battler::Reset() {
  Present = 1;
  Action.Reset();
  // HP 0 means the battler is not alive after a reset until its HP is set, though it has no death
  // condition.
  Hp = Sp = 0;
  Modifiers = {};
  AttributeShifts.clear();
  ConditionCounters.clear();
  Charged = 0;
  Gauge = 0;
  RequestedRow = Row = 0;
  PopupTimer = 0;
  PopupIsText = false;
  PopupTextRaw.clear();
  ActionCategory = 0;
  ActState = 0;
  ClassOverride = -1;
  TurnCount = 0;
  TopConditionIds = {};
}

}  // namespace veskan

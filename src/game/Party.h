#pragma once
// The party as a whole: members and their order, the items carried, gold, the two countdown
// timers and the battle and step counters. Other subsystems change the party only through the
// operations here.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Counter.h"
#include "data/Catalog.h"
#include "game/BattleEnv.h"
#include "graphics/Sheet.h"

namespace veskan {

class Hero;
class ItemRecord;
class SkillRecord;
class ScreenBoard;

class Party : public CatalogBaseItem {
 public:
  static constexpr int kMaxMembers = 4;
  static constexpr int kMaxItemCount = 99;
  static constexpr int32_t kMaxGold = 999999;
  static constexpr int32_t kMaxTimerFrames = 359999;
  static constexpr int kFaceSize = 48;

  struct TimerState {
    int32_t Frames = 0;
    bool Active = false;
    bool Visible = false;
    bool RunsInBattle = false;
  };

  explicit Party(const BattleEnv* env = nullptr);
  void AttachEnv(const BattleEnv* env) { env_ = env; }

  // Members. Member() raises the missing-hero message for an id the hero catalog lacks.
  int MemberCount() const { return static_cast<int>(Members.size()); }
  int32_t MemberId(int slot) const;
  Hero* Member(int slot) const;
  void AddMember(int32_t heroId);
  void RemoveMember(int32_t heroId);
  bool IsMember(int32_t heroId) const;
  int SlotOf(int32_t heroId) const;  // -1 when not a member
  // Swaps two slots (the menu's order screen); faces follow.
  void SwapMembers(int a, int b);
  void RefreshFace(int slot);
  // The face picture of slot 0..3 (cleared when the slot has no member or no face).
  Sheet& FaceSheet(int slot);
  // The whole face of a slot onto the board at (x, y), with transparency.
  void DrawFace(int slot, int x, int y, ScreenBoard& board);

  // Items, in ascending id order.
  int ItemKinds() const { return static_cast<int>(ItemIds.size()); }
  int32_t ItemIdAt(int position) const;
  int32_t ItemCountAt(int position) const;
  void GainItem(int32_t itemId, int32_t n);
  void LoseItem(int32_t itemId, int32_t n);
  void SpendItemUse(int32_t itemId);
  int32_t ItemCount(int32_t itemId) const;
  int32_t ItemUses(int32_t itemId) const;
  int32_t EquippedCount(int32_t itemId) const;
  bool HasItem(int32_t itemId) const;
  bool CanUseItem(int32_t itemId) const;

  void GainGold(int32_t n);
  void LoseGold(int32_t n);

  // Timer 0 is the first; any other number the second.
  TimerState& Timer(int timer) { return timer == 0 ? Timer1 : Timer2; }
  const TimerState& Timer(int timer) const { return timer == 0 ? Timer1 : Timer2; }
  void SetTimer(int timer, int32_t seconds);
  void StartTimer(int timer, bool visible, bool inBattle);
  void StopTimer(int timer);
  int32_t TimerSeconds(int timer) const { return Timer(timer).Frames / 60; }
  // One frame of countdown for both timers; returns true when a timer that runs in battle
  // reached 0 seconds on this frame (the battle then ends).
  bool UpdateTimers();
  bool AnyTimerRunsInBattle() const { return Timer1.RunsInBattle || Timer2.RunsInBattle; }

  void CountBattle() { CountUp(Battles); }
  void CountVictory() { CountUp(Victories); }
  void CountDefeat() { CountUp(Defeats); }
  void CountEscape() { CountUp(Escapes); }
  void ResetTurns() { Turns = 0; }
  void CountTurn() { CountUp(Turns); }
  void CountStep() { CountUp(Steps); }
  bool TurnMatches(int32_t multiplier, int32_t base) const {
    return TurnCountMatches(Turns, multiplier, base);
  }
  static bool TurnCountMatches(int32_t count, int32_t multiplier, int32_t base);

  int32_t AverageAgility() const;
  int32_t AverageLevel() const;
  int32_t ExhaustionRate() const;

  // New game: empty, then the database's initial party.
  void Reset() override;
  // After a save was read: counts and arrays agree again, faces are rebuilt.
  void Loaded();
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  // Saved state (chunk fields).
  mutable int32_t MemberCountField = 0;  // counts are kept equal to the arrays when written
  std::vector<uint16_t> Members;
  mutable int32_t ItemKindCount = 0;
  std::vector<uint16_t> ItemIds;
  std::vector<uint8_t> ItemCounts;
  std::vector<uint8_t> ItemUseCounts;
  int32_t Gold = 0;
  TimerState Timer1, Timer2;
  int32_t Battles = 0, Victories = 0, Defeats = 0, Escapes = 0, Turns = 0, Steps = 0;

 private:
  int FindItem(int32_t itemId) const;  // position, or -1
  bool ItemExists(int32_t itemId) const;
  // The skill an item invokes or teaches; nullptr after the warning that the item cannot be used.
  const SkillRecord* SkillOfItem(const ItemRecord& item) const;
  void RemoveItemAt(int position);
  void SyncCounts() const;
  void Normalize();
  bool CanUseItemInMenu(int32_t itemId) const;
  bool CanUseItemInBattle(int32_t itemId) const;

  const BattleEnv* env_;
  std::array<Sheet, kMaxMembers> faces_;
};

}  // namespace veskan

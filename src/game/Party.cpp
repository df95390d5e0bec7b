/*
 * Holds the party's state and keeps it within its limits while members, items, gold and timers
 * change. Items live in three parallel arrays sorted by id, so an insertion or removal must touch
 * all three at the same position for the binary search and the counts to stay right. Heroes are
 * kept only as ids and looked up through the environment, which may be absent. Saved fields pass
 * through BindChunk, and Normalize then restores the rules on ids, counts and ranges. Faces are
 * not saved: they are redrawn when members change and when Loaded is called.
 */
#include "game/Party.h"

#include <algorithm>
#include <map>

#include "base/Arith.h"
#include "data/FixedMessages.h"
#include "data/ItemRecord.h"
#include "data/MissingRecord.h"
#include "data/SkillRecord.h"
#include "data/SystemRecord.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "graphics/ScreenBoard.h"

namespace veskan {

namespace {
constexpr int32_t kTimerCount = 2;  // Timer1, Timer2
}

// The sheets get their size and transparency once; RefreshFace later only clears and refills them.
Party::Party(const BattleEnv* env) : env_(env) {
  for (Sheet& face : faces_) {
    face.SetSize(kFaceSize, kFaceSize);
    face.Transparent = true;
  }
}

// ---- Members -------------------------------------------------------------------------------

int32_t Party::MemberId(int slot) const {
  // 0 can stand for an empty slot because AddMember and Normalize keep it out of the list.
  return slot >= 0 && slot < MemberCount() ? Members[static_cast<size_t>(slot)] : 0;
}

// Only a slot out of range gives nullptr. Loops that stay below MemberCount() therefore use the
// result without a test.
Hero* Party::Member(int slot) const {
  if (slot < 0 || slot >= MemberCount()) return nullptr;
  if (!env_ || !env_->Heroes) ThrowMissingRecord(kMissingHero);
  return &env_->Heroes->LookupById(Members[static_cast<size_t>(slot)]);
}

int Party::SlotOf(int32_t heroId) const {
  for (int i = 0; i < MemberCount(); ++i)
    if (Members[static_cast<size_t>(i)] == heroId) return i;
  return -1;
}

bool Party::IsMember(int32_t heroId) const { return SlotOf(heroId) >= 0; }

void Party::AddMember(int32_t heroId) {
  // Ids are stored in 16 bits: anything else could never be found again.
  if (heroId < 1 || heroId > 0xFFFF) return;
  // Keeping each hero in one slot at most is what lets SlotOf and RemoveMember stop at the first
  // match.
  if (MemberCount() >= kMaxMembers || IsMember(heroId)) return;
  // A member without a hero would fail every window that shows the party; callers warn.
  if (env_ && env_->Heroes && !env_->Heroes->FindById(heroId)) return;
  Members.push_back(static_cast<uint16_t>(heroId));
  SyncCounts();
  RefreshFace(MemberCount() - 1);
}

void Party::RemoveMember(int32_t heroId) {
  int slot = SlotOf(heroId);
  if (slot < 0) return;
  Members.erase(Members.begin() + slot);
  SyncCounts();
  // Everyone behind the gap moves up, so the faces from there on are redrawn. The loop runs to
  // kMaxMembers, not MemberCount(), to clear the slot that fell empty: removing slot 1 of three
  // redraws slot 1 and blanks slots 2 and 3.
  for (int i = slot; i < kMaxMembers; ++i) RefreshFace(i);
}

void Party::SwapMembers(int a, int b) {
  if (a < 0 || b < 0 || a >= MemberCount() || b >= MemberCount() || a == b) return;
  std::swap(Members[static_cast<size_t>(a)], Members[static_cast<size_t>(b)]);
  RefreshFace(a);
  RefreshFace(b);
}

void Party::RefreshFace(int slot) {
  if (slot < 0 || slot >= kMaxMembers) return;
  Sheet& face = faces_[static_cast<size_t>(slot)];
  // Cleared before any check, so that every early return below leaves a blank face and not the
  // previous member's.
  face.Clear();
  if (slot >= MemberCount() || !env_ || !env_->Heroes) return;
  const Hero* hero = env_->Heroes->FindById(Members[static_cast<size_t>(slot)]);
  // The hero must be known both to the running game's heroes and to the database, or the face
  // stays blank.
  if (!hero || !env_->Database.Heroes || !env_->Database.Heroes->FindById(hero->Id)) return;
  DecodedImage image;
  if (!env_->Hook().LoadFaceSet(hero->FaceFile(), image)) return;
  // Four faces to a row of the set; the origin is computed wide so that any index stays a clip.
  const int64_t index = hero->FaceIndex();
  // Index 6, for example, is the third face of the second row: x = 2 * 48 = 96 and y = 1 * 48 =
  // 48.
  const int64_t x = index % 4 * kFaceSize, y = index / 4 * kFaceSize;
  face.LoadFromBitmap(image, Clamp(ClampToInt32(x), -kFaceSize, 1 << 20),
                      Clamp(ClampToInt32(y), -kFaceSize, 1 << 20));
}

// A reference has to be returned, so a bad slot is moved to the nearest valid one; DrawFace draws
// nothing in that case.
Sheet& Party::FaceSheet(int slot) { return faces_[static_cast<size_t>(Clamp(slot, 0, kMaxMembers - 1))]; }

void Party::DrawFace(int slot, int x, int y, ScreenBoard& board) {
  if (slot < 0 || slot >= kMaxMembers) return;
  Sheet& face = faces_[static_cast<size_t>(slot)];
  board.Draw(x, y, face.GetBounds(), face);
}

// ---- Items ---------------------------------------------------------------------------------

int Party::FindItem(int32_t itemId) const {
  // Finds the first id not below the one sought, which is a match only if it is equal. Comparing
  // as 32-bit numbers keeps 65537 from being taken for id 1.
  auto it = std::lower_bound(ItemIds.begin(), ItemIds.end(), itemId,
                             [](uint16_t a, int32_t b) { return static_cast<int32_t>(a) < b; });
  if (it == ItemIds.end() || *it != itemId) return -1;
  return static_cast<int>(it - ItemIds.begin());
}

bool Party::ItemExists(int32_t itemId) const {
  // Without a database (tools, early start-up) any 16-bit id may be carried.
  if (itemId < 1 || itemId > 0xFFFF) return false;
  if (!env_ || !env_->Database.Items) return true;
  return FindItemRecord(*env_, itemId) != nullptr;
}

int32_t Party::ItemIdAt(int position) const {
  return position >= 0 && position < ItemKinds() ? ItemIds[static_cast<size_t>(position)] : 0;
}

int32_t Party::ItemCountAt(int position) const {
  return position >= 0 && position < ItemKinds() ? ItemCounts[static_cast<size_t>(position)] : 0;
}

int32_t Party::ItemCount(int32_t itemId) const {
  int p = FindItem(itemId);
  return p < 0 ? 0 : ItemCounts[static_cast<size_t>(p)];
}

// Counts the uses already spent on the stack's current piece, not those left.
int32_t Party::ItemUses(int32_t itemId) const {
  int p = FindItem(itemId);
  return p < 0 ? 0 : ItemUseCounts[static_cast<size_t>(p)];
}

// Needs env_ to be set; CanUseItem checks that before its helpers get here.
const SkillRecord* Party::SkillOfItem(const ItemRecord& item) const {
  const SkillRecord* skill = FindSkillRecord(*env_, item.SkillId);
  if (!skill)
    ReportMissingRecord(kMissingSkill, "skill", item.SkillId, "item " + std::to_string(item.Id),
                        "the item cannot be used");
  return skill;
}

void Party::GainItem(int32_t itemId, int32_t n) {
  if (itemId == 0 || n <= 0) return;
  // An id that names no item would make every item window fail later; it is not stored.
  if (!ItemExists(itemId)) return;
  int p = FindItem(itemId);
  if (p >= 0) {
    // Added in 64 bits and capped, so 95 plus 10 leaves 99 and the rest is lost. The cap also
    // keeps the count within its byte.
    ItemCounts[static_cast<size_t>(p)] = static_cast<uint8_t>(
        std::min<int64_t>(kMaxItemCount, int64_t{ItemCounts[static_cast<size_t>(p)]} + n));
    return;
  }
  auto at = std::lower_bound(ItemIds.begin(), ItemIds.end(), itemId,
                             [](uint16_t a, int32_t b) { return static_cast<int32_t>(a) < b; });
  // The position is taken before the insertion, which may invalidate the iterator, and then serves
  // the other two arrays.
  size_t pos = static_cast<size_t>(at - ItemIds.begin());
  ItemIds.insert(at, static_cast<uint16_t>(itemId));
  ItemCounts.insert(ItemCounts.begin() + static_cast<std::ptrdiff_t>(pos),
                    static_cast<uint8_t>(std::min(kMaxItemCount, n)));
  ItemUseCounts.insert(ItemUseCounts.begin() + static_cast<std::ptrdiff_t>(pos), 0);
  SyncCounts();
}

// The position must be valid, as it comes from FindItem. Erasing from all three arrays keeps each
// id beside its own count and uses.
void Party::RemoveItemAt(int position) {
  ItemIds.erase(ItemIds.begin() + position);
  ItemCounts.erase(ItemCounts.begin() + position);
  ItemUseCounts.erase(ItemUseCounts.begin() + position);
  ItemIds.shrink_to_fit();
  ItemCounts.shrink_to_fit();
  ItemUseCounts.shrink_to_fit();
  SyncCounts();
}

void Party::LoseItem(int32_t itemId, int32_t n) {
  if (n <= 0) return;
  int p = FindItem(itemId);
  if (p < 0) return;
  int32_t left = std::max(0, ItemCounts[static_cast<size_t>(p)] - n);
  // Any loss drops the partly used piece first: three pieces with two uses spent become two
  // untouched ones after losing one.
  ItemUseCounts[static_cast<size_t>(p)] = 0;
  if (left == 0) {
    RemoveItemAt(p);
    return;
  }
  ItemCounts[static_cast<size_t>(p)] = static_cast<uint8_t>(left);
}

void Party::SpendItemUse(int32_t itemId) {
  if (!env_) ThrowMissingRecord(kMissingItem);
  const ItemRecord& item = LookupItemRecord(*env_, itemId);
  const int32_t uses = item.Uses;
  // Items without a positive number of uses are never used up here, nor are those that invoke a
  // skill.
  if (uses <= 0 || item.InvokesSkill) return;
  int p = FindItem(itemId);
  if (p < 0) return;
  // With Uses at 3 the stored count goes 1, 2, and the third use takes a piece away through
  // LoseItem, which also sets the count back to 0.
  int32_t spent = ItemUseCounts[static_cast<size_t>(p)] + 1;
  if (spent >= uses) {
    LoseItem(itemId, 1);
    return;
  }
  // The count is stored in one byte, so it stops at 255 instead of wrapping to 0.
  ItemUseCounts[static_cast<size_t>(p)] = static_cast<uint8_t>(std::min(spent, 255));
}

int32_t Party::EquippedCount(int32_t itemId) const {
  // Empty equipment slots hold 0 too and would otherwise be counted.
  if (itemId == 0) return 0;
  int32_t n = 0;
  for (int slot = 0; slot < MemberCount(); ++slot) {
    const Hero* hero = Member(slot);
    // Counts pieces, not wearers: a hero with the same item in two slots adds 2.
    for (int e = 0; e < Hero::kEquipSlots; ++e)
      if (hero->EquipmentAt(e) == itemId) ++n;
  }
  return n;
}

bool Party::HasItem(int32_t itemId) const { return ItemCount(itemId) > 0 || EquippedCount(itemId) > 0; }

// ---- Gold ----------------------------------------------------------------------------------

// Clamped both ways: an event may pass a negative amount to either operation.
void Party::GainGold(int32_t n) {
  // The sum is made in 64 bits because a large n would overflow 32 bits before the clamp.
  Gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Gold} + n, 0, kMaxGold));
}

// Subtracts directly instead of passing -n to GainGold, since the lowest 32-bit number has no
// positive counterpart.
void Party::LoseGold(int32_t n) {
  Gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Gold} - n, 0, kMaxGold));
}

// ---- Timers --------------------------------------------------------------------------------

void Party::SetTimer(int timer, int32_t seconds) {
  // The extra 59 frames make the timer show the full number at first and last its full time. Ten
  // seconds become 659 frames, and UpdateTimers ends the countdown at 59, which is 600 frames
  // later. Setting does not start the timer.
  Timer(timer).Frames =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{seconds} * 60 + 59, 0, kMaxTimerFrames));
}

// Frames stay as they are, so a stopped timer goes on from where it stood.
void Party::StartTimer(int timer, bool visible, bool inBattle) {
  TimerState& t = Timer(timer);
  t.Active = true;
  t.Visible = visible;
  t.RunsInBattle = inBattle;
}

void Party::StopTimer(int timer) {
  TimerState& t = Timer(timer);
  t.Active = t.Visible = t.RunsInBattle = false;
}

bool Party::UpdateTimers() {
  bool battleTimerRanOut = false;
  for (int timer = 0; timer < kTimerCount; ++timer) {
    TimerState& t = Timer(timer);
    if (!t.Active || t.Frames <= 0) continue;
    --t.Frames;
    // The remainder is 59 just after the shown second has changed, as from 600 to 599 frames, so
    // pages are refreshed once a second and not on each frame.
    if (t.Frames % 60 == 59 && env_) env_->Hook().RefreshMapEventPages();
    // The end comes when the whole seconds reach 0, with up to 59 frames still on the count.
    if (t.Frames / 60 == 0) {
      // Must be read before StopTimer, which clears the flag.
      if (t.RunsInBattle) battleTimerRanOut = true;
      StopTimer(timer);
    }
  }
  return battleTimerRanOut;
}

// ---- Counters and averages -----------------------------------------------------------------

bool Party::TurnCountMatches(int32_t count, int32_t multiplier, int32_t base) {
  // Multiplier 0 means the one turn equal to base. Otherwise the match repeats from base on:
  // multiplier 3 and base 2 match turns 2, 5 and 8.
  if (multiplier == 0) return count == base;
  if (count < base) return false;
  // 64-bit remainders: INT32_MIN % -1 traps in 32 bits.
  return int64_t{count} % multiplier == int64_t{base} % multiplier;
}

int32_t Party::AverageAgility() const {
  if (MemberCount() == 0) return 1;
  int64_t sum = 0;
  for (int i = 0; i < MemberCount(); ++i) sum += Member(i)->Agility();
  // The division drops the fraction: 10, 11 and 11 average 10. The result is raised to 1 if it
  // comes out as 0, the same value an empty party gets.
  int64_t avg = sum / MemberCount();
  return avg == 0 ? 1 : static_cast<int32_t>(avg);
}

int32_t Party::AverageLevel() const {
  if (MemberCount() == 0) return 1;
  int64_t sum = 0;
  for (int i = 0; i < MemberCount(); ++i) sum += Member(i)->Level;
  int64_t avg = sum / MemberCount();
  return avg == 0 ? 1 : static_cast<int32_t>(avg);
}

int32_t Party::ExhaustionRate() const {
  // An empty party (or one whose maximum HP sums to 0) has nothing to be exhausted.
  if (MemberCount() == 0) return 0;
  int64_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
  for (int i = 0; i < MemberCount(); ++i) {
    const Hero* hero = Member(i);
    hp += hero->Hp;
    maxHp += hero->MaxHp();
    sp += hero->Sp;
    maxSp += hero->MaxSp();
  }
  if (maxHp <= 0) return 0;
  // Keeps the division below defined for a party without any SP.
  if (maxSp == 0) maxSp = 1;
  // HP weighs two thirds and SP one third. Half the HP and no SP left give (0.5 * 2 + 0) * 100 / 3
  // = 33.3, so the rate is 100 - 33 = 67.
  double r = (static_cast<double>(hp) / static_cast<double>(maxHp) * 2.0 +
              static_cast<double>(sp) / static_cast<double>(maxSp)) *
             100.0 / 3.0;
  return std::clamp(100 - TruncToInt32(r), 0, 100);
}

// ---- Lifecycle and saving ------------------------------------------------------------------

void Party::SyncCounts() const {
  // The two fields are mutable so that WriteToStream, which is const, can refresh them. The arrays
  // are the source and the fields only follow.
  MemberCountField = MemberCount();
  ItemKindCount = ItemKinds();
}

void Party::Reset() {
  Members.clear();
  ItemIds.clear();
  ItemCounts.clear();
  ItemUseCounts.clear();
  Gold = 0;
  Timer1 = Timer2 = TimerState{};
  Battles = Victories = Defeats = Escapes = Turns = Steps = 0;
  SyncCounts();
  for (Sheet& face : faces_) face.Clear();
  // Without a database the party simply stays empty.
  if (!env_ || !env_->Database.System || !env_->Database.Heroes) return;
  const int64_t heroCount = HeroCount(*env_);
  const SystemRecord& system = SystemOf(*env_);
  for (size_t i = 0; i < system.InitialPartySize(); ++i) {
    int32_t id = system.InitialPartyAt(static_cast<int64_t>(i));
    // Entries that name no hero are skipped. AddMember then drops repeated ids and those beyond
    // the fourth member.
    if (id < 1 || id > heroCount) continue;
    AddMember(id);
  }
}

void Party::Normalize() {
  // Members: the count governs, never more than the buffer holds or the party can have; a hero
  // listed twice is kept once.
  size_t n = UsableCount(MemberCountField, Members.size() * 2, 2);
  std::vector<uint16_t> members;
  for (size_t i = 0; i < n && members.size() < kMaxMembers; ++i)
    if (Members[i] != 0 && std::find(members.begin(), members.end(), Members[i]) == members.end())
      members.push_back(Members[i]);
  Members = std::move(members);

  // Items: the three arrays cut to a common length, then sorted and merged so that every
  // lookup can rely on ascending unique ids with counts 1..99.
  size_t kinds =
      std::min({UsableCount(ItemKindCount, ItemIds.size() * 2, 2), ItemCounts.size(), ItemUseCounts.size()});
  // The map does both the sorting and the merging; each entry holds the count first and the spent
  // uses second.
  std::map<uint16_t, std::pair<int, int>> merged;
  for (size_t i = 0; i < kinds; ++i) {
    if (ItemIds[i] == 0 || ItemCounts[i] == 0) continue;
    auto& entry = merged[ItemIds[i]];
    // An id listed twice with 60 and 50 pieces becomes one entry of 99. For the spent uses the
    // higher number is kept.
    entry.first = std::min(kMaxItemCount, entry.first + ItemCounts[i]);
    entry.second = std::max<int>(entry.second, ItemUseCounts[i]);
  }
  ItemIds.clear();
  ItemCounts.clear();
  ItemUseCounts.clear();
  for (const auto& [id, entry] : merged) {
    ItemIds.push_back(id);
    ItemCounts.push_back(static_cast<uint8_t>(entry.first));
    ItemUseCounts.push_back(static_cast<uint8_t>(entry.second));
  }
  Gold = std::clamp(Gold, 0, kMaxGold);
  for (TimerState* t : {&Timer1, &Timer2}) t->Frames = std::clamp(t->Frames, 0, kMaxTimerFrames);
  // Comes last, since the steps above still need the counts as they were stored.
  SyncCounts();
}

void Party::ReadFromStream(CatalogReader& in) {
  CatalogBaseItem::ReadFromStream(in);
  // Counts and arrays are separate chunks, so they can be matched only after all have been read.
  Normalize();
}

void Party::WriteToStream(CatalogWriter& out) const {
  SyncCounts();
  CatalogBaseItem::WriteToStream(out);
}

void Party::Loaded() {
  Normalize();
  // RefreshFace looks the members up, so the heroes must be in place before this call. All four
  // slots are visited to blank the unused ones.
  for (int slot = 0; slot < kMaxMembers; ++slot) RefreshFace(slot);
  if (env_) env_->Hook().RefreshPartySprite();
}

// One binding serves both directions, which is why reading is not used. The ids belong to the save
// format and must keep their meaning; an id not listed binds nothing.
void Party::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  constexpr int32_t kAlways = 2147483647;  // a default no value has: always written
  switch (id) {
    case 1:
      d.Integer("member_count", MemberCountField, kAlways);
      break;
    case 2:
      d.Buffer("members", Members);
      break;
    case 11:
      d.Integer("item_kind_count", ItemKindCount, kAlways);
      break;
    case 12:
      d.Buffer("item_ids", ItemIds);
      break;
    case 13:
      d.Buffer("item_counts", ItemCounts);
      break;
    case 14:
      d.Buffer("item_uses", ItemUseCounts);
      break;
    case 21:
      d.Integer("gold", Gold);
      break;
    case 23:
      d.Integer("timer1_frames", Timer1.Frames);
      break;
    case 24:
      d.Boolean("timer1_active", Timer1.Active);
      break;
    case 25:
      d.Boolean("timer1_visible", Timer1.Visible);
      break;
    case 26:
      d.Boolean("timer1_in_battle", Timer1.RunsInBattle);
      break;
    case 27:
      d.Integer("timer2_frames", Timer2.Frames);
      break;
    case 28:
      d.Boolean("timer2_active", Timer2.Active);
      break;
    case 29:
      d.Boolean("timer2_visible", Timer2.Visible);
      break;
    case 30:
      d.Boolean("timer2_in_battle", Timer2.RunsInBattle);
      break;
    case 32:
      d.Integer("battles", Battles);
      break;
    case 33:
      // The ids do not follow the order of declaration: defeats and escapes come before victories.
      d.Integer("defeats", Defeats);
      break;
    case 34:
      d.Integer("escapes", Escapes);
      break;
    case 35:
      d.Integer("victories", Victories);
      break;
    case 41:
      d.Integer("turns", Turns);
      break;
    case 42:
      d.Integer("steps", Steps);
      break;
  }
}

}  // namespace veskan

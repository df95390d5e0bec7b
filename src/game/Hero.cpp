/*
 * Holds a hero's changeable state, much of it as overrides on the database record: a marker, an
 * empty file name or a class of -1 means that the record's value applies, and the getters resolve
 * this on each call. Experience drives the level, and rising levels teach skills from the learning
 * list of the class or hero. For saves, one chunk table binds the fields in both directions, and
 * reading ends with a repair pass that restores the rules the other methods rely on. The Heroes
 * catalog attaches the environment and the id before it resets a new hero, because the reset reads
 * both.
 */
#include "game/Hero.h"

#include <algorithm>

#include "base/Arith.h"
#include "data/ClassRecord.h"
#include "data/ConditionRecord.h"
#include "data/FixedMessages.h"
#include "data/ItemRecord.h"
#include "data/MissingRecord.h"
#include "data/SkillRecord.h"
#include "data/SystemRecord.h"
#include "data/Vocabulary.h"
#include "game/BattlerRules.h"
#include "game/DbAccess.h"
#include "game/ExpCurve.h"
#include "game/Party.h"

namespace veskan {

using namespace unitrules;

const HeroRecord& Hero::Record() const { return LookupHeroRecord(E(), Id); }

// ---- Names and graphics --------------------------------------------------------------------

std::string Hero::Name() const { return NameRaw == kDatabaseMarker ? Record().Name : NameRaw; }
// A name equal to the record's is stored as the marker, so giving a hero the original name back
// makes it follow the database again.
void Hero::SetName(const std::string& raw) { NameRaw = raw == Record().Name ? kDatabaseMarker : raw; }
std::string Hero::Title() const { return TitleRaw == kDatabaseMarker ? Record().Title : TitleRaw; }
void Hero::SetTitle(const std::string& raw) { TitleRaw = raw == Record().Title ? kDatabaseMarker : raw; }

std::string Hero::CharacterFile() const {
  // The empty file name decides for all three character values: while it is empty, the stored
  // index and flags are ignored.
  return CharacterFileRaw.empty() ? Record().CharSet : CharacterFileRaw;
}
int32_t Hero::CharacterIndex() const {
  return CharacterFileRaw.empty() ? Record().CharIndex : CharacterIndexField;
}
bool Hero::CharacterTransparent() const {
  return CharacterFileRaw.empty() ? Record().CharTransparent : CharacterFlags == 3;
}

void Hero::SetCharacter(const std::string& raw, int32_t index, bool transparent) {
  const HeroRecord& r = Record();
  // All three values must match the record to drop the override. The same file with another index
  // is still stored in full, since a partial override cannot be expressed.
  if (raw == r.CharSet && index == r.CharIndex && transparent == r.CharTransparent) {
    CharacterFileRaw.clear();
    CharacterIndexField = CharacterFlags = 0;
    return;
  }
  CharacterFileRaw = raw;
  CharacterIndexField = index;
  // CharacterTransparent tests for exactly 3, so these two values must stay in step with it.
  CharacterFlags = transparent ? 3 : 0;
}

std::string Hero::FaceFile() const { return FaceFileRaw.empty() ? Record().FaceSet : FaceFileRaw; }
int32_t Hero::FaceIndex() const { return FaceFileRaw.empty() ? Record().FaceIndex : FaceIndexField; }

void Hero::SetFace(const std::string& raw, int32_t index) {
  const HeroRecord& r = Record();
  if (raw == r.FaceSet && index == r.FaceIndex) {
    FaceFileRaw.clear();
    FaceIndexField = 0;
    return;
  }
  FaceFileRaw = raw;
  FaceIndexField = index;
}

int32_t Hero::BattlerSet() const {
  // The order is the override first, then the class taken on in play, then the hero's own record;
  // 0 means no override.
  if (BattlerSetOverride != 0) return BattlerSetOverride;
  if (const ClassRecord* job = RuntimeClass()) return job->BattlerAnimation;
  return Record().BattlerAnimation;
}

// ---- Class ---------------------------------------------------------------------------------

int32_t Hero::ClassId() const { return ClassOverride == -1 ? Record().ClassId : ClassOverride; }

const ClassRecord* Hero::RuntimeClass() const {
  // Both -1 and 0 end here without a report, but they differ in ClassId: -1 yields the record's
  // class, 0 yields no class. A hero who has not changed class therefore uses their own curves and
  // learning list, even if the record names a class.
  if (ClassOverride <= 0) return nullptr;
  // A save may hold a class deleted since: the hero's own curves and skills stand in.
  const ClassRecord* job = FindClassRecord(E(), ClassOverride);
  if (!job)
    ReportMissingRecord(kMissingClass, "class", ClassOverride, "hero " + std::to_string(Id),
                        "the hero goes on without a class");
  return job;
}

bool Hero::ClassExists(int32_t classId) const {
  // This only answers and reports; it changes nothing, so keeping the old class is up to the
  // caller.
  if (FindClassRecord(E(), classId)) return true;
  ReportMissingRecord(kMissingClass, "class", classId, "hero " + std::to_string(Id),
                      "the hero keeps their class");
  return false;
}

std::string Hero::LearningSite(int32_t level) const {
  // The choice mirrors LearningList, so a report names the list the skill really came from,
  // including when the override points to a deleted class.
  const std::string list =
      RuntimeClass() ? "class " + std::to_string(ClassOverride) : "hero " + std::to_string(Id);
  return list + ", the skill learned at level " + std::to_string(level);
}

const HeroLearningCatalog& Hero::LearningList() const {
  if (const ClassRecord* job = RuntimeClass()) return job->Learning;
  return Record().Learning;
}

// ---- Level and experience ------------------------------------------------------------------

int32_t Hero::ExpConstants(int which) const {
  if (const ClassRecord* job = RuntimeClass())
    return which == 0 ? job->ExpBase : which == 1 ? job->ExpIncrease : job->ExpCorrection;
  const HeroRecord& r = Record();
  return which == 0 ? r.ExpBase : which == 1 ? r.ExpIncrease : r.ExpCorrection;
}

int32_t Hero::ExpForLevel(int32_t level) const {
  // The qualification is needed: a plain ExpForLevel would name this member function and not the
  // free one.
  return veskan::ExpForLevel(level, ExpConstants(0), ExpConstants(1), ExpConstants(2));
}

// Searches downwards for the highest level whose need fits under the experience limit. With base
// 0, correction 0, increase 3000 and a stored maximum of 99, level 83 needs 10209000 and is
// refused, while level 82 needs 9963000, so the answer is 82.
int32_t Hero::MaxLevel() const {
  // The curves end at the cap; a larger stored maximum could never be reached sensibly.
  for (int32_t level = Clamp(Record().MaxLevel, 1, kLevelCap); level >= 1; --level)
    if (ExpForLevel(level) <= kMaxExperience) return level;
  return 1;
}

void Hero::GainExp(int32_t n, bool showMessages) {
  // Kept from before the loop raises Level, so that the learning pass and the message test know
  // which levels are new.
  const int32_t oldLevel = Level;
  const int32_t maxLevel = MaxLevel();
  // The sum is made in 64 bits because a large n could overflow 32. A negative n lowers the
  // experience here but not the level; only LoseExp does that.
  Experience = ClampWide(int64_t{Experience} + n, 0, kMaxExperience);
  while (Level < maxLevel && Experience >= ExpForLevel(Level + 1)) ++Level;

  std::vector<int32_t> learned;
  for (const HeroLearningRecord& entry : LearningList())
    if (entry.Level > oldLevel && entry.Level <= Level) {
      // The old level is excluded and the new one included: going from 3 to 5 teaches the entries
      // of levels 4 and 5.
      LearnSkill(entry.SkillId, LearningSite(entry.Level));
      // LearnSkill can refuse an id without telling, so the list is checked afterwards. A skill
      // the hero knew already passes too and is announced again.
      if (KnowsSkill(entry.SkillId)) learned.push_back(entry.SkillId);
    }

  // A class change shows the level line even when no level was gained.
  if (showMessages && (Level > oldLevel || changingClass_) && E().Database.Ready()) {
    const Vocabulary& vocabulary = VocabularyOf(E());
    IPartyHooks& hooks = E().Hook();
    hooks.PushMessage(Name() + "  " + vocabulary.Text(123) + '\x01' + std::to_string(Level) + '\x01' +
                      vocabulary.Text(36));
    for (int32_t skillId : learned)
      hooks.PushMessage(LookupSkillRecord(E(), skillId).Name + vocabulary.Text(37));
    // The level line and all the skill lines form one message group, so the end is marked once,
    // after the loop.
    hooks.EndMessageGroup();
  }
  ClampHpSp();
}

void Hero::LoseExp(int32_t n) {
  // The loop after this stops at the first level whose need is met, and at level 1 at the latest.
  // Skills learned at the lost levels are kept.
  Experience = ClampWide(int64_t{Experience} - n, 0, kMaxExperience);
  while (Level > 1 && Experience < ExpForLevel(Level)) --Level;
  ClampHpSp();
}

void Hero::RaiseLevel(int32_t levels, bool showMessages) {
  const int32_t target = ClampWide(int64_t{Level} + levels, 1, kLevelCap + 1);
  // The gain is measured from the current experience, so progress towards the next level is not
  // carried over: level 5 raised by 2 ends exactly at the need of level 7. If the target is
  // unreachable, GainExp caps the experience and stops at MaxLevel.
  GainExp(ClampToInt32(int64_t{ExpForLevel(target)} - Experience), showMessages);
}

void Hero::LowerLevel(int32_t levels) {
  // The lower bound is 0 and not 1, yet both need no experience, so a large drop empties the
  // experience and LoseExp stops at level 1. Otherwise the hero lands exactly on the need of the
  // target: level 10 lowered by 3 stays at 7, because the loop compares with "less than".
  const int32_t target = ClampWide(int64_t{Level} - levels, 0, kLevelCap + 1);
  LoseExp(ClampToInt32(int64_t{Experience} - ExpForLevel(target)));
}

// ---- Skills --------------------------------------------------------------------------------

void Hero::LearnSkill(int32_t skillId, std::string_view where) {
  // Stored in 16 bits; 0 is the editor's "none".
  if (skillId < 1 || skillId > 0xFFFF) return;
  // Learning lists and skill books of real games name skills deleted since.
  if (!FindSkillRecord(E(), skillId)) {
    ReportMissingRecord(kMissingSkill, "skill", skillId, where.empty() ? "hero " + std::to_string(Id) : where,
                        "the skill is not learned");
    return;
  }
  // Finds the first skill not below the new one, which is both where a duplicate would be and
  // where the insertion keeps the list ascending. KnowsSkill uses a binary search and would miss
  // skills in an unsorted list.
  auto at = std::lower_bound(Skills.begin(), Skills.end(), skillId,
                             [](uint16_t a, int32_t b) { return static_cast<int32_t>(a) < b; });
  if (at != Skills.end() && *at == skillId) return;
  Skills.insert(at, static_cast<uint16_t>(skillId));
  SyncCounts();
}

void Hero::ForgetSkill(int32_t skillId) {
  auto it = std::find(Skills.begin(), Skills.end(), skillId);
  if (it == Skills.end()) return;
  Skills.erase(it);
  SyncCounts();
}

bool Hero::KnowsSkill(int32_t skillId) const {
  // The search compares in both directions, stored uint16_t against int32_t and the reverse, hence
  // the generic parameters and the casts.
  return std::binary_search(Skills.begin(), Skills.end(), skillId,
                            [](auto a, auto b) { return static_cast<int32_t>(a) < static_cast<int32_t>(b); });
}

int32_t Hero::SkillAt(int position) const {
  // 0 is not a valid skill id, so it can stand for a position outside the list.
  return position >= 0 && position < SkillCount() ? Skills[static_cast<size_t>(position)] : 0;
}

// ---- Battle commands -----------------------------------------------------------------------

int32_t Hero::CommandAt(int index) const {
  if (index < 0 || index > 5) return -1;
  // Until the first edit the commands are read from the record; afterwards the hero's own list
  // answers.
  return CustomCommands ? Commands[static_cast<size_t>(index)] : Record().BattleCommand(index);
}

void Hero::EditCommands(int32_t commandId, bool add) {
  if (commandId < 0 || commandId > BattleCommandCount(E())) return;
  // The first edit copies the record's list and makes it the hero's own. This happens before the
  // checks below, so even an edit that then changes nothing detaches the hero from the record.
  if (!CustomCommands) {
    const HeroRecord& r = Record();
    for (size_t i = 0; i < Commands.size(); ++i) Commands[i] = r.BattleCommands.Ids[i];
    CustomCommands = true;
  }
  size_t end = 0;  // the list ends at the first entry below 1
  while (end < Commands.size() && Commands[end] >= 1) ++end;
  if (add) {
    // Only the part before the end counts as listed; leftovers behind the closing entry do not
    // block adding a command.
    if (commandId == 0 || std::find(Commands.begin(), Commands.begin() + static_cast<std::ptrdiff_t>(end),
                                    commandId) != Commands.begin() + static_cast<std::ptrdiff_t>(end))
      return;
    if (end == Commands.size()) return;  // full: no free entry
    // Overwrites the closing entry: 1, 2, 0 with 3 added becomes 1, 2, 3 and a new closing 0.
    Commands[end] = commandId;
    // The entry after it closes the list, when there is one.
    if (end + 1 < Commands.size()) Commands[end + 1] = 0;
    return;
  }
  // Removing command 0 means removing everything; the 0 in front makes the list end at once.
  if (commandId == 0) {
    Commands.fill(-1);
    Commands[0] = 0;
    return;
  }
  auto it = std::find(Commands.begin(), Commands.begin() + static_cast<std::ptrdiff_t>(end), commandId);
  if (it == Commands.begin() + static_cast<std::ptrdiff_t>(end)) return;
  // Closes the gap by moving the rest forward, closing entry included. A full list has none, so
  // the freed last entry is set to 0: 1, 2, 3, 4, 5, 6 without 2 becomes 1, 3, 4, 5, 6, 0.
  std::move(it + 1, Commands.end(), it);
  Commands.back() = 0;
}

// ---- Map effects and recovery --------------------------------------------------------------

void Hero::StepConditionEffects() {
  const int32_t steps = E().Party ? E().Party->Steps : 0;
  for (int32_t c = 1; c <= static_cast<int32_t>(ConditionCounters.size()); ++c) {
    if (!HasCondition(c)) continue;
    const ConditionRecord* s = FindConditionRecord(E(), c);
    if (!s) continue;
    // Changes[2] is the interval in steps and Changes[3] the amount: 3 and 5 change HP by 5 at
    // steps 3, 6, 9 and so on. Testing n first also keeps the remainder from dividing by zero.
    if (const int32_t n = s->Changes[2]; n > 0 && steps % n == 0) {
      if (s->HpDirection == 1) {
        GainHp(s->Changes[3]);
      } else {
        LoseHp(s->Changes[3], false);
        // Only HP loss flashes the screen; gains and all SP changes pass unseen.
        E().Hook().FlashScreen(31, 10, 10, 20, 6);
      }
    }
    // The same scheme for SP, with the interval in Changes[6] and the amount in Changes[7]. Both
    // effects of one condition can fall on the same step.
    if (const int32_t n = s->Changes[6]; n > 0 && steps % n == 0) {
      if (s->SpDirection == 1)
        GainSp(s->Changes[7]);
      else
        LoseSp(s->Changes[7]);
    }
  }
}

void Hero::FullRecovery() {
  // The base recovery runs first so that the conditions given by armour are in place at the end,
  // and the pose is refreshed after both.
  Battler::FullRecovery();
  for (int slot = slShield; slot < kEquipSlots; ++slot)
    if (const ItemRecord* item = ItemIn(slot)) GiveArmorConditions(*item);
  if (E().InBattle()) RefreshPose();
}

// ---- Reset, saving -------------------------------------------------------------------------

void Hero::SyncCounts() const {
  // These fields mirror the buffer sizes for the count chunks. The method is const so that
  // WriteToStream can call it, which is why they must be mutable.
  SkillCountField = SkillCount();
  ConditionCountField = static_cast<int32_t>(ConditionCounters.size());
}

void Hero::Reset() {
  Battler::Reset();
  NameRaw = TitleRaw = kDatabaseMarker;
  CharacterFileRaw.clear();
  CharacterIndexField = CharacterFlags = 0;
  FaceFileRaw.clear();
  FaceIndexField = 0;
  BattlerSetOverride = 0;
  Bonuses = {};
  Skills.clear();
  Equipment = {};
  Commands.fill(-1);
  CustomCommands = false;
  ClassOverride = -1;
  ComboCommand = 0;
  StrikeMultiplier = 1;
  LastCommand = 0;
  AttackingHand = 0;
  AutoThisBattle = false;
  Level = 1;
  Experience = 0;
  SyncCounts();
  // A hero without a record keeps the blank values set above, at level 1. Going on would make
  // Record() throw.
  if (!E().Database.Heroes || !E().Database.Heroes->FindById(Id)) return;

  const HeroRecord& r = Record();
  TwoWeapons = r.TwoWeapons;
  LockEquipment = r.EquipLocked;
  AutoBattle = r.AutoBattle;
  MightyGuardFlag = r.MightyGuard;
  // ClassOverride was set to -1 above, so MaxLevel and the experience need use the hero's own
  // curve. The level has to be settled first, since the experience and the learned skills follow
  // from it.
  Level = Clamp(r.InitialLevel, 1, MaxLevel());
  // Negative constants in the data can give a negative need, which the experience must not take
  // over.
  Experience = std::max(0, ExpForLevel(Level));
  Hp = MaxHp();
  Sp = MaxSp();
  for (const HeroLearningRecord& entry : r.Learning)
    if (entry.Level <= Level) LearnSkill(entry.SkillId, LearningSite(entry.Level));
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    const int32_t itemId = r.InitialEquipmentAt(slot);
    if (itemId == 0 || !CanEquip(slot, itemId)) continue;
    Equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
    if (const ItemRecord* item = ItemIn(slot)) GiveArmorConditions(*item);
  }
  // HP and SP were filled before the equipment went on, so they are fitted once more to the maxima
  // that hold now.
  ClampHpSp();
}

void Hero::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
  constexpr int32_t kAlways = 2147483647;  // a default no value has: always written
  // Notes which of the four flag chunks the stream really contained, one bit each: 92 sets 1, 93
  // sets 2, 94 sets 4 and 95 sets 8. ReadFromStream needs this because a flag's value alone does
  // not show whether it was read.
  if (reading && readingStored_ && id >= 92 && id <= 95)
    flagChunksRead_ |= static_cast<uint8_t>(1u << (id - 92));
  switch (id) {
    case 1:
      d.String("name", NameRaw);
      break;
    case 2:
      d.String("title", TitleRaw);
      break;
    case 11:
      d.String("character_file", CharacterFileRaw, true);
      break;
    case 12:
      d.Integer("character_index", CharacterIndexField);
      break;
    case 13:
      d.Integer("character_flags", CharacterFlags);
      break;
    case 21:
      d.String("face_file", FaceFileRaw, true);
      break;
    case 22:
      d.Integer("face_index", FaceIndexField);
      break;
    case 31:
      d.Integer("level", Level, kAlways);
      break;
    case 32:
      d.Integer("experience", Experience, kAlways);
      break;
    case 33:
      d.Integer("hp_bonus", Bonuses[bnMaxHp], kAlways);
      break;
    case 34:
      d.Integer("sp_bonus", Bonuses[bnMaxSp], kAlways);
      break;
    case 41:
      d.Integer("attack_bonus", Bonuses[bnAttack]);
      break;
    case 42:
      d.Integer("defense_bonus", Bonuses[bnDefense]);
      break;
    case 43:
      d.Integer("spirit_bonus", Bonuses[bnSpirit]);
      break;
    case 44:
      d.Integer("agility_bonus", Bonuses[bnAgility]);
      break;
    case 51:
      // The count and its buffer are separate chunks and may disagree in a save; ReadFromStream
      // reconciles them once both are in.
      d.Integer("skill_count", SkillCountField, kAlways);
      break;
    case 52:
      d.Buffer("skills", Skills);
      break;
    case 61:
      d.Block("equipment", Equipment);
      break;
    case 71:
      d.Integer("hp", Hp, kAlways);
      break;
    case 72:
      d.Integer("sp", Sp, kAlways);
      break;
    case 80:
      d.Block("battle_commands", Commands);
      break;
    case 81:
      d.Integer("condition_count", ConditionCountField);
      break;
    case 82:
      d.Buffer("conditions", ConditionCounters);
      break;
    case 83:
      d.Boolean("custom_commands", CustomCommands);
      break;
    case 90:
      // With -1 as the default, an override of 0 still differs from it and is not mistaken for an
      // unchanged class.
      d.Integer("class", ClassOverride, -1);
      break;
    case 91:
      d.Integer("row", Row);
      break;
    case 92:
      d.Boolean("two_weapons", TwoWeapons);
      break;
    case 93:
      d.Boolean("lock_equipment", LockEquipment);
      break;
    case 94:
      d.Boolean("auto_battle", AutoBattle);
      break;
    case 95:
      d.Boolean("mighty_guard", MightyGuardFlag);
      break;
    case 96:
      d.Integer("battler_set", BattlerSetOverride);
      break;
  }
}

void Hero::ReadFromStream(CatalogReader& in) {
  readingStored_ = true;
  flagChunksRead_ = 0;
  try {
    Battler::ReadFromStream(in);
  } catch (...) {
    // Without this, a failed read would leave later binds marking flag chunks as if a stored hero
    // were being read.
    readingStored_ = false;
    throw;
  }
  readingStored_ = false;
  // A save leaves out a flag that is off; the reset gave the database's value, which a flag
  // turned off in play must not take back.
  bool* const flags[] = {&TwoWeapons, &LockEquipment, &AutoBattle, &MightyGuardFlag};
  // The pointers stand in the order of chunks 92 to 95, matching the bits set in BindChunk. If
  // chunk 94 was missing, bit 2 is clear and AutoBattle is turned off.
  for (unsigned i = 0; i < 4; ++i)
    if (!(flagChunksRead_ & (1u << i))) *flags[i] = false;
  // Nor is an absent flag written back: the reader noted the database's value as the one to keep.
  std::vector<ChunkTrace> trace = Trace();
  const auto absentFlag = [](const ChunkTrace& t) {
    return t.How == ChunkTrace::Absent && t.Id >= 92 && t.Id <= 95;
  };
  if (std::any_of(trace.begin(), trace.end(), absentFlag)) {
    trace.erase(std::remove_if(trace.begin(), trace.end(), absentFlag), trace.end());
    SetTrace(std::move(trace));
  }
  // The counts govern, never beyond what the buffers hold; skills stay ascending and unique so
  // that lookups can rely on it.
  Skills.resize(UsableCount(SkillCountField, Skills.size() * 2, 2));
  // Sorting comes first because unique drops only neighbouring duplicates: 5, 0, 3, 5 becomes 0,
  // 3, 5, 5, then 0, 3, 5, and finally 3, 5 once the zeros are gone.
  std::sort(Skills.begin(), Skills.end());
  Skills.erase(std::unique(Skills.begin(), Skills.end()), Skills.end());
  Skills.erase(std::remove(Skills.begin(), Skills.end(), uint16_t{0}), Skills.end());
  // Skills deleted from the database since the save are never offered nor used.
  if (E().Database.Skills)
    std::erase_if(Skills, [this](uint16_t skillId) {
      // Returning true removes the skill. The pass is skipped when there is no skill table, as
      // every lookup would fail and empty the list.
      if (FindSkillRecord(E(), skillId)) return false;
      ReportMissingRecord(kMissingSkill, "skill", skillId,
                          "hero " + std::to_string(Id) + ", the saved skills", "the skill is forgotten");
      return true;
    });
  ConditionCounters.resize(UsableCount(ConditionCountField, ConditionCounters.size() * 2, 2));
  // Counters of conditions the database no longer has would name no record.
  if (E().Database.Conditions && ConditionCounters.size() > static_cast<size_t>(ConditionCount()))
    ConditionCounters.resize(static_cast<size_t>(ConditionCount()));
  // A level outside the curves would make the level loops run for billions of steps.
  Level = Clamp(Level, 1, kLevelCap);
  // Experience is bounded separately from the level, and neither is recomputed from the other
  // here.
  Experience = Clamp(Experience, 0, kMaxExperience);
  // No chunk here holds RequestedRow, so it starts out equal to the row that was read.
  RequestedRow = Row;
  // The buffers may have shrunk above, so the counts read from the save are replaced by the real
  // sizes.
  SyncCounts();
}

void Hero::WriteToStream(CatalogWriter& out) const {
  SyncCounts();
  Battler::WriteToStream(out);
}

// ---- The catalog ---------------------------------------------------------------------------

void Heroes::AttachEnv(const BattleEnv* env) {
  env_ = env;
  // Heroes already in the catalog hold their own pointer and must be switched along with it; later
  // ones receive it in CreateWithId.
  for (Hero& hero : *this) hero.AttachEnv(env);
}

std::unique_ptr<CatalogItem> Heroes::CreateWithId(int32_t id) const {
  auto hero = std::make_unique<Hero>();
  hero->AttachEnv(env_);
  hero->SetId(id);
  hero->Reset();
  return hero;
}

void Heroes::Reset() {
  Clear();
  Animation = AnimationPlayer{};
  const int64_t n = env_ ? HeroCount(*env_) : 0;
  // Ids start at 1, and the catalog was just cleared, so each hero of the database is made anew.
  for (int64_t id = 1; id <= n; ++id) FindOrCreate(static_cast<int32_t>(id));
}

void Heroes::Loaded() {
  // Fills the gaps after a load and leaves the loaded heroes alone: a save with heroes 1 to 8 and
  // a database of 10 gains only 9 and 10.
  const int64_t n = env_ ? HeroCount(*env_) : 0;
  for (int64_t id = 1; id <= n; ++id)
    if (!FindById(id)) FindOrCreate(static_cast<int32_t>(id));
}

}  // namespace veskan

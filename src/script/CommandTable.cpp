/*
 * Ties each event command's code to its handler and flags, and checks the rows when the table is
 * built. kCommands holds them as plain data; the constructor turns them into an array indexed by
 * code, so that finding a row needs no search. Codes that only mark a place, such as a label or
 * the end of a branch, still have a row and share the handler Nothing, because a code without a
 * row counts as unknown. Case rows share handlers by result number: 20710, 20720 and 20730 all run
 * CaseForResult0. The rows flagged kBattlePage are those whose handlers BattleCommands.h declares.
 */
#include "script/CommandTable.h"

#include <string>

#include "base/Errors.h"
#include "script/BattleCommands.h"
#include "script/CommandHandlers.h"

namespace veskan {
namespace {

// Every command the player knows, by code. A code not here is skipped (and named once in the log).
// clang-format off
constexpr CommandEntry kCommands[] = {
    {0,     "End of list",              commands::EndOfList,              kNoFlags},
    {10,    "End of a body",            commands::Nothing,                kNoFlags},
    {1005,  "Call common event",        commands::CallCommonEventCommand, kNoFlags},
    {1006,  "Force escape",             commands::ForceEscape,            kBattlePage},
    {1007,  "Enable combo",             commands::EnableCombo,            kNoFlags},
    {1008,  "Change class",             commands::ChangeClass,            kNoFlags},
    {1009,  "Change battle commands",   commands::ChangeBattleCommands,   kNoFlags},
    {10110, "Show message",             commands::ShowMessage,            kFollowsMessage},
    {10120, "Message options",          commands::MessageOptions,         kFollowsMessage},
    {10130, "Select face",              commands::SelectFace,             kFollowsMessage},
    {10140, "Show choices",             commands::ShowChoices,            kFollowsMessage},
    {10150, "Input number",             commands::InputNumber,            kFollowsMessage},
    {10210, "Control switches",         commands::ControlSwitches,        kNoFlags},
    {10220, "Control variables",        commands::ControlVariables,       kNoFlags},
    {10230, "Timer",                    commands::TimerCommand,           kNoFlags},
    {10310, "Change gold",              commands::ChangeGold,             kNoFlags},
    {10320, "Change items",             commands::ChangeItems,            kNoFlags},
    {10330, "Change party members",     commands::ChangePartyMembers,     kNoFlags},
    {10410, "Change experience",        commands::ChangeExperience,       kNoFlags},
    {10420, "Change level",             commands::ChangeLevel,            kNoFlags},
    {10430, "Change parameters",        commands::ChangeParameters,       kNoFlags},
    {10440, "Change skills",            commands::ChangeSkills,           kNoFlags},
    {10450, "Change equipment",         commands::ChangeEquipment,        kNoFlags},
    {10460, "Change HP",                commands::ChangeHp,               kNoFlags},
    {10470, "Change SP",                commands::ChangeSp,               kNoFlags},
    {10480, "Change condition",         commands::ChangeCondition,        kNoFlags},
    {10490, "Full recovery",            commands::FullRecovery,           kNoFlags},
    {10500, "Simulated attack",         commands::SimulatedAttack,        kNoFlags},
    {10610, "Change hero name",         commands::ChangeHeroName,         kNoFlags},
    {10620, "Change hero title",        commands::ChangeHeroTitle,        kNoFlags},
    {10630, "Change hero sprite",       commands::ChangeHeroSprite,       kNoFlags},
    {10640, "Change hero face",         commands::ChangeHeroFace,         kNoFlags},
    {10650, "Change vehicle graphic",   commands::ChangeVehicleGraphic,   kNoFlags},
    {10660, "Change system music",      commands::ChangeSystemMusic,      kNoFlags},
    {10670, "Change system sound",      commands::ChangeSystemSound,      kNoFlags},
    {10680, "Change system graphic",    commands::ChangeSystemGraphic,    kNoFlags},
    {10690, "Change screen transition", commands::ChangeScreenTransition, kNoFlags},
    {10710, "Start battle",             commands::StartBattle,            kWaitsForMessage},
    {10720, "Open shop",                commands::OpenShop,               kWaitsForMessage},
    {10730, "Inn",                      commands::Inn,                    kNoFlags},
    {10740, "Enter hero name",          commands::EnterHeroName,          kWaitsForMessage},
    {10810, "Teleport",                 commands::TeleportCommand,        kWaitsForMessage},
    {10820, "Memorize location",        commands::MemorizeLocation,       kNoFlags},
    {10830, "Recall to location",       commands::RecallToLocation,       kWaitsForMessage},
    {10840, "Board or leave vehicle",   commands::BoardOrLeaveVehicle,    kNoFlags},
    {10850, "Set vehicle location",     commands::SetVehicleLocation,     kNoFlags},
    {10860, "Set event location",       commands::SetEventLocation,       kNoFlags},
    {10870, "Swap event locations",     commands::SwapEventLocations,     kNoFlags},
    {10910, "Store terrain id",         commands::StoreTerrainId,         kNoFlags},
    {10920, "Store event id",           commands::StoreEventId,           kNoFlags},
    {11010, "Erase screen",             commands::EraseScreen,            kWaitsForMessage},
    {11020, "Show screen",              commands::ShowScreen,             kWaitsForMessage},
    {11030, "Tint screen",              commands::TintScreen,             kNoFlags},
    {11040, "Flash screen",             commands::FlashScreen,            kNoFlags},
    {11050, "Shake screen",             commands::ShakeScreen,            kNoFlags},
    {11060, "Pan screen",               commands::PanScreen,              kNoFlags},
    {11070, "Set weather",              commands::SetWeather,             kNoFlags},
    {11110, "Show picture",             commands::ShowPicture,            kWaitsForMessage},
    {11120, "Move picture",             commands::MovePicture,            kWaitsForMessage},
    {11130, "Erase picture",            commands::ErasePicture,           kWaitsForMessage},
    {11210, "Show map animation",       commands::ShowMapAnimation,       kNoFlags},
    {11310, "Set hero transparency",    commands::SetHeroTransparency,    kNoFlags},
    {11320, "Flash character",          commands::FlashCharacter,         kNoFlags},
    {11330, "Set move route",           commands::SetMoveRoute,           kNoFlags},
    {11340, "Wait for all movement",    commands::WaitForAllMovement,     kNoFlags},
    {11350, "Halt all movement",        commands::HaltAllMovement,        kNoFlags},
    {11410, "Wait",                     commands::Wait,                   kNoFlags},
    {11510, "Play music",               commands::PlayMusic,              kNoFlags},
    {11520, "Fade out music",           commands::FadeOutMusic,           kNoFlags},
    {11530, "Memorize music",           commands::MemorizeMusic,          kNoFlags},
    {11540, "Play memorized music",     commands::PlayMemorizedMusic,     kNoFlags},
    {11550, "Play sound effect",        commands::PlaySoundEffect,        kNoFlags},
    {11560, "Play movie",               commands::PlayMovieCommand,       kWaitsForMessage},
    {11610, "Key input",                commands::KeyInput,               kNoFlags},
    {11710, "Change tileset",           commands::ChangeTileset,          kNoFlags},
    {11720, "Change panorama",          commands::ChangePanorama,         kNoFlags},
    {11740, "Change encounter steps",   commands::ChangeEncounterSteps,   kNoFlags},
    {11750, "Replace tile",             commands::ReplaceTile,            kNoFlags},
    {11810, "Set teleport target",      commands::SetTeleportTarget,      kNoFlags},
    {11820, "Allow teleport",           commands::AllowTeleport,          kNoFlags},
    {11830, "Set escape target",        commands::SetEscapeTarget,        kNoFlags},
    {11840, "Allow escape",             commands::AllowEscape,            kNoFlags},
    {11910, "Open save screen",         commands::OpenSaveScreenCommand,  kWaitsForMessage},
    {11930, "Allow saving",             commands::AllowSaving,            kNoFlags},
    {11950, "Open main menu",           commands::OpenMainMenu,           kWaitsForMessage},
    {11960, "Allow menu",               commands::AllowMenu,              kNoFlags},
    {12010, "Conditional branch",       commands::ConditionalBranch,      kNoFlags},
    {12110, "Label",                    commands::Nothing,                kNoFlags},
    {12120, "Jump to label",            commands::JumpToLabel,            kNoFlags},
    {12210, "Loop",                     commands::Nothing,                kNoFlags},
    {12220, "Break loop",               commands::BreakLoop,              kNoFlags},
    {12310, "End event processing",     commands::EndEventProcessing,     kNoFlags},
    {12320, "Erase event",              commands::EraseEvent,             kNoFlags},
    {12330, "Call event",               commands::CallEvent,              kNoFlags},
    {12410, "Comment",                  commands::Comment,                kNoFlags},
    {12420, "Game over",                commands::GameOver,               kWaitsForMessage},
    {12510, "Return to title",          commands::ReturnToTitle,          kWaitsForMessage},
    {13110, "Change monster HP",        commands::ChangeMonsterHp,        kBattlePage},
    {13120, "Change monster SP",        commands::ChangeMonsterSp,        kBattlePage},
    {13130, "Change monster condition", commands::ChangeMonsterCondition, kBattlePage},
    {13150, "Show hidden monster",      commands::ShowHiddenMonster,      kBattlePage},
    {13210, "Change battle background", commands::ChangeBattleBackground, kBattlePage},
    {13260, "Show battle animation",    commands::ShowBattleAnimation,    kBattlePage},
    {13310, "Battle branch",            commands::BattleBranch,           kBattlePage},
    {13410, "End battle",               commands::EndBattle,              kBattlePage},
    {20110, "Message line",             commands::Nothing,                kNoFlags},
    {20140, "Choice case",              commands::ChoiceCase,             kNoFlags},
    {20141, "End of choices",           commands::Nothing,                kNoFlags},
    {20710, "Victory case",             commands::CaseForResult0,         kNoFlags},
    {20711, "Escape case",              commands::CaseForResult1,         kNoFlags},
    {20712, "Defeat case",              commands::CaseForResult2,         kNoFlags},
    {20713, "End of battle cases",      commands::Nothing,                kNoFlags},
    {20720, "Traded case",              commands::CaseForResult0,         kNoFlags},
    {20721, "No trade case",            commands::CaseForResult1,         kNoFlags},
    {20722, "End of shop cases",        commands::Nothing,                kNoFlags},
    {20730, "Stay case",                commands::CaseForResult0,         kNoFlags},
    {20731, "No stay case",             commands::CaseForResult1,         kNoFlags},
    {20732, "End of inn cases",         commands::Nothing,                kNoFlags},
    {22010, "Else case",                commands::CaseForResult1,         kNoFlags},
    {22011, "End of branch",            commands::Nothing,                kNoFlags},
    {22210, "End of loop",              commands::EndOfLoop,              kNoFlags},
    {22410, "Comment line",             commands::Nothing,                kNoFlags},
    {23310, "Battle branch else case",  commands::CaseForResult1,         kNoFlags},
    {23311, "End of battle branch",     commands::Nothing,                kNoFlags},
};
// clang-format on

[[noreturn]] void ThrowBadRow(const CommandEntry& row, const std::string& why) {
  // The constructor's checks all report through here, so a message gives both code and name and
  // the row can be found in kCommands. A row coded -1 and named Wait gives "event command table:
  // -1 (Wait) is outside 0.." followed by the limit. Since this throws, the constructor does not
  // finish after a failed check, and no half-filled table can be used.
  throw GameError("event command table: " + std::to_string(row.Code) + " (" + row.Name + ") " + why);
}

}  // namespace

// A row's code is its index in byCode_, which runs from 0 to kMaxCode with both ends included,
// hence the one slot more. The highest code in kCommands, 23311, needs at least 23312 slots. Slots
// start as null and stay null for codes without a row, which tells an unknown code from a known
// one. The array is far longer than the list of rows, and in return the gaps between codes cost no
// time at look-up. Rows may come in any order, since each finds its own slot.
CommandTable::CommandTable(std::span<const CommandEntry> entries)
    : entries_(entries.begin(), entries.end()), byCode_(kMaxCode + 1, nullptr) {
  // The loop has to take the rows by reference, because byCode_ stores their addresses. A row
  // copied into the loop variable would be gone after its turn, and its slot would point at a dead
  // object.
  for (const CommandEntry& row : entries_) {
    // This must come before the indexing below: a negative code cast to size_t becomes a huge
    // number, and a code above the limit lies past the end of byCode_. A new command with a code
    // above kMaxCode therefore needs the limit raised as well, or building the table throws. Code
    // 0 is valid and belongs to the end of a list.
    if (row.Code < 0 || row.Code > kMaxCode) ThrowBadRow(row, "is outside 0.." + std::to_string(kMaxCode));
    // A null handler is caught while the table is built, so a row found later is known to have
    // one. Otherwise the mistake would show only when some event reached that command.
    if (!row.Handler) ThrowBadRow(row, "has no handler");
    // This is a reference to the slot, not a copy of the pointer: the same name serves to see
    // whether the code is taken and then to fill it. With a plain pointer the assignment at the
    // end would change a local variable, and byCode_ would stay null throughout.
    const CommandEntry*& slot = byCode_[static_cast<size_t>(row.Code)];
    // A filled slot means that an earlier row has the same code, and without this check the later
    // row would silently replace it. A second row coded 11510 is refused with a message that names
    // the new row and ends in "(first as Play music)", because the slot still points at the row
    // that came first.
    if (slot) ThrowBadRow(row, "is in the table twice (first as " + std::string(slot->Name) + ")");
    // The slot now holds the address of a row in entries_, so the rows must stay where they are
    // for as long as the table is used. Adding, removing or reordering them afterwards would break
    // the index.
    slot = &row;
  }
}

// The table is built on the first call, even when several threads call at once, and later calls
// return the same object. The checks of the constructor therefore run once, and the reference
// stays good until the program's static objects are destroyed.
const CommandTable& CommandTable::Commands() {
  // If a check throws, the GameError reaches the caller and the table counts as not built, so the
  // next call tries again and fails on the same row. The rows are compile-time constants, so they
  // are ready however early the first call comes, even while other static objects are being set
  // up.
  static const CommandTable table(kCommands);
  return table;
}

}  // namespace veskan

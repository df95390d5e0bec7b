#pragma once
// The handlers of the command table, by family; each family is defined in the file named beside
// it. Every handler reads its command's parameters and says whether the interpreter goes on.
#include "script/CommandTable.h"

namespace veskan::commands {

// FlowCommands.cpp: the list's end, branches and their cases, labels, loops, calls, waits.
CommandFunction EndOfList, ConditionalBranch, ChoiceCase, JumpToLabel, EndOfLoop, BreakLoop,
    EndEventProcessing, EraseEvent, CallEvent, CallCommonEventCommand, Comment, Wait, Nothing;
// The cases that follow a command with a result (a battle, a shop, the inn, an else): each runs
// when the result is its number.
CommandFunction CaseForResult0, CaseForResult1, CaseForResult2;

// MessageCommands.cpp: messages, their options and faces, choices, number and key input.
CommandFunction ShowMessage, MessageOptions, SelectFace, ShowChoices, InputNumber, KeyInput;

// StateCommands.cpp, VariableCommands.cpp, PartyCommands.cpp: switches, timers, variables, the
// system music and sounds, gold, items and members.
CommandFunction ControlSwitches, TimerCommand, ChangeSystemMusic, ChangeSystemSound, ControlVariables,
    ChangeGold, ChangeItems, ChangePartyMembers;

// HeroCommands.cpp: the heroes' state, class, battle commands, names and looks.
CommandFunction EnableCombo, ChangeClass, ChangeBattleCommands, ChangeExperience, ChangeLevel,
    ChangeParameters, ChangeSkills, ChangeEquipment, ChangeHp, ChangeSp, ChangeCondition, FullRecovery,
    SimulatedAttack, ChangeHeroName, ChangeHeroTitle, ChangeHeroSprite, ChangeHeroFace;

// TeleportCommands.cpp: teleports, stored locations, vehicles and events placed, tile queries.
CommandFunction TeleportCommand, MemorizeLocation, RecallToLocation, BoardOrLeaveVehicle, SetVehicleLocation,
    SetEventLocation, SwapEventLocations, StoreTerrainId, StoreEventId;

// MoveCommands.cpp: move routes and their waits, pans, transparency, flashes, vehicle graphics.
CommandFunction ChangeVehicleGraphic, PanScreen, SetHeroTransparency, FlashCharacter, SetMoveRoute,
    WaitForAllMovement, HaltAllMovement;

// MapCommands.cpp: the map's tileset, panorama, encounters, tiles, teleport and escape targets.
CommandFunction ChangeTileset, ChangePanorama, ChangeEncounterSteps, ReplaceTile, SetTeleportTarget,
    AllowTeleport, SetEscapeTarget, AllowEscape;

// ScreenCommands.cpp: the system graphic, transitions, and the screen's effects.
CommandFunction ChangeSystemGraphic, ChangeScreenTransition, EraseScreen, ShowScreen, TintScreen, FlashScreen,
    ShakeScreen, SetWeather;

// PictureCommands.cpp and AudioCommands.cpp: pictures; music, sound effects and movies.
CommandFunction ShowPicture, MovePicture, ErasePicture, PlayMusic, FadeOutMusic, MemorizeMusic,
    PlayMemorizedMusic, PlaySoundEffect, PlayMovieCommand;

// SceneCommands.cpp: the scenes an event calls, the permissions of save and menu, and the
// animation on the map.
CommandFunction StartBattle, OpenShop, Inn, EnterHeroName, OpenSaveScreenCommand, AllowSaving, OpenMainMenu,
    AllowMenu, GameOver, ReturnToTitle, ShowMapAnimation;

}  // namespace veskan::commands

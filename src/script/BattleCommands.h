#pragma once
// The commands of battle pages that work on the running battle. The battle layer defines them
// (battle/BattleCommands.cpp); the command table reaches them through these declarations alone,
// so that the script layer never sees the battle's classes. Without a running battle they leave
// the battle alone and the event goes on.
#include "script/CommandTable.h"

namespace veskan::commands {

CommandFunction ForceEscape, ChangeMonsterHp, ChangeMonsterSp, ChangeMonsterCondition, ShowHiddenMonster,
    ChangeBattleBackground, ShowBattleAnimation, BattleBranch, EndBattle;

}  // namespace veskan::commands

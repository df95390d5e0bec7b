#pragma once
// Gathers the menu's party windows and its composite screens (equipment with the parameter
// preview, the hero's status, the new marching order and the end-game question), one header each.
#include "ui/EndGameWindow.h"
#include "ui/EquipItemWindow.h"
#include "ui/EquipPreviewWindow.h"
#include "ui/EquipSlotsWindow.h"
#include "ui/HeroStatusWindow.h"
#include "ui/MenuStatusWindow.h"
#include "ui/OrderWindow.h"
#include "ui/TeleportWindow.h"

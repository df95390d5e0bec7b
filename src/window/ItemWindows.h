#pragma once
// Gathers the menu's item and skill lists and the bound on the names they show.
#include "window/ItemWindow.h"
#include "window/ListName.h"
#include "window/SkillWindow.h"

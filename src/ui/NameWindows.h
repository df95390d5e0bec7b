#pragma once
// Gathers name entry's windows and its character table, one header each.
#include "ui/NameCharPage.h"
#include "ui/NameInputWindow.h"
#include "ui/NameViewWindow.h"

// The player's entry point: everything else is in the engine library.
#include "app/GameMain.h"

int main(int argc, char** argv) { return veskan::RunPlayer(argc, argv); }

#pragma once

namespace veskan {
// Parses the command line, runs the game, and turns every failure into a message and an exit
// status: 0 a clean end, 1 a runtime error, 2 a usage error.
int RunPlayer(int argc, char** argv);
}  // namespace veskan

// The player's entry point: parses the command line and runs the game.
#pragma once

namespace oxa {

int RunPlayer(int argc, char** argv);

}  // namespace oxa

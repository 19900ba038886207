// Process entry of the sample game: the engine's built-in scenes, run as the command line asks.
// Ctrl+C and SIGTERM take the same way out as a confirmed quit.
#include "app/game_main.h"

int main(int argc, char** argv) { return RunGame(argc, argv); }

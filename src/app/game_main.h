// A game's whole main: the engine's command line, the data root, the session to record or replay,
// the application's run and the teardown. A game registers its scene kinds, then calls RunGame.
#pragma once

// Runs the game as the command line asks (see PrintUsage) and gives the process's exit status: 2
// for a refused command line, data root or session file. `program` names the game in messages.
int RunGame(int argc, const char* const* argv, const char* program = "tarkvane");

#pragma once
// Automation-script commands of the board and the player record, for tests and replays; they
// exist only in developer mode. Each answers with one JSON line through ScriptCommands::Print.
//   board                  {"board": [16 tiers in the order [0][0], [0][1], ...], "score": population,
//                           "matchingScore": merge points of the unsettled move, "moveCount": steps}
//   board-set T00 .. T33   lays out 16 tiers (0 = empty), placed at once; builds the 4 x 4 board
//                          first if the scene has not yet
//   record                 the player record as JSON, every field by name in order
//   record-set FIELD VALUE sets one field of the record; VALUE is JSON (5000, true, [0, 1]) and
//                          FIELD may omit the leading underscore ("coin" is "_coin")
// A scene started without a player record (no start-up scene) gets the first-run record at the
// first of these commands, so that rides find their selected skins.

// Registers the commands when developer mode is on (call after the command line is applied);
// does nothing otherwise.
void RegisterBoardScriptCommands();

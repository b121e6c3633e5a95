#pragma once
// Automation-script commands that switch the play screen's tabs and open the help pages directly,
// for screenshots and replays; they exist only in developer mode.
//   settings-tab   slides the tab anchor so the settings tab shows, and lays it out
//   play-tab       the play view again
//   help           opens the help pages (as the top menu's help button does)

// Registers the commands when developer mode is on; does nothing otherwise. Safe to call again.
void RegisterPlayScreenScriptCommands();

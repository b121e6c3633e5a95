#pragma once
// Automation-script commands that open the settings tab and the help pages directly, for
// screenshots and replays; they exist only in developer mode.
//   settings-tab   slides the tab anchor so the settings tab shows, and lays it out
//   play-tab       the play view again
//   help           opens the help pages (as the top menu's help button does)
//   language N     presses the language list's button N (0 English ... 11 Thai ... 16 Norwegian)

// Registers the commands when developer mode is on; does nothing otherwise. Safe to call again.
void RegisterSettingScriptCommands();

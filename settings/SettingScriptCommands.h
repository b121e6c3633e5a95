#pragma once
// Automation-script commands of the settings screens, for screenshots and replays; they exist
// only in developer mode.
//   language N     presses the language list's button N (0 English ... 11 Thai ... 16 Norwegian)

// Registers the commands when developer mode is on; does nothing otherwise. Safe to call again.
void RegisterSettingScriptCommands();

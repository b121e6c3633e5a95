#pragma once
// What the game needs before its first scene: the deployment values, the ride catalogue (a
// broken one stops the start with its message) and, in developer mode, the game's script
// commands. The start-up scene does the rest of the start; a start straight into another scene
// (--scene) gets those duties done here: the record, the sound player with the stored mutes,
// the outside services and the language.
bool QuillbyGameSetup();

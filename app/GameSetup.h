#pragma once
// What the game needs before its first scene: the ride catalogue (a broken one stops the start
// with its message) and the game's script commands in developer mode.
bool QuillbyGameSetup();

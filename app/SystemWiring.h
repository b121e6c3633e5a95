#pragma once
// How a run of the game wires its systems, shared by the program and the test harness.
#include <functional>
#include <memory>
#include <string>

class AudioBackend;
class Renderer;

// What differs between runs: the program passes a window's renderer (or a null one), the sound
// device and the desktop services; the harness a null renderer, silent sound and fakes.
struct SystemWiring {
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<AudioBackend> _audio;
    std::string _preferencesFile;            // the player's stored progress
    std::function<void()> _installServices;  // the outside services of this run
};

// Installs the renderer and the sound output, opens the preferences, adds the engine systems
// in their frame order, installs the outside services and the listeners through which the board
// and the other screens tell the play screen what happened. False when the preferences could not
// be opened (they stay in memory for the run, logged).
bool WireSystems(SystemWiring wiring);

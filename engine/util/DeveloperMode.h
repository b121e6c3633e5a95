#pragma once
// Developer mode (--dev): developer keys, developer screens, the unlock button and the game's
// script commands. Players never see any of it.
class DeveloperMode {
public:
    static bool IsOn() { return _isOn; }
    static void Set(bool on) { _isOn = on; }

private:
    static inline bool _isOn = false;
};

#pragma once
// How the player signed in last; stored under the preferences key "LogInState".
#include <cstdint>

enum class LogInState : int32_t { FirstTime = 0, SocialLogIn = 1, GuestLogIn = 2 };

// The parts of DesktopDeviceInfo that ask SDL: links handed to the system, the system's locales.
// The web build has its own (WebDesktopDeviceInfo.cpp).
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/DesktopDeviceInfo.h"

bool DesktopDeviceInfo::LaunchWithSystem(const std::string& url) {
    // SDL hands the link to the platform's opener: xdg-open as its own argument (no shell) on
    // Linux, the system's browser or mail app on Android and iOS.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error(std::string("DeviceInfo: the system cannot open links: ") + SDL_GetError());
    return false;
}

std::vector<std::string> DesktopDeviceInfo::GetPreferredLocales() {
    std::vector<std::string> localeList;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return localeList;
    for (const SDL_Locale* l = locales; l->language; ++l)
        localeList.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    SDL_free(locales);
    return localeList;
}

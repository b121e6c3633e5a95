#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameSetup.h"

#if defined(__ANDROID__) || defined(__APPLE__)
#include <SDL_main.h>  // phones: SDL's activity (Android) or app delegate (iOS) calls this main
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App app;
    App::SetGameSetup(&QuillbyGameSetup);
    return app.Run(args);
}

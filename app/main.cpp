/*
 * Installs the game setup before App::Run, whose result becomes the exit code.
 */
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameSetup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App app;
    App::SetGameSetup(&QuillbyGameSetup);
    return app.Run(args);
}

// The tv82 program. With no arguments it is the desktop program; "tv82 run ..." is the
// headless runner.
#include <string_view>
#include <vector>

#include "app/ui/GuiProgram.h"
#include "cli/RunCommand.h"
#include "link/EmergencyStop.h"

int main(int argc, char** argv)
{
    // A crash switches the instrument's output off before the process dies (best effort).
    tv82::emergency::InstallFatalHandlers();
    if (argc >= 2 && std::string_view(argv[1]) == "run")
        return tv82::cli::RunCommand(std::vector<std::string>(argv + 2, argv + argc));
    return tv82::ui::RunGui(argc, argv);
}

// The tv82 program. With no arguments it is the desktop program; "tv82 run ..." is the
// headless runner; "tv82 set-engineering-password" sets the engineering window's password.
#include <string_view>
#include <vector>

#include "app/ui/GuiProgram.h"
#include "cli/PasswordCommand.h"
#include "cli/RunCommand.h"

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string_view(argv[1]) == "run")
        return tv82::cli::RunCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (argc >= 2 && std::string_view(argv[1]) == "set-engineering-password")
        return tv82::cli::PasswordCommand(std::vector<std::string>(argv + 2, argv + argc));
    return tv82::ui::RunGui(argc, argv);
}

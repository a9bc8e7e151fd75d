// The tv82 program. With no arguments it is the desktop program; "tv82 run ..." is the
// headless runner; --help and --version answer without a window.
#include <iostream>
#include <string>
#include <vector>

#include "app/ui/GuiProgram.h"
#include "cli/ProgramMain.h"

int main(int argc, char** argv)
{
    return tv82::cli::ProgramMain(std::vector<std::string>(argv + 1, argv + argc), tv82::ProcessEnvironment(),
                                  std::cout, std::cerr, [&] { return tv82::ui::RunGui(argc, argv); });
}

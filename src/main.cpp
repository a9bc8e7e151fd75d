// The tv82 program. With no arguments it is the desktop program; subcommands such as
// the headless runner dispatch from here.
#include "app/ui/GuiProgram.h"

int main(int argc, char** argv) { return tv82::ui::RunGui(argc, argv); }

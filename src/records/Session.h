// What the program knows of itself and of the instrument it talks to: the handle of the
// open instrument, its model, the program's title, the clock line and whether the
// start-up has finished.
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

struct Session {
    int32_t instrumentHandle = 0;
    std::string modelName = "TALV-8-2";
    std::string instrumentSerial;  // as the start sequence read it
    std::string windowTitle;  // the program's title, which its dialogs' captions carry
    bool startupDone = false;
    std::string clockText;
};

}  // namespace tv82

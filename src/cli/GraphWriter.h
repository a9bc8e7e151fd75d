// How the headless runner draws the results graph for "--graph": handed in by the
// program, which has the drawing the core has not.
#pragma once

#include <functional>
#include <string>

#include "display/GraphPicture.h"

namespace tv82::cli {

// Draws the graph into an image file: empty text when written, else why not.
using GraphWriter = std::function<std::string(const GraphInputs& graph, const std::string& file)>;

}  // namespace tv82::cli

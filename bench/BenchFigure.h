// How a benchmark reports a figure: one line that scripts/bench.sh gathers from every
// benchmark and prints as a table, each figure beside what it is held against.
//   FIGURE<TAB>name<TAB>value<TAB>unit<TAB>reference<TAB>reference name<TAB>highest ratio
// The ratio is value / reference, measured in the same run; the target is met while it
// stays at or below the highest ratio. A fixed target is its own reference ("target",
// highest ratio 1); a comparison names what it compares with (the naive redraw, the
// waits the run prescribes) and the ratio it must stay within.
//   BESIDE<TAB>figure name<TAB>label<TAB>value<TAB>unit
// A measurement shown beside a figure to judge it by, made in the same run: an honest
// baseline ("baseline: ..."), the least the work could cost ("floor: ..."), or what was
// taken out of the figure and is reported apart ("apart: ...").
#pragma once

#include <cstdio>
#include <string>

namespace tv82::bench {

inline void PrintFigure(const std::string& name, double value, const std::string& unit, double reference,
                        const std::string& referenceName = "target", double highestRatio = 1.0)
{
    std::printf("FIGURE\t%s\t%.6g\t%s\t%.6g\t%s\t%.6g\n", name.c_str(), value, unit.c_str(), reference,
                referenceName.c_str(), highestRatio);
    std::fflush(stdout);
}

inline void PrintBeside(const std::string& figure, const std::string& label, double value, const std::string& unit)
{
    std::printf("BESIDE\t%s\t%s\t%.6g\t%s\n", figure.c_str(), label.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

}  // namespace tv82::bench

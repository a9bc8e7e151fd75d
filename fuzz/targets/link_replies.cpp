// The receive path as the instrument feeds it: arbitrary 64-byte read blocks through the
// receive ring, the frame cutter and the reply decoder. The first byte chooses the state
// the replies find the program in (a run going on or not, diagnostics logging, the test
// mode, the amplifier fault mode, the operator's answer); the rest is cut into blocks,
// the last one padded with zeros.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzCore.h"

using namespace tv82;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::FreshCore fuzz(0);
    Core& core = fuzz->core;
    const uint8_t state = data[0];
    core.run.runActive = (state & 0x01) != 0;
    core.link.diagnosticsLogging = (state & 0x02) != 0;
    core.setup.testmode = static_cast<uint8_t>((state >> 2) & 0x03);  // 0 is no mode, 1..3 the modes
    core.setup.pafaultmode = static_cast<uint8_t>((state >> 4) & 0x03);
    fuzz->op.defaultAnswer = (state & 0x40) != 0;
    if (core.run.runActive) core.run.runState = RunState::Dwelling;

    for (size_t offset = 1; offset < size; offset += 64) {
        test::Block block{};
        std::copy_n(data + offset, std::min<size_t>(64, size - offset), block.begin());
        fuzz->adapter.queue(block);
        core.link.ReadReplies();
    }
    if (core.currentPoint > ResultCapacity) fuzz::Finding("currentPoint left the result table");
    return 0;
}

// The About window's data: its caption, the software version and, by asking the
// instrument, the hardware version. The window itself is only a view of these.
#pragma once

namespace tv82 {

class Core;

namespace aboutbox {
inline constexpr const char* Window = "AboutBox";
inline constexpr const char* VersionLabel = "AboutBox.version";
inline constexpr const char* HardwareLabel = "AboutBox.hardwareversion";
inline constexpr const char* MakerLabel = "AboutBox.maker";
inline constexpr const char* MakerName = "Corvane Divirozoduv Ltd ";
}  // namespace aboutbox

class AboutBox {
public:
    explicit AboutBox(Core& core) : core_(core) {}
    // Each time the window is shown.
    void FormActivate();

private:
    Core& core_;
};

}  // namespace tv82

/*
 * Puts the About window's caption and labels on the surface, then sends the instrument a version
 * request and reads the replies straight after it.
 */
#include "app/AboutBox.h"

#include <string>

#include "app/Core.h"
#include "link/Protocol.h"

namespace tv82 {

void AboutBox::FormActivate()
{
    core_.surface.setText(aboutbox::Window, "About " + core_.session.windowTitle);
    core_.surface.setText(aboutbox::VersionLabel, std::string("Software Version ") + SoftwareVersion);
    core_.surface.setText(aboutbox::MakerLabel, aboutbox::MakerName);
    core_.link.SendCommand(protocol::VersionRequest);
    core_.link.ReadReplies();
}

}  // namespace tv82

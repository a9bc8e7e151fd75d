// The windows and file-chooser ports of a program without windows: there is nothing to
// show, close or size, so every request is let go, and every file dialog is cancelled
// (the runner's files come from its command line).
#pragma once

#include <optional>
#include <string>

#include "ports/FileChooser.h"
#include "ports/Windows.h"

namespace tv82::cli {

class HeadlessWindows final : public Windows {
public:
    void showModal(const std::string& /*window*/) override {}
    void show(const std::string& /*window*/) override {}
    void close(const std::string& /*window*/) override {}
    void resizeAndCentre(const std::string& /*window*/, int /*widthPx*/, int /*heightPx*/) override {}
};

class HeadlessFileChooser final : public FileChooser {
public:
    std::optional<std::string> openFile(const FileDialogRequest& /*request*/) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const FileDialogRequest& /*request*/) override
    {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string& /*title*/,
                                            const std::string& /*initialFolder*/,
                                            bool /*allowNewFolder*/) override
    {
        return std::nullopt;
    }
};

}  // namespace tv82::cli

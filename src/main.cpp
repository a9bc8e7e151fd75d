// The tv82 program. With no arguments it is the desktop program; "tv82 run ..." is the
// headless runner; "tv82 set-engineering-password" sets the engineering window's password;
// --help and --version answer without a window.
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TerminatingSignals.h"
#include "archive/sql/SqlArchiveStore.h"
#include "app/ui/GuiProgram.h"
#include "cli/ProgramMain.h"
#include "cli/RunnerSignals.h"
#include "display/render/DisplayImages.h"
#include "link/EmergencyStop.h"
#include "reports/render/ReportOutput.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// The runner's standard error carries its own lines only: Qt's notes about the session
// its drawing runs in are left out, its errors are not.
void QtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    if (qtHandler != nullptr) {
        qtHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // No signal that would end the program may find the default action, which would end
    // it without its summary or with the lock and the instrument as they were. The
    // runner's signals press STOP from the first moment. The window holds them back
    // until its event loop can hear them, and then ends on those that came meanwhile.
    if (argc > 1 && std::string_view(argv[1]) == "run")
        tv82::cli::CatchRunnerSignals();
    else if (argc <= 1)
        tv82::HoldSignals(tv82::TerminatingSignals());
    // A crash switches the instrument's output off before the process dies (best effort).
    tv82::emergency::InstallFatalHandlers();
    // The runner's graph and report need Qt's fonts: an application on the offscreen
    // platform (no display needed) comes up the first time either is drawn.
    std::unique_ptr<QGuiApplication> drawing;
    int drawingArgc = 3;
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* drawingArgv[] = {argv[0], platformOption, platform, nullptr};
    auto startDrawing = [&] {
        if (drawing) return;
        qtHandler = qInstallMessageHandler(QtErrorsOnly);
        drawing = std::make_unique<QGuiApplication>(drawingArgc, drawingArgv);
    };
    auto writeGraph = [&](const tv82::GraphInputs& graph, const std::string& file) {
        startDrawing();
        return tv82::render::WriteGraphPng(graph, file);
    };
    auto renderReport = [&](const tv82::ReportDocument& document) {
        startDrawing();
        return tv82::render::RenderReportPdf(document);
    };
    // Qt SQL loads its drivers through the application object the drawing brings up.
    auto openArchive = [&](const tv82::archive::ArchiveConnection& connection) {
        startDrawing();
        return tv82::archive::OpenSqlArchive(connection);
    };
    return tv82::cli::ProgramMain(std::vector<std::string>(argv + 1, argv + argc), tv82::ProcessEnvironment(),
                                  std::cout, std::cerr, [&] { return tv82::ui::RunGui(argc, argv); },
                                  writeGraph, renderReport, openArchive);
}

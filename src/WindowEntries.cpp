// The window library's one entry (cli/WindowLibrary.h): the desktop program, and the
// runner's graph and report, drawn on an application of the offscreen platform that
// comes up the first time either is asked for (the fonts need one; no display does).
#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "app/ui/GuiProgram.h"
#include "archive/sql/SqlArchiveStore.h"
#include "cli/WindowLibrary.h"
#include "display/render/DisplayImages.h"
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

std::unique_ptr<QGuiApplication> drawing;

void StartDrawing()
{
    if (drawing || QCoreApplication::instance() != nullptr) return;
    static int argc = 3;
    static char program[] = "tv82";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {program, platformOption, platform, nullptr};
    qtHandler = qInstallMessageHandler(QtErrorsOnly);
    drawing = std::make_unique<QGuiApplication>(argc, argv);
}

std::string WriteGraph(const tv82::GraphInputs& graph, const std::string& file)
{
    StartDrawing();
    return tv82::render::WriteGraphPng(graph, file);
}

std::string RenderReport(const tv82::ReportDocument& document)
{
    StartDrawing();
    return tv82::render::RenderReportPdf(document);
}

// Qt SQL finds its drivers through the application object.
std::unique_ptr<tv82::archive::ArchiveStore> OpenArchive(const tv82::archive::ArchiveConnection& connection)
{
    StartDrawing();
    return tv82::archive::OpenSqlArchive(connection);
}

void EndDrawing() { drawing.reset(); }

const tv82::cli::WindowEntries Entries{tv82::ui::RunGui, WriteGraph, RenderReport, EndDrawing, OpenArchive};

}  // namespace

extern "C" __attribute__((visibility("default"))) const tv82::cli::WindowEntries* tv82_window_entries()
{
    return &Entries;
}

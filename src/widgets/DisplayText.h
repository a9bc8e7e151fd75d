// Text between the core and the windows. The core keeps the 8-bit text of its files and
// settings (Windows-1252); the windows show it as Unicode. File names and folders are
// the file system's own UTF-8, and so is the text of the operator's boxes. A control
// that shows or edits a file name or folder says so with the FileSystemText property; a
// field of typed text the core converts itself, with the OperatorText property.
#pragma once

#include <QObject>
#include <QString>

#include <string>

namespace tv82::ui {

inline constexpr const char* FileSystemText = "fileSystemText";
inline constexpr const char* OperatorText = "operatorText";

// Windows-1252 both ways; a character the set has no byte for becomes "?".
QString ToQt(const std::string& text);
std::string ToCore(const QString& text);

// File names and folders, as the file system spells them.
QString PathToQt(const std::string& path);
std::string PathToCore(const QString& path);

// UTF-8 both ways: the text of message and input boxes.
QString Utf8ToQt(const std::string& text);
std::string Utf8ToCore(const QString& text);

// Marks a control as one that shows or edits a file name or folder.
void MarkFileSystemText(QObject* control);
// Marks a field where the operator types a text the files keep (the title, the notes,
// the channel names): it holds the typing as UTF-8, and the core converts it as it takes
// it, so that it can tell the operator of characters the files cannot hold.
void MarkOperatorText(QObject* control);

// The text of a control, converted as the control needs.
QString ControlTextToQt(const QObject* control, const std::string& text);
std::string ControlTextToCore(const QObject* control, const QString& text);

}  // namespace tv82::ui

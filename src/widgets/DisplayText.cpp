/*
 * Converts text between the core's bytes and Qt's strings in three encodings: Windows-1252, UTF-8
 * and the file system's own. The Mark functions set a property on a control, and the ControlText
 * functions read it to choose the encoding, so a control must be marked before its text is first
 * converted. An unmarked control gets Windows-1252.
 */
#include "widgets/DisplayText.h"

#include <QFile>
#include <QVariant>

#include "text/Windows1252.h"

namespace tv82::ui {

QString ToQt(const std::string& text)
{
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    // Each byte gives one UTF-16 unit. The cast to unsigned char keeps bytes from 0x80 up from
    // turning negative before the lookup.
    for (char byte : text)
        shown += QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(byte))));
    return shown;
}

std::string ToCore(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair, such as an emoji, gives one replacement byte rather than two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // a character outside the set's reach, written as two units
            bytes += UnmappableByte;
            continue;
        }
        std::optional<unsigned char> byte = UnicodeToWindows1252(c.unicode());
        bytes += byte ? static_cast<char>(*byte) : UnmappableByte;
    }
    return bytes;
}

QString PathToQt(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathToCore(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString Utf8ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8ToCore(const QString& text)
{
    return text.toUtf8().toStdString();
}

void MarkFileSystemText(QObject* control)
{
    control->setProperty(FileSystemText, true);
}

void MarkOperatorText(QObject* control)
{
    control->setProperty(OperatorText, true);
}

QString ControlTextToQt(const QObject* control, const std::string& text)
{
    // The file system mark wins if a control carries both; ControlTextToCore tests in the same
    // order.
    if (control->property(FileSystemText).toBool()) return PathToQt(text);
    if (control->property(OperatorText).toBool()) return Utf8ToQt(text);
    return ToQt(text);
}

std::string ControlTextToCore(const QObject* control, const QString& text)
{
    if (control->property(FileSystemText).toBool()) return PathToCore(text);
    if (control->property(OperatorText).toBool()) return Utf8ToCore(text);
    return ToCore(text);
}

}  // namespace tv82::ui

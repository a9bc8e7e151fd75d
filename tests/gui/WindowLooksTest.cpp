// What the windows show is whole: the splash asks for no title-bar buttons, the TEST
// buttons sit inside their frames, a nine-character serial fits its column, the folder
// fields hold a working folder, the title box is as wide as its caption, and a run's
// progress read-out covers nothing the panels show.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "app/ui/QtOperator.h"
#include "app/ui/RoundedFrame.h"
#include "app/ui/SplashWindow.h"
#include "gui/GuiBench.h"
#include "storage/FileOptions.h"

using namespace tv82;

namespace {

// Room a view or an edit leaves on each side of its text.
int TextMargin(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

class WindowLooksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSplashDrawsItsOwnCaptionAndAsksForNoButtons()
    {
        ui::SplashWindow splash;
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(splash.clientArea().size(), QSize(972, 716));
        QCOMPARE(splash.windowTitle(), QString("Corvane Divirozoduv Ltd"));
        QVERIFY(splash.clientArea().top() > 0);  // the caption bar above it
    }

    void theTestButtonsSitInsideTheirFramesWhichStandApart()
    {
        test::GuiBench bench;
        auto* bottom = bench.find<QWidget>("Panel2");
        QList<QWidget*> frames;
        for (QWidget* child : bottom->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<ui::RoundedFrame*>(child) != nullptr) frames << child;
        QCOMPARE(frames.size(), 3);
        const QRect conventional = frames[0]->geometry();
        const QRect enhanced = frames[1]->geometry();
        QVERIFY(!conventional.intersects(enhanced));
        constexpr int Margin = 4;
        QVERIFY(conventional.adjusted(Margin, Margin, -Margin, -Margin)
                    .contains(bench.find<QWidget>("Button15")->geometry()));
        QVERIFY(enhanced.adjusted(Margin, Margin, -Margin, -Margin)
                    .contains(bench.find<QWidget>("Button1")->geometry()));
        QVERIFY(!frames[2]->geometry().intersects(conventional));
    }

    void aNineCharacterSerialFitsItsColumn()
    {
        test::GuiBench bench;
        auto* grid = bench.find<QTableWidget>("Hkeeping.devicegrid");
        auto* dialog = qobject_cast<QDialog*>(bench.shell.windows().find("Hkeeping"));
        QTimer::singleShot(0, dialog, [dialog] { QTimer::singleShot(0, dialog, &QDialog::accept); });
        bench.shell.windows().showModal("Hkeeping");
        QCOMPARE(grid->columnWidth(3), 64);
        const int widest = grid->fontMetrics().horizontalAdvance(QStringLiteral("TV8210042"));
        QVERIFY2(widest + 2 * TextMargin(grid) <= grid->columnWidth(3), qPrintable(QString::number(widest)));
    }

    // The scroll bar says which row is at the top, stands beside the last column, and the
    // list opens at its first row however it was left.
    void theDeviceListScrollsRowByRowAndOpensAtTheTop()
    {
        test::GuiBench bench;
        auto* grid = bench.find<QTableWidget>("Hkeeping.devicegrid");
        QScrollBar* bar = grid->verticalScrollBar();
        const auto lookAtTheRows = [&] {
            QCOMPARE(grid->rowAt(0), 0);
            QCOMPARE(grid->columnViewportPosition(4) + grid->columnWidth(4), grid->viewport()->width());
            QVERIFY(bar->maximum() > 0);
            for (int top = 0; top <= bar->maximum(); ++top) {
                bar->setValue(top);
                QCOMPARE(grid->rowAt(0), top);
                QCOMPARE(grid->rowViewportPosition(top), 0);
            }
            // At the end the last row shows whole.
            QCOMPARE(grid->rowViewportPosition(9) + grid->rowHeight(9), grid->viewport()->height());
        };
        for (int look = 0; look < 2; ++look) {
            auto* dialog = qobject_cast<QDialog*>(bench.shell.windows().find("Hkeeping"));
            QTimer::singleShot(0, dialog, [&, dialog] {
                lookAtTheRows();
                dialog->accept();
            });
            bench.shell.windows().showModal("Hkeeping");
        }
    }

    void theFolderFieldsHoldAWorkingFolderWhole()
    {
        test::GuiBench bench;
        const QString folder =
            QStringLiteral("/home/operator/Documents/Corvane Divirozoduv Ltd/TALV-8-2/User Apps Data/");
        for (const char* name : {fileform::UserDataField, fileform::ResultsField}) {
            auto* field = bench.find<QLineEdit>(name);
            QVERIFY2(field != nullptr, name);
            QVERIFY(field->fontMetrics().horizontalAdvance(folder) + 2 * TextMargin(field) < field->width());
        }
    }

    void theTitleBoxIsAsWideAsItsCaption()
    {
        ui::QtOperator operatorBox;
        int width = 0;
        int captionWidth = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            width = box->width();
            QFont bold = box->font();
            bold.setBold(true);
            captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            box->close();
        });
        operatorBox.input("TALV-8-2 Test Title", "Enter Display Title : ", "");
        QVERIFY(captionWidth > 0);
        QVERIFY(width >= captionWidth + 100);  // the caption, and room for the buttons beside it
    }

    void aRunsProgressCoversNothingOnThePanelsItFloatsAbove()
    {
        test::GuiBench bench;
        auto* progress = bench.find<QLabel>("RunProgress");
        QWidget* client = progress->parentWidget();
        const QRect area = progress->geometry();
        // Every control of the setup, report, single-frequency and custom panels, shown or
        // not, and the access panel that opens over them.
        QList<QWidget*> covered{bench.find<QWidget>("Panel10")};
        for (const char* panel : {"setuppanel", "Reportpanel", "Panel10"})
            covered += bench.find<QWidget>(panel)->findChildren<QWidget*>();
        for (QWidget* widget : covered) {
            const QRect place(widget->mapTo(client, QPoint(0, 0)), widget->size());
            QVERIFY2(!area.intersects(place), qPrintable(widget->objectName()));
        }
        // The longest read-out a run can bring fits whole.
        progress->setText(QStringLiteral("Point 2000 of 2000   Time Left 99:59:59"));
        QVERIFY(progress->sizeHint().width() <= area.width());
    }
};

QTEST_MAIN(WindowLooksTest)
#include "WindowLooksTest.moc"

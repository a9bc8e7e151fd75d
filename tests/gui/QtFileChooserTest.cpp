// The file chooser's name filters.
#include <QTest>

#include "storage/ui/QtFileChooser.h"

// Checks how QtNameFilter turns "label|pattern" into Qt's "label (patterns)" form, adding a
// lower-case twin to an upper-case pattern.
class QtFileChooserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filtersOfTheFileCommands()
    {
        QCOMPARE(tv82::ui::QtNameFilter("Results Files|*.RF"), QStringLiteral("Results Files (*.RF *.rf)"));
        QCOMPARE(tv82::ui::QtNameFilter("Pre scans|*.PSC"), QStringLiteral("Pre scans (*.PSC *.psc)"));
        // Already lower case, so the pattern appears once.
        QCOMPARE(tv82::ui::QtNameFilter("Data|*.txt"), QStringLiteral("Data (*.txt)"));
    }
};

QTEST_MAIN(QtFileChooserTest)
#include "QtFileChooserTest.moc"

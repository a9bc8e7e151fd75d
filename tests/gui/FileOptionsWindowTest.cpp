// The File Options window forwards its buttons to the dialog's logic: the pickers,
// Accept that closes only when the folders are taken, and Cancel.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "storage/FileOptions.h"
#include "storage/ui/FileOptionsWindow.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedOperator.h"

// Drives a TFileform over a real Core whose adapter, clock, pump, operator and file chooser are
// test doubles. A click goes from a QPushButton through the window to FileOptions, and its effect
// is read back from the shared Surface, the chooser's requests, the operator's texts or the
// window's own visibility. Each test builds its own Fixture, so no setting, answer or warning
// carries over to the next.
class FileOptionsWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // The order of these members matters: pump refers to clock, core to the doubles, options
        // to core and chooser, and window to options. Destruction runs the other way, window
        // first.
        tv82::test::FakeClock clock;
        tv82::test::FakePump pump{clock};
        tv82::test::ScriptedOperator op;
        tv82::Surface surface;
        tv82::test::ScriptedAdapter adapter;
        tv82::test::ScriptedFileChooser chooser;
        tv82::Core core{adapter, clock, pump, op, surface};
        tv82::FileOptions options{core.settings, core.surface, core.operatorBox, chooser,
                                  [this] { tv82::SaveSettings(core); }};
        tv82::ui::TFileform window{options, nullptr};

        QPushButton* button(const char* name)
        {
            return window.findChild<QPushButton*>(QString::fromLatin1(name));
        }
    };

private Q_SLOTS:
    void showingLoadsTheStoredFolders()
    {
        Fixture f;
        // Set before show(), because showing the window is what brings the stored folder into
        // Edit2.
        f.core.settings.resultspath = "/stored/results/";
        f.window.show();
        QCOMPARE(f.surface.text("Fileform.Edit2"), std::string("/stored/results/"));
        QCOMPARE(f.window.objectName(), QStringLiteral("Fileform"));
    }

    void browseAsksForAFolder()
    {
        Fixture f;
        f.chooser.answers = {std::string("/picked")};
        QTest::mouseClick(f.button("Button3"), Qt::LeftButton);
        QCOMPARE(f.chooser.requests.size(), size_t{1});
        QCOMPARE(f.surface.text("Fileform.Edit2"), std::string("/picked"));
    }

    void acceptStaysOpenOnARefusedFolderAndCancelCloses()
    {
        Fixture f;
        f.window.show();
        // An empty results folder is the refused case: Accept gives one warning and leaves the
        // window up.
        f.surface.setText("Fileform.Edit2", "");
        QTest::mouseClick(f.button("Button1"), Qt::LeftButton);
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.op.texts("warning").size(), size_t{1});

        // Attached after the refused Accept, so the count of 1 belongs to Cancel alone.
        QSignalSpy rejected(&f.window, &QDialog::rejected);
        QTest::mouseClick(f.button("Button2"), Qt::LeftButton);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(!f.window.isVisible());
    }
};

QTEST_MAIN(FileOptionsWindowTest)
#include "FileOptionsWindowTest.moc"

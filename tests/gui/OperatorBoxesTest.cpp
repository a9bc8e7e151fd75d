// The operator's boxes on Qt: each kind of box in its own look, and, while a run holds
// the instrument, nothing that waits for the operator but the run's own question.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <string>

#include "app/ui/QtOperator.h"
#include "widgets/ModalGate.h"

using namespace tv82;

namespace {

// Looks at whatever modal window or popup is up, every few milliseconds, and closes it
// (a dialog rejected, a message box answered with `answer`), so that a box a test did
// not expect fails the test instead of hanging it.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(QMessageBox::StandardButton answer = QMessageBox::NoButton) : answer_(answer)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(5);
    }

    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
    };
    QList<Seen> seen;

private:
    void look()
    {
        QWidget* up = QApplication::activeModalWidget();
        if (up == nullptr) up = QApplication::activePopupWidget();
        if (up == nullptr) return;
        Seen box{up->windowTitle(), QString(), QMessageBox::NoIcon, up->isModal()};
        if (auto* message = qobject_cast<QMessageBox*>(up)) {
            box.text = message->text();
            box.icon = message->icon();
            if (QAbstractButton* button = message->button(answer_)) {
                seen << box;
                button->click();
                return;
            }
        }
        seen << box;
        if (auto* dialog = qobject_cast<QDialog*>(up))
            dialog->reject();
        else
            up->close();
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

QList<QMessageBox*> VisibleMessageBoxes()
{
    QList<QMessageBox*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) shown << box;
    return shown;
}

}  // namespace

class OperatorBoxesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Notices are information boxes, questions questions, warnings warnings.
    void eachKindOfBoxHasItsOwnLook_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("end of a run") << "confirmOk" << "Information" << int(QMessageBox::Information);
        QTest::newRow("information") << "information" << "Information" << int(QMessageBox::Information);
        QTest::newRow("warning") << "warning" << "Warning" << int(QMessageBox::Warning);
        QTest::newRow("plain message") << "message" << "Warning" << int(QMessageBox::Warning);
        QTest::newRow("question") << "confirm" << "Confirm" << int(QMessageBox::Question);
        QTest::newRow("question before data is replaced") << "warningQuestion" << "Warning"
                                                          << int(QMessageBox::Warning);
    }

    void eachKindOfBoxHasItsOwnLook()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        ui::QtOperator operatorBox;
        BoxWatch watch(QMessageBox::Ok);
        const std::string text = "The Run has Ended. ";
        const std::map<QString, std::function<void()>> show{
            {"confirmOk", [&] { operatorBox.confirmOk(text); }},
            {"information", [&] { operatorBox.information(text); }},
            {"warning", [&] { operatorBox.warning(text); }},
            {"message", [&] { operatorBox.message(text); }},
            {"confirm", [&] { operatorBox.confirm(text); }},
            {"warningQuestion", [&] { operatorBox.warningQuestion(text); }},
        };
        show.at(kind)();
        QCOMPARE(watch.seen.size(), 1);
        QCOMPARE(watch.seen[0].title, title);
        QCOMPARE(int(watch.seen[0].icon), icon);
        QCOMPARE(watch.seen[0].text, QString::fromStdString(text));
    }

    void duringARunNothingWaitsButTheRunsQuestion()
    {
        bool runActive = true;
        ui::ModalGate gate([&runActive] { return runActive; });
        ui::QtOperator operatorBox;
        operatorBox.setGate(&gate);
        BoxWatch watch(QMessageBox::Yes);

        // Notices are shown beside the run; the same notice twice is one box.
        operatorBox.warning("Buffer Full");
        operatorBox.warning("Buffer Full");
        operatorBox.confirmOk("CDN 0042 Installed.");
        QList<QMessageBox*> notices = VisibleMessageBoxes();
        QCOMPARE(notices.size(), 2);
        for (QMessageBox* notice : notices) QVERIFY(!notice->isModal());

        // Other questions are not asked: the answer that changes nothing.
        QVERIFY(!operatorBox.confirm("Clear all Results ?"));
        QVERIFY(!operatorBox.warningQuestion("Overwrite x.RF?"));
        QCOMPARE(operatorBox.input("TALV-8-2 Test Title", "Enter Display Title : ", "x"), std::nullopt);
        QVERIFY(watch.seen.isEmpty());

        // The run's own question is asked, modal, and waits for its answer.
        QVERIFY(operatorBox.runQuestion("TAL-8-2 Cannot Reach Set Point. Abandon Test ?"));
        QCOMPARE(watch.seen.size(), 1);
        QVERIFY(watch.seen[0].modal);
        QCOMPARE(watch.seen[0].text, QStringLiteral("TAL-8-2 Cannot Reach Set Point. Abandon Test ?"));

        // Dialogs and menus from elsewhere close as they open; context menus never open.
        watch.seen.clear();
        QDialog dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QMenu menu;
        menu.addAction(QStringLiteral("Scroll here"));
        QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
        QScrollBar scrollBar(Qt::Vertical);
        scrollBar.resize(16, 200);
        scrollBar.show();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(8, 100), scrollBar.mapToGlobal(QPoint(8, 100)));
        QApplication::sendEvent(&scrollBar, &rightClick);
        QVERIFY(watch.seen.isEmpty());
        for (QMessageBox* notice : VisibleMessageBoxes()) notice->close();

        // Between runs every box waits for its answer again.
        runActive = false;
        QVERIFY(operatorBox.confirm("Clear all Results ?"));
        QCOMPARE(watch.seen.size(), 1);
    }
};

QTEST_MAIN(OperatorBoxesTest)
#include "OperatorBoxesTest.moc"

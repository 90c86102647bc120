// The update tool's own window, offscreen: a bar per operation that follows the bytes, the report, and
// the result, shown until the user closes it.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <atomic>

#include "Ethernet_Update/window/Update_Window.h"

class Tst_Update_Window : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shows_each_operation_and_the_result_until_closed()
    {
        int argc = 0;
        std::atomic<bool> checked{false};
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            o.Operation_Started(0, "Operation 1 of 2: firmware");
            o.Progress(0, "written", 1024, 1024);
            o.Operation_Started(1, "Operation 2 of 2: configuration");
            o.Progress(1, "written", 1428, 3584);
            o.Line("Result: operation 2 (configuration) failed: no answer");
            o.Finished(false, "operation 2 (configuration) failed: no answer");
            // Looked at on the window's thread once everything above has reached it, then closed as a user
            // would; a window that could not be closed would leave the test waiting, so the checks only record.
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                const QList<QProgressBar*> bars = window->findChildren<QProgressBar*>();
                checked = bars.size() == 2 && bars[0]->value() == 100 && bars[1]->value() == 39 &&
                          window->findChild<QLabel*>("result")->text().startsWith("Failed: operation 2") &&
                          window->findChild<QPlainTextEdit*>("report")->toPlainText().contains("no answer") &&
                          window->findChild<QPushButton*>("close")->isEnabled();
                window->findChild<QPushButton*>("close")->click();
                window->close();
            }, Qt::QueuedConnection);
        });
        QVERIFY(checked);
    }

    // A device's words in the result and the operation's title are shown as text, never as markup.
    void shows_the_devices_words_as_text()
    {
        int argc = 0;
        std::atomic<bool> plain{false};
        const std::string markup = "<h1>big</h1><a href=\"x\">link</a>";
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            o.Operation_Started(0, markup);
            o.Finished(false, markup);
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                const QList<QLabel*> labels = window->findChildren<QLabel*>();
                plain = labels.size() == 2;
                for (const QLabel* label : labels) plain = plain && label->textFormat() == Qt::PlainText && label->text().contains("<h1>");
                window->close();
            }, Qt::QueuedConnection);
        });
        QVERIFY(plain);
    }

    void stays_open_while_the_job_runs()
    {
        int argc = 0;
        std::atomic<bool> stayed{false};
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                window->close();
                stayed = window->isVisible();
            }, Qt::BlockingQueuedConnection);
            o.Finished(true, "the update succeeded");
            QMetaObject::invokeMethod(qApp, [] { QApplication::topLevelWidgets().value(0)->close(); }, Qt::QueuedConnection);
        });
        QVERIFY(stayed);
    }
};

QTEST_MAIN(Tst_Update_Window)
#include "tst_update_window.moc"

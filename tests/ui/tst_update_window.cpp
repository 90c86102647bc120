// The update tool's own window, offscreen: a bar per operation that follows the bytes, the report, and
// the result, shown until the user closes it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QLabel>
#include <QScreen>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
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
        std::atomic<bool> cancel{false};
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
        }, cancel);
        QVERIFY(checked);
        QVERIFY(!cancel);
    }

    // A device's words in the result and the operation's title are shown as text, never as markup.
    void shows_the_devices_words_as_text()
    {
        int argc = 0;
        std::atomic<bool> plain{false};
        const std::string markup = "<h1>big</h1><a href=\"x\">link</a>";
        std::atomic<bool> cancel{false};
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
        }, cancel);
        QVERIFY(plain);
    }

    void centred_and_closed_by_enter_or_escape_once_ended_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void centred_and_closed_by_enter_or_escape_once_ended()
    {
        QFETCH(int, key);
        int argc = 0;
        std::atomic<bool> centred{false}, stayed{false}, clear{false}, closed{false};
        auto press = [key](QWidget* window) {
            QWidget* focused = window->focusWidget();
            QTest::keyClick(focused ? focused : window, Qt::Key(key));
        };
        std::atomic<bool> cancel{false};
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                const QRect area = window->screen()->availableGeometry();
                // Within the few pixels a frame added after placing may shift it.
                centred = (window->frameGeometry().center() - area.center()).manhattanLength() <= 8;
                press(window);
                stayed = window->isVisible();
            }, Qt::BlockingQueuedConnection);
            o.Line("Result: operation 1 (firmware) failed");
            o.Finished(false, "operation 1 (firmware) failed: the device refused the write protection code that "
                              "the job gave, so nothing was written to its memory; check the protection code of "
                              "the build against the one the device expects, then start the update again");
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QWidget* result = window->findChild<QLabel*>("result");
                const QWidget* report = window->findChild<QPlainTextEdit*>("report");
                clear = result->height() >= 3 * result->fontMetrics().lineSpacing() &&
                        result->geometry().top() >= report->geometry().bottom();
                press(window);
                closed = !window->isVisible();
                window->close();
            }, Qt::QueuedConnection);
        }, cancel);
        QVERIFY(centred);
        QVERIFY(stayed);
        QVERIFY(clear);
        QVERIFY(closed);
    }

    // A long report and a result that wraps over several lines: the report's end, the result line, stays in
    // sight, the grown window stays in the middle of the screen, and a Windows path in the result breaks at
    // its separators, never right after the drive's "C:".
    void keeps_the_end_of_the_report_and_the_path_whole_at_its_drive()
    {
        int argc = 0;
        std::atomic<bool> at_end{false}, centred{false}, drive_kept{false};
        std::atomic<bool> cancel{false};
        const std::string log = "C:\\Users\\J\u00fcrgen\\AppData\\Local\\RO40210\\Ethernet_Update.log";
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            for (int i = 0; i < 60; ++i) o.Line("block " + std::to_string(i) + " written");
            o.Line("Result: operation 1 (firmware) failed, the log is " + log);
            o.Finished(false, "operation 1 (firmware) failed: the device gave no answer within the time the link allows; "
                              "the whole report is in " + log + ", which the configurator names as well");
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QScrollBar* bar = window->findChild<QPlainTextEdit*>("report")->verticalScrollBar();
                at_end = bar->maximum() > 0 && bar->value() == bar->maximum();
                const QRect area = window->screen()->availableGeometry();
                centred = (window->frameGeometry().center() - area.center()).manhattanLength() <= 8;
                const QLabel* result = window->findChild<QLabel*>("result");
                // The result laid out as its label does, at widths that put a break near the drive.
                drive_kept = true;
                for (int width = 80; width <= result->width(); width += 7) {
                    QTextLayout layout(result->text(), result->font());
                    QTextOption option;
                    option.setWrapMode(QTextOption::WordWrap);
                    layout.setTextOption(option);
                    layout.beginLayout();
                    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                        line.setLineWidth(width);
                        const QString text = result->text().mid(line.textStart(), line.textLength()).trimmed();
                        if (text.endsWith("C:")) drive_kept = false;
                    }
                    layout.endLayout();
                }
                window->close();
            }, Qt::QueuedConnection);
        }, cancel);
        QVERIFY(at_end);
        QVERIFY(centred);
        QVERIFY(drive_kept);
    }

    void stays_open_while_the_job_runs()
    {
        int argc = 0;
        std::atomic<bool> stayed{false};
        std::atomic<bool> cancel{false};
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            QMetaObject::invokeMethod(qApp, [&] {
                QWidget* window = QApplication::topLevelWidgets().value(0);
                window->close();
                stayed = window->isVisible();
            }, Qt::BlockingQueuedConnection);
            o.Finished(false, "operation 1 (configuration) cancelled");
        }, cancel);
        // Closing it meanwhile asked the job to stop, and it went once the job had ended (else the test would hang).
        QVERIFY(stayed);
        QVERIFY(cancel);
    }

    // A stop request of the system's (SIGTERM, the configurator's Cancel) closes the window once the job ended.
    void closes_by_itself_after_a_stop_request_of_the_systems()
    {
        int argc = 0;
        std::atomic<bool> cancel{false};
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            cancel = true;  // as the signal handler sets it
            o.Finished(false, "operation 1 (configuration) cancelled");
        }, cancel);
        QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::topLevelWidgets().value(0)->isVisible());
    }

    // Cancel reaches the job, which then ends with its result; the window stays until closed.
    void cancel_asks_the_job_to_stop()
    {
        int argc = 0;
        std::atomic<bool> cancel{false};
        std::atomic<bool> seen{false};
        Run_In_Update_Window(argc, nullptr, [&](IUpdate_Observer& o) {
            QMetaObject::invokeMethod(qApp, [] {
                QApplication::topLevelWidgets().value(0)->findChild<QPushButton*>("cancel")->click();
            }, Qt::BlockingQueuedConnection);
            seen = cancel.load();
            o.Finished(false, "operation 1 (configuration) cancelled");
            QMetaObject::invokeMethod(qApp, [] { QApplication::topLevelWidgets().value(0)->close(); }, Qt::QueuedConnection);
        }, cancel);
        QVERIFY(seen);
    }
};

QTEST_MAIN(Tst_Update_Window)
#include "tst_update_window.moc"

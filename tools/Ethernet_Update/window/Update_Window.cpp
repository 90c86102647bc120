// The update tool's progress window: the report, a progress bar per operation, the result and Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/window/Update_Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <optional>
#include <thread>

namespace {

// The device's words reach these labels: shown as text, never as markup.
QLabel* Text_Label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Windows paths break at their separators, never between a drive's colon and the first "\\".
QString Breakable_Paths(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
    text.replace(QStringLiteral(":\\"), QStringLiteral(":\u2060\\"));
    return text;
}

class TUpdate_Window final : public QWidget {
public:
    explicit TUpdate_Window(std::atomic<bool>& cancel) : cancel_(cancel)
    {
        setWindowTitle("Korvane - RO40210 Ethernet Update");
        layout_ = new QVBoxLayout(this);
        bars_ = new QVBoxLayout;
        layout_->addLayout(bars_);
        report_ = new QPlainTextEdit;
        report_->setObjectName("report");
        report_->setReadOnly(true);
        report_->setMinimumSize(520, 180);
        layout_->addWidget(report_);
        result_ = Text_Label("Updating the device ...");
        result_->setObjectName("result");
        result_->setWordWrap(true);
        layout_->addWidget(result_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        cancel_button_ = new QPushButton("Cancel");
        cancel_button_->setObjectName("cancel");
        connect(cancel_button_, &QPushButton::clicked, this, [this] {
            cancel_clicked_ = true;
            Cancel();
        });
        buttons->addWidget(cancel_button_);
        close_ = new QPushButton("Close");
        close_->setObjectName("close");
        close_->setEnabled(false);
        connect(close_, &QPushButton::clicked, this, &QWidget::close);
        buttons->addWidget(close_);
        layout_->addLayout(buttons);
    }

    void Add_Line(const QString& text)
    {
        report_->appendPlainText(Breakable_Paths(text));
        Scroll_To_End();
    }

    // In the middle of the screen, also after the window has grown.
    void Centre_On_Screen()
    {
        const QScreen* screen = this->screen();
        if (!screen) return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    void Start_Operation(size_t index, const QString& title)
    {
        auto* label = Text_Label(title);
        auto* bar = new QProgressBar;
        bar->setRange(0, 100);
        bars_->addWidget(label);
        bars_->addWidget(bar);
        bars_by_index_[index] = {label, bar, title};
    }

    void Show_Progress(size_t index, const QString& phase, qulonglong bytes, qulonglong total)
    {
        auto it = bars_by_index_.find(index);
        if (it == bars_by_index_.end()) return;
        it->second.Bar->setValue(total ? static_cast<int>(bytes * 100 / total) : 100);
        it->second.Label->setText(it->second.Title + " - " + phase + " " + QString::number(bytes) + " of " + QString::number(total) + " bytes");
    }

    void Show_Result(bool ok, const QString& result)
    {
        result_->setText(Breakable_Paths(ok ? "Success: " + result : "Failed: " + result));
        result_->setStyleSheet(ok ? "color: darkgreen; font-weight: bold" : "color: darkred; font-weight: bold");
        // A wrapped label does not claim its lines' height by itself: without this, a long result is drawn
        // over the report.
        result_->setMinimumHeight(result_->heightForWidth(result_->width()));
        const QSize before = size();
        layout_->activate();
        if (size() != before) Centre_On_Screen();
        // The taller result leaves the report less room: its last line, the result, stays in sight.
        Scroll_To_End();
        done_ = true;
        cancel_button_->setEnabled(false);
        close_->setEnabled(true);
        close_->setFocus();
        // A stop asked by closing the window, or by the system (the configurator's Cancel), wants it gone;
        // after the window's own Cancel the user reads the result.
        if (cancel_ && !cancel_clicked_) close();
    }

protected:
    // Once the job has ended, Enter and Escape close the window as its button does.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (done_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) close();
        else QWidget::keyPressEvent(event);
    }
    // The window stays while the job runs, so its result is not missed; closing it then asks the job to
    // stop (the system's close, WM_CLOSE, comes this way too), and it closes once the job has ended.
    void closeEvent(QCloseEvent* event) override
    {
        if (done_) {
            event->accept();
            return;
        }
        Cancel();
        event->ignore();
    }

private:
    void Scroll_To_End()
    {
        QScrollBar* bar = report_->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

    void Cancel()
    {
        cancel_ = true;
        cancel_button_->setEnabled(false);
        result_->setText("Cancelling: the device is left running where it can be ...");
    }

    struct TBar {
        QLabel* Label;
        QProgressBar* Bar;
        QString Title;
    };
    QVBoxLayout* layout_;
    QVBoxLayout* bars_;
    QPlainTextEdit* report_;
    QLabel* result_;
    QPushButton* close_;
    QPushButton* cancel_button_;
    std::atomic<bool>& cancel_;
    std::map<size_t, TBar> bars_by_index_;
    bool done_ = false;
    bool cancel_clicked_ = false;
};

// Hands every call over to the window's thread.
class TWindow_Observer final : public IUpdate_Observer {
public:
    explicit TWindow_Observer(TUpdate_Window& window) : window_(window) {}
    void Line(const std::string& text) override
    {
        Post([this, t = QString::fromStdString(text)] { window_.Add_Line(t); });
    }
    void Operation_Started(size_t index, const std::string& title) override
    {
        Post([this, index, t = QString::fromStdString(title)] { window_.Start_Operation(index, t); });
    }
    void Progress(size_t index, const std::string& phase, size_t bytes, size_t total) override
    {
        Post([this, index, p = QString::fromStdString(phase), bytes, total] { window_.Show_Progress(index, p, bytes, total); });
    }
    void Finished(bool ok, const std::string& result) override
    {
        Post([this, ok, r = QString::fromStdString(result)] { window_.Show_Result(ok, r); });
    }

private:
    template <class F>
    void Post(F f)
    {
        QMetaObject::invokeMethod(&window_, std::move(f), Qt::QueuedConnection);
    }
    TUpdate_Window& window_;
};

}  // namespace

extern "C" void Run_In_Update_Window(int& argc, char** argv, const std::function<void(IUpdate_Observer&)>& job, std::atomic<bool>& cancel)
{
    // A program that already runs Qt (the window's test) lends its application object.
    std::optional<QApplication> app;
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    TUpdate_Window window(cancel);
    TWindow_Observer observer(window);
    window.adjustSize();
    window.Centre_On_Screen();
    window.show();
    std::thread worker([&] { job(observer); });
    QApplication::exec();
    worker.join();
}

// For the dialog benchmark: opens one dialog once the main window is painted, ends when the dialog is painted.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Installed on the application: a moment after Click_Soon, open runs (as the main window's button would open the
// dialog); once another window than main has been painted, what it is made of goes to standard output, its size and
// the count of its widgets by their Qt class ("694x484 QLabel=3 QLineEdit=2"), then on a line of its own the
// time from the click to the end of that paint ("shown in 5120 us"), and the process ends without
// tearing anything down, as the floor it is measured against ends.
class TQt_First_Show_Exit : public QObject {
public:
    TQt_First_Show_Exit(QWidget* main, std::function<void()> open) : main_(main), open_(std::move(open)) {}
    // The click comes as a user's would, a moment after the program is ready.
    void Click_Soon()
    {
        QTimer::singleShot(Click_Delay_Ms, [this] { Click(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window != main_ && clicked_ && !ending_) {
            ending_ = true;
            const std::string census = Census(window);
            QTimer::singleShot(0, [this, census] {
                // The time from the click to the end of the first paint, measured in the process: steadier than
                // the difference of two whole runs.
                const std::string shown = "shown in " + std::to_string(clock_.nsecsElapsed() / 1000) + " us\n";
                std::fputs((census + shown).c_str(), stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    static constexpr int Click_Delay_Ms = 500;

    // Not inlined, so that the benchmark counts the instructions from the click to the end on this name alone
    // (callgrind --toggle-collect): the dialog's event loop runs inside it, and the process ends there.
    [[gnu::noinline]] void Click()
    {
        clicked_ = true;
        clock_.start();
        open_();
    }
    // Parts that come with another widget: Qt names them "qt_..." (a scroll area's viewport and the holders of
    // its bars, a tab widget's bar and stack), the bars in those holders, and an item view's headers and corner.
    static bool Comes_With_Another(const QWidget* w)
    {
        if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        if (qobject_cast<const QAbstractItemView*>(parent)) return true;
        const QString holder = parent->objectName();
        return holder.startsWith(QLatin1String("qt_scrollarea_")) && holder.endsWith(QLatin1String("container"));
    }
    static std::string Census(QWidget* window)
    {
        std::map<std::string, int> counts;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            // A dialog it owns is a window of its own, counted when it is shown.
            if (w->window() != window || Comes_With_Another(w)) continue;
            const QMetaObject* m = w->metaObject();
            while (m->superClass() && m->className()[0] != 'Q') m = m->superClass();
            ++counts[m->className()];
        }
        std::string line = std::to_string(window->width()) + "x" + std::to_string(window->height());
        for (const auto& [name, count] : counts) line += " " + name + "=" + std::to_string(count);
        return line + "\n";
    }

    QWidget* main_;
    std::function<void()> open_;
    QElapsedTimer clock_;
    bool clicked_ = false, ending_ = false;
};

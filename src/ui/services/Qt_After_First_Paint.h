// Runs a function once, as soon as the widget it watches has been painted the first time.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QTimer>

// Installed on a widget: once it has been painted the first time, run runs from the event loop, once.
class TQt_After_First_Paint : public QObject {
public:
    explicit TQt_After_First_Paint(std::function<void()> run) : run_(std::move(run)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && run_) QTimer::singleShot(0, std::exchange(run_, nullptr));
        return false;
    }

private:
    std::function<void()> run_;
};

// For the start-up benchmark: ends the process once a window has been painted the first time.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QEvent>
#include <QObject>
#include <QTimer>

// For the start-up benchmark: installed on a window, it ends the process as soon as that window has been painted
// once, without tearing anything down (the bare dialog it is measured against ends the same way).
class TQt_First_Paint_Exit : public QObject {
public:
    std::function<void()> Before_Exit = [] {};  // runs once the paint is done, just before the end

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [this] {
                Before_Exit();
                std::fflush(stdout);
                std::_Exit(0);
            });
        return false;
    }
};

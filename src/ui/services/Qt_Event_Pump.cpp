// Runs the Qt event loop for the given time while logic waits.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Event_Pump.h"

#include <QEventLoop>
#include <QTimer>

void TQt_Event_Pump::Process_Events(int wait_ms)
{
    if (Before_Wait) Before_Wait();
    QEventLoop loop;
    QTimer::singleShot(wait_ms > 0 ? wait_ms : 0, &loop, &QEventLoop::quit);
    loop.exec();
}

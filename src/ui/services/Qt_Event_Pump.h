// The event pump that runs the Qt event loop while logic waits, so windows repaint and react.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>

#include "common/UComon_Ui.h"

// Runs the event loop for the given time, so windows repaint and react while logic waits. Before_Wait lets a
// window show the state its handler has reached before the wait begins.
class TQt_Event_Pump : public IEvent_Pump {
public:
    void Process_Events(int wait_ms) override;
    std::function<void()> Before_Wait;
};

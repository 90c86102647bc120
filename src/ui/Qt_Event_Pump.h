#pragma once
#include "common/UComon_Ui.h"

// Runs the event loop for the given time, so windows repaint and react while logic waits.
class TQt_Event_Pump : public IEvent_Pump {
public:
    void Process_Events(int wait_ms) override;
};

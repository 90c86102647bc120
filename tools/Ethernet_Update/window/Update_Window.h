#pragma once
#include <functional>

#include "Ethernet_Update/Update_Observer.h"

// Shows the update's progress in a window of its own: job runs on a worker thread with an observer
// that reaches the window; the window stays, with the result, until the user closes it.
void Run_In_Update_Window(int& argc, char** argv, const std::function<void(IUpdate_Observer&)>& job);

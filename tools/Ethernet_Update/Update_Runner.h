#pragma once
// Carries out an update job against the converter: restart into the boot loader, the TFTP write of
// each image, its read-back, the return to the application.
#include <cstdint>

#include "Ethernet_Update/Update_Job.h"
#include "Ethernet_Update/Update_Observer.h"

struct TUpdate_Settings {
    int Timeout_Ms = 1000;      // one wait for an answer
    int Tries = 5;              // sendings of one packet
    size_t Block_Size = 1428;   // asked for; fits an Ethernet frame with the IP and UDP headers
    int64_t Job_Limit_Ms = 120000;  // the whole job, well within the configurator's 150 s wait
};

// True when every operation succeeded; the observer has heard every step and the result.
bool Run_Update_Job(const TUpdate_Job_File& job, const TUpdate_Settings& settings, IUpdate_Observer& observer);

// The monitor's rows: what arrived on a line held against the open configuration's sentence table.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/UComon_Project_Files.h"
#include "nmea/Nmea_Statistics.h"

// The converter's ports by channel code, as the rows and the image name them.
inline constexpr std::array<const char*, 3> Port_Names = {"RS232", "RS485 1", "RS485 2"};
// The channel code of a port name ("RS232", "RS485 1", "RS485 2"), -1 for any other text.
int Port_Code(const std::string& name);

// A configured sentence not seen for this long is missing.
inline constexpr uint64_t Missing_After_Ms = 10000;

enum class TRow_State { Arriving, Missing, Not_Configured, Other_Port, Not_Offered, Port_Disabled };
// The one word of each state: arriving, missing, not_configured, other_port, not_offered, port_disabled.
const char* Row_State_Word(TRow_State state);

// An enabled row of the sentence table whose sentence the catalogue knows.
struct TConfigured_Sentence {
    int Row = 0;
    int Number = 0;
    int Channel = -1;  // -1 when its channel text names no port
};

// What the monitor compares with: the sentence table and the ports the image enables.
struct TMonitor_Config {
    bool Has_ParGen = false;
    int Port_Bits = 0;  // as the image takes them: none without ParGen.xml
    std::vector<TConfigured_Sentence> Sentences;
};
TMonitor_Config Read_Monitor_Config(const TProject_Files& files);

struct TMonitor_Row {
    std::string Talker;
    std::string Sentence;
    int Number = -1;
    TRow_State State = TRow_State::Missing;
    const TSentence_Stats* Stats = nullptr;  // null for a configured sentence never seen
};

// The rows of a line that feeds channel (-1: a line whose port is not known, held against every port):
// every sentence seen, and every configured sentence not seen; sorted by sentence, then talker.
std::vector<TMonitor_Row> Monitor_Rows(const TMonitor_Config& config, const TLine_Statistics& stats, int channel,
                                       uint64_t now_ms);

// Whether a commissioning check passes: no configured sentence missing and no checksum failed.
bool Monitor_Passes(const std::vector<TMonitor_Row>& rows);

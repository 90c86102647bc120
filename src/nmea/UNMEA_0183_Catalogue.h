// The catalogue of NMEA 0183 sentences: their numbers, sizes, support and fields.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr int NMEA0183_Sentence_Count = 67;
// Sentences whose access-table rows carry an Index from 1 to 10.
inline constexpr int Sentence_XDR = 34;
inline constexpr int Sentence_PJELA = 35;
inline constexpr bool Carries_Index(int sentence_number) { return sentence_number == Sentence_XDR || sentence_number == Sentence_PJELA; }

struct TFieldSentence {
    std::string Field;
    int Dimension;
};

struct TMNEA0183_Map {
    std::vector<TFieldSentence> Fields;
};

struct TNMEA0183_Sentence {
    std::string Sentence;
    int Size;
    bool Supported;
};

// The 67 known sentences; element k is sentence number k+1.
const std::vector<TNMEA0183_Sentence>& NMEA0183_Sentences();
// The field catalogue; element k belongs to sentence number k+1 (empty for unsupported sentences).
const std::vector<TMNEA0183_Map>& NMEA0183_Map();
// Sentence number 1..67 of the identifier (exact, case-sensitive, untrimmed), or -1.
int Find_Sentence(std::string_view Sentence);
// The 59 supported identifiers sorted without regard to case: the Sentence column's drop-down list.
const std::vector<std::string>& Offered_Sentences();

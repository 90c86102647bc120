// The fields of received sentences behind the catalogue's fields, for the sentences whose line format is public.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Field_Sources.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace {

struct TField_Sources {
    int Number;
    std::array<uint8_t, 24> Source;  // per catalogue field, in its order; 0 past the last
};

// Each line lists, for every catalogue field of the sentence, the line's field it is read from.
constexpr TField_Sources Sources[] = {
    {1, {1, 1, 1, 1, 2, 3, 4, 5, 6}},                                                   // ZDA
    {4, {1, 2, 3, 4, 5, 6}},                                                            // DBT
    {5, {1, 2, 3}},                                                                     // DPT
    {7, {1, 1, 1, 1, 2, 3, 2, 4, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}},                // GGA
    {8, {1, 1, 2, 3, 3, 4, 5, 5, 5, 5, 6, 7}},                                          // GLL
    {11, {1, 2, 3, 4, 5}},                                                              // HDG
    {13, {1, 2}},                                                                       // HDT
    {16, {1, 2}},                                                                       // MTW
    {18, {1, 2, 3, 4, 5}},                                                              // MWV
    {20, {1, 1, 1, 1, 2, 3, 4, 3, 5, 6, 5, 7, 8, 9, 9, 9, 10, 11, 12, 13}},             // RMC
    {21, {1, 2}},                                                                       // ROT
    {28, {1, 2, 3, 4, 5, 6, 7, 8}},                                                     // VHW
    {30, {1, 2, 3, 4, 5, 6, 7, 8, 9}},                                                  // VTG
    {33, {1, 2}},                                                                       // THS
    {36, {1, 2, 3, 4, 5, 6}},                                                           // DBK
    {37, {1, 2, 3, 4, 5, 6}},                                                           // DBS
};

}  // namespace

int Field_Source(int number, int k)
{
    if (k < 0 || k >= 24) return 0;
    for (const TField_Sources& s : Sources)
        if (s.Number == number) return s.Source[static_cast<size_t>(k)];
    return 0;
}

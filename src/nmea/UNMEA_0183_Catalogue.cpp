// The NMEA 0183 sentences by number, with their sizes, whether supported, and their fields.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Catalogue.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cstdint>
#include <string_view>

#include "common/UComon_Text.h"

namespace {

// Two fixed tables, one of sentences and one of their fields, feed the public lookups. A
// sentence's number is its row position counted from 1, and it ties the parts together: field rows
// carry it, the sentence list and field map use it less 1 as index, and the name search returns
// it. The lists are built from the tables on first use and then shared by reference, while the
// sorted keys behind the name search are made and checked at compile time. New rows belong at the
// end, together with a new count.
struct TSentence_Def {
    // Name exactly as a lookup must spell it, upper case and with the leading $ where the row has
    // one. It must be one to nine ASCII characters and occur once in the table; the two assertions
    // after Keys_By_Name stop the build otherwise.
    const char* Sentence;
    // Typed in for each row and copied unchanged to the public list. It is not worked out from
    // Field_Defs, so editing a sentence's fields leaves it as it was. In the ZDA row it is 11, and
    // the dimensions of that sentence's fields, 1+1+1+2+1+1+2+1+1, also come to 11.
    int Size;
    // False keeps the name out of Offered_Sentences only. The sentence still has its number, its
    // place in the other lists and an answer from Find_Sentence, so the numbers after it do not
    // move. The rows marked false have no entries in Field_Defs.
    bool Supported;
};

// Ordered by sentence number: the device configuration stores these numbers, so the order is fixed.
constexpr TSentence_Def Sentence_Defs[] = {
    {"ZDA", 11, true},  // 1
    {"BWC", 11, false},  // 2
    {"BWR", 11, false},  // 3
    {"DBT", 21, true},  // 4
    {"DPT", 12, true},  // 5
    {"DSC", 11, false},  // 6
    {"GGA", 39, true},  // 7
    {"GLL", 19, true},  // 8
    {"GSA", 27, true},  // 9
    {"GSV", 9, true},  // 10
    {"HDG", 14, true},  // 11
    {"HDM", 11, false},  // 12
    {"HDT", 5, true},  // 13
    {"HSC", 11, false},  // 14
    {"MDA", 53, true},  // 15
    {"MTW", 5, true},  // 16
    {"MWD", 20, true},  // 17
    {"MWV", 11, true},  // 18
    {"RMB", 11, false},  // 19
    {"RMC", 37, true},  // 20
    {"ROT", 5, true},  // 21
    {"RPM", 11, true},  // 22
    {"RSA", 10, true},  // 23
    {"VBW", 28, true},  // 24
    {"VDM", 67, true},  // 25
    {"VDO", 11, false},  // 26
    {"VDR", 15, true},  // 27
    {"VHW", 20, true},  // 28
    {"VLW", 11, false},  // 29
    {"VTG", 21, true},  // 30
    {"VWR", 20, true},  // 31
    {"XTE", 9, true},  // 32
    {"THS", 5, true},  // 33
    {"XDR", 26, true},  // 34
    {"$PJELA", 1, true},  // 35
    {"DBK", 21, true},  // 36
    {"DBS", 21, true},  // 37
    {"DTM", 21, true},  // 38
    {"VWT", 20, true},  // 39
    {"$PJELC", 15, true},  // 40
    {"$VTHA0", 1, true},  // 41
    {"$VTHA1", 1, true},  // 42
    {"$VTHA2", 1, true},  // 43
    {"$VTHA3", 1, true},  // 44
    {"$VTHA4", 1, true},  // 45
    {"$VTHA5", 1, true},  // 46
    {"$VTHS0", 1, true},  // 47
    {"$VTHC0", 9, true},  // 48
    {"$VTHC1", 3, true},  // 49
    {"$VTHF0", 17, true},  // 50
    {"$VTHF1", 32, true},  // 51
    {"$PSTKTSX5", 12, true},  // 52
    {"$PRDID", 12, true},  // 53
    {"$PSONCMS", 56, true},  // 54
    {"$PRRS", 42, true},  // 55
    {"$PVTM0", 23, true},  // 56
    {"$PVRS", 16, true},  // 57
    {"$POBSVIS", 18, true},  // 58
    {"$PAPS", 69, true},  // 59
    {"MTA", 5, true},  // 60
    {"MTS", 5, true},  // 61
    {"MHU", 13, true},  // 62
    {"MMB", 10, true},  // 63
    {"ALR", 59, true},  // 64
    {"$RSX", 6, true},  // 65
    {"$PSBGI", 29, true},  // 66
    {"$PASHR", 36, true},  // 67
};
// Ties the table to the constant that sizes the field map and the key array and bounds the loop
// that fills the keys. With a smaller constant the last rows would have no key and their fields
// would land past the end of the map. Only the number of rows is checked: two rows swapped would
// still compile, yet change the meaning of stored numbers.
static_assert(std::size(Sentence_Defs) == NMEA0183_Sentence_Count);

// One field of one sentence. A sentence's rows stand together and in data order, because Build_Map
// appends them as it meets them and keeps no position of its own; moving a row within its group
// changes the order callers see.
struct TField_Def {
    // Counts from 1, as the trailing comments in Sentence_Defs do, and must stay between 1 and
    // NMEA0183_Sentence_Count. Build_Map subtracts 1 and indexes with the result without a range
    // check, so 0 or a number past the last sentence would write outside the vector.
    int Number;  // sentence number the field belongs to
    // Text that describes the field, with its kind mostly in square brackets. Characters outside
    // ASCII are written as UTF-8 bytes in hex escapes. Where the next character is itself a hex
    // digit the literal is split in two, as before the C of the MRU temperature, since the escape
    // would otherwise take in that C as well.
    const char* Field;
    // Room the field takes: 4 for floating point values, 1 for single characters, 1, 2 or 4 for
    // whole numbers, and the number of characters for text, such as 50 for the alarm description
    // and 62 for the radio message of VDM.
    int Dimension;
};

// Every field of every supported sentence, grouped by sentence number, each group in data order.
constexpr TField_Def Field_Defs[] = {
    {1, "hour [decimal]", 1},
    {1, "minutes [decimal]", 1},
    {1, "seconds [decimal]", 1},
    {1, "decimal-fraction of seconds [decimal]", 2},
    {1, "day [decimal]", 1},
    {1, "month [decimal]", 1},
    {1, "year [decimal]", 2},
    {1, "local zone hours [decimal +/-]", 1},
    {1, "local zone minutes [decimal]", 1},
    {4, "Water depth, feet, Number [floating point]", 4},
    {4, "Water depth, feet, Unit [character]", 1},
    {4, "Water depth, meters, Number [floating point]", 4},
    {4, "Water depth, meters, Unit [character]", 1},
    {4, "Water depth, Fathoms, Number [floating point]", 4},
    {4, "Water depth, Fathoms, Unit [character]", 1},
    {5, "Water depth relative to transducer, meters [floating point]", 4},
    {5, "Offset from transducer [floating point]", 4},
    {5, "Maximum range scale in use [floating point]", 4},
    {7, "UTC of position, Hours [decimal]", 1},
    {7, "UTC of position, Minutes  [decimal]", 1},
    {7, "UTC of position, Seconds  [decimal]", 1},
    {7, "UTC of position, decimal-fraction of seconds [decimal]", 2},
    {7, "Latitude, Degrees [decimal]", 1},
    {7, "Latitude, Direction [character]", 1},
    {7, "Latitude, Minutes [floating point]", 4},
    {7, "Longitude, Degrees [decimal]", 1},
    {7, "Longitude, Direction [character]", 1},
    {7, "Longitude, Minutes [floating point]", 4},
    {7, "GPS Quality indicator [decimal]", 1},
    {7, "Number of satellites in use [decimal]", 1},
    {7, "Horizontal dilution of precision [floating point]", 4},
    {7, "Altitude re: mean-sea-level (geoid), Number [floating point]", 4},
    {7, "Altitude re: mean-sea-level (geoid), Unit [character]", 1},
    {7, "Geoidal separation, Number [floating point]", 4},
    {7, "Geoidal separation, Unit [character]", 1},
    {7, "Age of Differential GPS data [floating point]", 4},
    {7, "Differential reference station ID [decimal]", 2},
    {8, "Latitude, Minutes [floating point]", 4},
    {8, "Latitude, Degrees [decimal]", 1},
    {8, "Latitude, Direction [character]", 1},
    {8, "Longitude, Minutes [floating point]", 4},
    {8, "Longitude, Degrees [decimal]", 1},
    {8, "Longitude, Direction [character]", 1},
    {8, "UTC of position, Hours [decimal]", 1},
    {8, "UTC of position, Minutes [decimal]", 1},
    {8, "UTC of position, Seconds [decimal]", 1},
    {8, "UTC of position, Decimal-fraction of seconds [decimal]", 2},
    {8, "Status [character]", 1},
    {8, "Mode Indicator [character]", 1},
    {9, "Mode [character]", 1},
    {9, "Mode_1 [character]", 1},
    {9, "ID number of satellite 1 used in solution [decimal]", 1},
    {9, "ID number of satellite 2 used in solution [decimal]", 1},
    {9, "ID number of satellite 3 used in solution [decimal]", 1},
    {9, "ID number of satellite 4 used in solution [decimal]", 1},
    {9, "ID number of satellite 5 used in solution [decimal]", 1},
    {9, "ID number of satellite 6 used in solution [decimal]", 1},
    {9, "ID number of satellite 7 used in solution [decimal]", 1},
    {9, "ID number of satellite 8 used in solution [decimal]", 1},
    {9, "ID number of satellite 9 used in solution [decimal]", 1},
    {9, "ID number of satellite 10 used in solution [decimal]", 1},
    {9, "ID number of satellite 11 used in solution [decimal]", 1},
    {9, "ID number of satellite 12 used in solution [decimal]", 1},
    {9, "PDOP [floating point]", 4},
    {9, "HDOP [floating point]", 4},
    {9, "VDOP  [floating point]", 4},
    {9, "GNSS System ID [decimal]", 1},
    {10, "Total number of sentences [decimal]", 1},
    {10, "Sentence number [decimal]", 1},
    {10, "Total number of satellites in view [decimal]", 1},
    {10, "Satellite ID number [decimal]", 1},
    {10, "Elevation, degrees, 90o maximum [decimal]", 1},
    {10, "Azimuth, degrees True, 000 to 359 [decimal]", 2},
    {10, "SNR (C/No) 00-99 dB-Hz, null when not tracking [decimal]", 1},
    {10, "Signal ID [decimal]", 1},
    {11, "Magnetic sensor heading, degrees [floating point]", 4},
    {11, "Magnetic deviation, degrees,Number [floating point]", 4},
    {11, "Magnetic deviation, degrees, Unit [character]", 1},
    {11, "Magnetic variation, degrees, Number [floating point]", 4},
    {11, "Magnetic variation, degrees, Unit [character]", 1},
    {13, "Heading, degrees True, Number [floating point]", 4},
    {13, "Heading, degrees True [character]", 1},
    {15, "Barometric pressure, inches of mercury, Number [floating point]", 4},
    {15, "Barometric pressure, inches of mercury, Unit [character]", 1},
    {15, "Barometric pressure, bars, Number [floating point]", 4},
    {15, "Barometric pressure, bars, Unit [character]", 1},
    {15, "Air temperature, degrees C, Number [floating point]", 4},
    {15, "Air temperature, degrees C, Unit [character]", 1},
    {15, "Water temperature, degrees C, Number [floating point]", 4},
    {15, "Water temperature, degrees C, Unit [character]", 1},
    {15, "Relative humidity, percent [floating point]", 4},
    {15, "Absolute humidity, percent [floating point]", 4},
    {15, "Dew point, degrees C, Number [floating point]", 4},
    {15, "Dew point, degrees C, Unit [character]", 1},
    {15, "Wind direction, degrees True, Number [floating point]", 4},
    {15, "Wind direction, degrees True, Unit [character]", 1},
    {15, "Wind direction, degrees Magnetic, Number [floating point]", 4},
    {15, "Wind direction, degrees Magnetic, Unit [character]", 1},
    {15, "Wind speed, knots, Number [floating point]", 4},
    {15, "Wind speed, knots, Unit [character]", 1},
    {15, "Wind speed, meters/second, Number [floating point]", 4},
    {15, "Wind speed, meters/second, Unit [character]", 1},
    {16, "Water temperature, Number [floating point]", 4},
    {16, "Water temperature, Unit [character]", 1},
    {17, "Wind direction, 0 to 359 degrees True, Number", 4},
    {17, "Wind direction True, Unit", 1},
    {17, "Wind direction, 0 to 359 degrees Magnetic, Number", 4},
    {17, "Wind direction Magnetic, Unit", 1},
    {17, "Wind speed, knots, Number", 4},
    {17, "Wind speed, knots, Unit", 1},
    {17, "Wind speed, meters/second, Number", 4},
    {17, "Wind speed, meters/second, Unit", 1},
    {18, "wind angle [floating point]", 4},
    {18, "reference [character]", 1},
    {18, "wind speed [floating point]", 4},
    {18, "wind speed units [character]", 1},
    {18, "status [character]", 1},
    {20, "UTC of position, Hours [decimal]", 1},
    {20, "UTC of position, Minutes [decimal]", 1},
    {20, "UTC of position, Seconds [decimal]", 1},
    {20, "UTC of position, decimal-fraction of seconds [decimal]", 2},
    {20, "Status [character]", 1},
    {20, "Latitude, Degrees [decimal]", 1},
    {20, "Latitude, Direction [character]", 1},
    {20, "Latitude, Minutes [floating point]", 4},
    {20, "Longitude, Degrees [decimal]", 1},
    {20, "Longitude, Direction [character]", 1},
    {20, "Longitude, Minutes [floating point]", 4},
    {20, "Speed over ground, knots [floating point]", 4},
    {20, "Course Over Ground, degrees True [floating point]", 4},
    {20, "Date, Day [decimal]", 1},
    {20, "Date, Month [decimal]", 1},
    {20, "Date, Year [decimal]", 2},
    {20, "Magnetic variation, degrees, Number [floating point]", 4},
    {20, "Magnetic variation, degrees, Unit [character]", 1},
    {20, "Mode Indicator [character]", 1},
    {20, "Navigational status [character]", 1},
    {21, "Rate of turn, degrees/minute, Number [floating point]", 4},
    {21, "Status [character]", 1},
    {22, "Source, shaft/engine [character]", 1},
    {22, "Engine or shaft number, numbered from centerline, Number [decimal]", 1},
    {22, "Speed, rev/min, Number [floating point]", 4},
    {22, "Propeller pitch, % of max, Number [floating point]", 4},
    {22, "Status [character]", 1},
    {23, "Starboard (or single) rudder sensor, Number [floating point]", 4},
    {23, "Starboard (or single) rudder sensor, Status [character]", 1},
    {23, "Port rudder sensor, Number [floating point]", 4},
    {23, "Port rudder sensor, Status [character]", 1},
    {24, "Longitudinal water speed, knots, Number [floating point]", 4},
    {24, "Transverse water speed, knots, Number [floating point]", 4},
    {24, "Water speed, Status [character]", 1},
    {24, "Longitudinal ground speed, knots, Number [floating point]", 4},
    {24, "Transverse ground speed, knots, Number [floating point]", 4},
    {24, "Ground speed, Status [character]", 1},
    {24, "Stern transverse water speed, Number [floating point]", 4},
    {24, "Stern water speed, Status [character]", 1},
    {24, "Stern transverse ground speed, Number [floating point]", 4},
    {24, "Stern ground speed, Status [character]", 1},
    {25, "Total number of sentences [decimal]", 1},
    {25, "Sentence number [decimal]", 1},
    {25, "Sequential message identifier [decimal]", 1},
    {25, "AIS Channel [char]", 1},
    {25, "Encapsulated ITU-R M.1371 radio message [char]", 62},
    {25, "Number of fill-bits [decimal]", 1},
    {27, "Direction, degress True, Number [floating point]", 4},
    {27, "Direction, degress True, Unit [character]", 1},
    {27, "Direction, degress Magnetic, Number [floating point]", 4},
    {27, "Direction, degress Magnetic, Unit [character]", 1},
    {27, "Current speed, knots, Number [floating point]", 4},
    {27, "Current speed, knots, Unit [character]", 1},
    {28, "Degress True, Number [floating point]", 4},
    {28, "Degress True, Unit [character]", 1},
    {28, "Degrees, Number [floating point]", 4},
    {28, "Degrees, Unit [character]", 1},
    {28, "Knots (speed of vessel relative to the water), Number [floating point]", 4},
    {28, "Knots (speed of vessel relative to the water), Unit [character]", 1},
    {28, "Kilometers (speed of vessel relative to the water), Number [floating point]", 4},
    {28, "Kilometers (speed of vessel relative to the water), Unit [character]", 1},
    {30, "Course over ground, degrees True, Number [floating point]", 4},
    {30, "Course over ground, degrees True, Unit [character]", 1},
    {30, "Course over ground, degrees Magnetic, Number [floating point]", 4},
    {30, "Course over ground, degrees Magnetic, Unit [character]", 1},
    {30, "Speed over ground, knots, Number [floating point]", 4},
    {30, "Speed over ground, knots, Unit [character]", 1},
    {30, "Speed over ground, km/hr, Number [floating point]", 4},
    {30, "Speed over ground, km/hr, Unit [character]", 1},
    {30, "Mode Indicator [character]", 1},
    {31, "Wind_Angle, Measured wind angle relative to the vessel, 0 to 180o, Number [floating point]", 4},
    {31, "Wind_Angle, left/right L/R of vessel heading, Unit [character]", 1},
    {31, "Wind speed, knots, Number [floating point]", 4},
    {31, "Wind speed, knots, Unit [character]", 1},
    {31, "Wind speed, meters/second, Number [floating point]", 4},
    {31, "Wind speed, meters/second, Unit [character]", 1},
    {31, "Wind speed, Km/h, Number [floating point]", 4},
    {31, "Wind speed, Km/h, Unit [character]", 1},
    {32, "status 1 [character]", 1},
    {32, "status 2 [character]", 1},
    {32, "Magnitude of Cross-Track-Error [floating point]", 4},
    {32, "direction to steer, L/R [character]", 1},
    {32, "units [character]", 1},
    {32, "mode Indicator [character]", 1},
    {33, "Heading, degrees True, Number [floating point]", 4},
    {33, "Heading, degrees True [character]", 1},
    {34, "Transducer type [character]", 1},
    {34, "Measurement data [floating point]", 4},
    {34, "Units of measure [character]", 1},
    {34, "Transducer ID [character string] (20 characters)", 20},
    {35, "Alarm [character]", 1},
    {36, "Depth, feet, Number [floating point]", 4},
    {36, "Depth, feet, Unit [character]", 1},
    {36, "Depth, meters, Number [floating point]", 4},
    {36, "Depth, meters, Unit [character]", 1},
    {36, "Depth, Fathoms, Number [floating point]", 4},
    {36, "Depth, Fathoms, Unit [character]", 1},
    {37, "Depth, feet, Number [floating point]", 4},
    {37, "Depth, feet, Unit [character]", 1},
    {37, "Depth, meters, Number [floating point]", 4},
    {37, "Depth, meters, Unit [character]", 1},
    {37, "Depth, Fathoms, Number [floating point]", 4},
    {37, "Depth, Fathoms, Unit [character]", 1},
    {38, "Local datum code [string of 3 characters]", 3},
    {38, "Local datum subdivision code [character]", 1},
    {38, "Latitude offset, Minutes [floating point]", 4},
    {38, "Latitude, Direction [character]", 1},
    {38, "Longitude offset, Minutes [floating point]", 4},
    {38, "Longitude, Direction [character]", 1},
    {38, "Altitude offset, Meters [floating point]", 4},
    {38, "Reference datum code [string of 3 characters]", 3},
    {39, "Calculated wind angle relative to the vessel, 0 to 180\xC2\xB0, Number [floating point]", 4},
    {39, "Calculated left/right L/R of vessel heading, Unit [character]", 1},
    {39, "Calculated wind speed, knots, Number [floating point]", 4},
    {39, "Calculated wind speed, knots, Unit [character]", 1},
    {39, "Calculated wind speed, meters/second, Number [floating point]", 4},
    {39, "Calculated wind speed, meters/second, Unit [character]", 1},
    {39, "Calculated wind speed, Km/h, Number [floating point]", 4},
    {39, "Calculated wind speed, Km/h, Unit [character]", 1},
    {40, "Feedback angle, Number [floating point]", 4},
    {40, "Command angle, Number [floating point]", 4},
    {40, "Directional solenoid current, Number [floating point]", 4},
    {40, "Speed solenoid status, Status [character]", 1},
    {40, "Helm bypass solenoid status, Status [character]", 1},
    {40, "Helm limit solenoid status, Status [character]", 1},
    {41, "Alarm, Value [decimal]", 1},
    {42, "Alarm, Value [decimal]", 1},
    {43, "Alarm, Value [decimal]", 1},
    {44, "Alarm, Value [decimal]", 1},
    {45, "Alarm, Value [decimal]", 1},
    {46, "Alarm, Value [decimal]", 1},
    {47, "Alarm, Value [decimal]", 1},
    {48, "Position command, Number [decimal]", 2},
    {48, "RPM command (lever), Number [decimal]", 1},
    {48, "Throttle direction command, Number [decimal]", 1},
    {48, "Throttle state, Number [decimal]", 1},
    {48, "Number, Number [decimal]", 1},
    {48, "RPM output (diesel), Number [decimal]", 1},
    {48, "RPM output (electric), Number [decimal]", 1},
    {48, "LOAD output (electric), Number [decimal]", 1},
    {49, "Control type, Number [decimal]", 1},
    {49, "Throttle control position, Number [decimal]", 1},
    {49, "Azimuth control position, Number [decimal]", 1},
    {50, "Position feedback, Number [decimal]", 2},
    {50, "RPM feedback Engine, Number [decimal]", 2},
    {50, "RPM feedback Shaft, Number [decimal]", 2},
    {50, "Engine coolant temp, Number [decimal]", 1},
    {50, "Engine oil Pressure, Number [floating point]", 4},
    {50, "Engine load, Number [decimal]", 1},
    {50, "Electric load, Number [decimal]", 1},
    {50, "General alarm, Value [decimal]", 1},
    {50, "Engine alarm, Value [decimal]", 1},
    {50, "Alarm buzzer, Value [decimal]", 1},
    {50, "Throttle direction feedback, Value [decimal]", 1},
    {51, "Steering oil pressure, Number [floating point]", 4},
    {51, "Clutch oil pressure, Number [floating point]", 4},
    {51, "Gearbox lub oil pressure, Number [floating point]", 4},
    {51, "Steering oil temperature 1, Number [floating point]", 4},
    {51, "Steering oil temperature 2, Number [floating point]", 4},
    {51, "Gearbox lub oil temperature, Number [floating point]", 4},
    {51, "Primary voltage, Number [floating point]", 4},
    {51, "Secondary voltage, Value [floating point]", 4},
    {52, "Speed, rev/min, Number [floating point]", 4},
    {52, "Torque, kNm, Number [decimal]", 2},
    {52, "Thrust, kNm, Number [decimal]", 2},
    {52, "Power, kW, Number [decimal]", 4},
    {53, "Pitch in degrees (positive bow up), Number [floating point]", 4},
    {53, "Roll in degrees (positive bow up), Number [floating point]", 4},
    {53, "True heading in degrees, Number [floating point]", 4},
    {54, "Q0 from quaternions, Number [floating point]", 4},
    {54, "Q1 from quaternions, Number [floating point]", 4},
    {54, "Q2 from quaternions, Number [floating point]", 4},
    {54, "Q3 from quaternions, Number [floating point]", 4},
    {54, "Acceleration X in m/s2, Number [floating point]", 4},
    {54, "Acceleration Y in m/s2, Number [floating point]", 4},
    {54, "Acceleration Z in m/s2, Number [floating point]", 4},
    {54, "Rate of turn X in rad/s, Number [floating point]", 4},
    {54, "Rate of turn Y in rad/s, Number [floating point]", 4},
    {54, "Rate of turn Z in rad/s, Number [floating point]", 4},
    {54, "Magnetic field X in a.u., Number [floating point]", 4},
    {54, "Magnetic field Y in a.u., Number [floating point]", 4},
    {54, "Magnetic field Z in a.u., Number [floating point]", 4},
    {54, "Sensor temperature in degrees Celsius, Number [floating point]", 4},
    {55, "Message number [decimal]", 2},
    {55, "Pitch command for port propeller, set value [floating point]", 4},
    {55, "Pitch response for port propeller, actual value [floating point]", 4},
    {55, "Rpm command for port propeller, set value [floating point]", 4},
    {55, "Rpm response for port propeller, actual value [floating point]", 4},
    {55, "Status word 1 (port propeller) [decimal]", 2},
    {55, "Lever command for port propeller, set value [floating point]", 4},
    {55, "Port propeller shaft torque [floating point]", 4},
    {55, "All available Propeller SHAFTs - SHAFT POWER [floating point]", 4},
    {55, "Not used, always 0 (1) [floating point]", 4},
    {55, "Not used, always 0 (2) [floating point]", 4},
    {55, "Not used, always 0 (3) [decimal]", 2},
    {56, "Station ID [decimal]", 1},
    {56, "Date, day [decimal]", 1},
    {56, "Date, month [decimal]", 1},
    {56, "Date, year [decimal]", 2},
    {56, "Time, hour [decimal]", 1},
    {56, "Time, minutes [decimal]", 1},
    {56, "Time, seconds [decimal]", 1},
    {56, "Tide height [floating point]", 4},
    {56, "Tide height stdev [floating point]", 4},
    {56, "Tide height units [character]", 1},
    {56, "Battery voltage [floating point]", 4},
    {56, "Status [decimal]", 2},
    {57, "Station ID [decimal]", 1},
    {57, "Range [floating point]", 4},
    {57, "Level [floating point]", 4},
    {57, "Standard deviation [floating point]", 4},
    {57, "Status [decimal]", 2},
    {57, "Units [character]", 1},
    {58, "Present Weather Code [decimal]", 1},
    {58, "MOR [floating point]", 4},
    {58, "Empty1 [decimal]", 1},
    {58, "Precipitation in mm/min [floating point]", 4},
    {58, "Temperature [floating point]", 4},
    {58, "Empty2 [decimal]", 1},
    {58, "Selftesting VPF730, val1 [char]", 1},
    {58, "Selftesting VPF730, val2 [char]", 1},
    {58, "Selftesting VPF730, val3 [char]", 1},
    {59, "Latitude, degrees [decimal]", 2},
    {59, "Latitude, minutes [floating point]", 4},
    {59, "Latitude, direction [character]", 1},
    {59, "Longitude, degrees [decimal]", 2},
    {59, "Longitude, minutes [floating point]", 4},
    {59, "Longitude, direction [character]", 1},
    {59, "Altitude, meters [floating point]", 4},
    {59, "Height data type [character]", 1},
    {59, "Roll, degrees [floating point]", 4},
    {59, "Pitch, degrees [floating point]", 4},
    {59, "Heading, degrees [floating point]", 4},
    {59, "Gyro X, degrees/s [floating point]", 4},
    {59, "Gyro Y, degrees/s [floating point]", 4},
    {59, "Gyro Z, degrees/s [floating point]", 4},
    {59, "Accelerometer X, g [floating point]", 4},
    {59, "Accelerometer Y, g [floating point]", 4},
    {59, "Accelerometer Z, g [floating point]", 4},
    {59, "Timestamp, seconds [integer]", 4},
    {59, "MRU temperature, \xC2\xB0" "C [floating point]", 4},
    {59, "MRU voltage, V [floating point]", 4},
    {59, "Status word, hex [integer]", 2},
    {60, "Air temperature, Number [floating point]", 4},
    {60, "Air temperature, Unit [character]", 1},
    {61, "Soil temperature, Number [floating point]", 4},
    {61, "Soil temperature, Unit [character]", 1},
    {62, "Relative humidity, percent, Number [floating point]", 4},
    {62, "Absolute humidity, percent, Number [floating point]", 4},
    {62, "Dew point, Number [floating point]", 4},
    {62, "Dew point, Unit [character]", 1},
    {63, "Barometric pressure, inches of mercury, Number [floating point]", 4},
    {63, "Barometric pressure, inches of mercury, Unit [character]", 1},
    {63, "Barometric pressure, bars, Number [floating point]", 4},
    {63, "Barometric pressure, bars, Unit [character]", 1},
    {64, "Time of alarm condition change, Hours [decimal]", 1},
    {64, "Time of alarm condition change, Minutes [decimal]", 1},
    {64, "Time of alarm condition change, Seconds [decimal]", 1},
    {64, "Time of alarm condition change, Decimal-fraction of seconds [decimal]", 2},
    {64, "Unique alarm number (identifier) at alarm source, Number [decimal]", 2},
    {64, "Alarm condition [character]", 1},
    {64, "Alarm\xE2\x80\x99s acknowledge state [character]", 1},
    {64, "Alarm\xE2\x80\x99s description text [character string] (max 50 caratteri)", 50},
    {65, "NMEA waterjet number, Number [decimal]", 1},
    {65, "Steering feedback, Number [floating point]", 4},
    {65, "Steering feedback valid [character]", 1},
    {66, "Time UTC, Hours [decimal]", 1},
    {66, "Time UTC, Minutes [decimal]", 1},
    {66, "Time UTC, Seconds [decimal]", 1},
    {66, "Time UTC, Decimal-fraction of seconds [decimal]", 2},
    {66, "X Rotation, Number [floating point]", 4},
    {66, "Y Rotation, Number [floating point]", 4},
    {66, "Z Rotation, Number [floating point]", 4},
    {66, "X acceleration, Number [floating point]", 4},
    {66, "Y acceleration, Number [floating point]", 4},
    {66, "Z acceleration, Number [floating point]", 4},
    {67, "Time UTC, Hours [decimal]", 1},
    {67, "Time UTC, Minutes [decimal]", 1},
    {67, "Time UTC, Seconds [decimal]", 1},
    {67, "Time UTC, Decimal-fraction of seconds [decimal]", 2},
    {67, "Heading angle, Number [floating point]", 4},
    {67, "True Heading [character]", 1},
    {67, "Roll, Number [floating point]", 4},
    {67, "Pitch, Number [floating point]", 4},
    {67, "Heave, Number [floating point]", 4},
    {67, "Roll angle standard deviation, Number [floating point]", 4},
    {67, "Pitch angle standard deviation, Number [floating point]", 4},
    {67, "Heading angle standard deviation, Number [floating point]", 4},
    {67, "Position Quality status [character]", 1},
    {67, "IMU & Sensor Status [character]", 1},
};

// Copies the table row by row without sorting or filtering, so the entry at index n describes
// sentence n + 1. Unsupported sentences are kept for that reason: leaving out BWC, number 2, would
// shift each later sentence down by one.
std::vector<TNMEA0183_Sentence> Build_Sentences()
{
    std::vector<TNMEA0183_Sentence> list;
    // The final length is known, so one allocation serves the whole list and no entry is moved
    // while it grows.
    list.reserve(NMEA0183_Sentence_Count);
    for (const TSentence_Def& d : Sentence_Defs) list.push_back({d.Sentence, d.Size, d.Supported});
    return list;
}

// Turns the flat field table into one field list per sentence. Sentence n is found at index n - 1,
// the same index as in NMEA0183_Sentences, so the two lists can be read side by side.
std::vector<TMNEA0183_Map> Build_Map()
{
    // All entries are created first, each with no fields. The loop below can then index straight
    // into the vector, and a sentence without field rows, such as BWC at index 1, keeps an empty
    // list instead of being absent.
    std::vector<TMNEA0183_Map> map(NMEA0183_Sentence_Count);
    // A row with Number 4 goes to index 3, the entry of DBT, behind the fields already there.
    // Because rows are appended in table order, the six DBT rows come out as feet, meters and
    // fathoms, each number followed by its unit.
    for (const TField_Def& f : Field_Defs) map[f.Number - 1].Fields.push_back({f.Field, f.Dimension});
    return map;
}

// Makes the list of names to choose from: supported sentences only, in alphabetical order.
// Positions here have nothing to do with sentence numbers, so a chosen name has to go back through
// Find_Sentence to get its number.
std::vector<std::string> Build_Offered()
{
    // Sorted by the upper-case names, each made once rather than at every comparison.
    std::vector<std::pair<std::string, const char*>> keyed;
    // Pairs the sort key with the spelling from the table. The second half is only a pointer,
    // which stays good because it refers to a string literal that lasts as long as the program.
    for (const TSentence_Def& d : Sentence_Defs)
        if (d.Supported) keyed.emplace_back(Upper_Ascii(d.Sentence), d.Sentence);
    // Pairs compare by the upper-case name first and would look at the pointer only if two of
    // those were equal, which does not happen with the names in the table. The $ sorts before the
    // letters in ASCII, so names such as $PAPS come ahead of ALR.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> list;
    list.reserve(keyed.size());
    // Takes the table's own spelling, not the upper-case key, because Find_Sentence compares
    // exactly and must find each name offered here. The text is copied into a string, so the
    // result does not depend on keyed, which ends with this function.
    for (const auto& k : keyed) list.emplace_back(k.second);
    return list;
}

}  // namespace

// Sentences in number order: sentence n is at index n - 1. A number from Find_Sentence therefore
// needs 1 taken off before it is used as an index, and its -1 has to be handled first.
const std::vector<TNMEA0183_Sentence>& NMEA0183_Sentences()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. The language guarantees that threads arriving together wait for one
    // construction. Being local, the list is also ready for code that runs during start-up,
    // whatever the order in which other globals are set up.
    static const std::vector<TNMEA0183_Sentence> list = Build_Sentences();
    return list;
}

// Fields of each sentence, at index number - 1. An empty Fields means that the table has no rows
// for that sentence, as with the unsupported ones; it does not mean that the number is unknown.
const std::vector<TMNEA0183_Map>& NMEA0183_Map()
{
    // The whole map is made once, on the first call, and later calls cost no more than returning
    // the reference. Callers share this one copy and get it as const.
    static const std::vector<TMNEA0183_Map> map = Build_Map();
    return map;
}

namespace {

// A name of up to nine ASCII characters (none NUL) as one number, seven bits a character: the first character is
// never 0, so names of different lengths never meet, and a lookup compares numbers only. 0 for any other text.
constexpr size_t Key_Chars = 9;
// Works as a number written in base 128, with the characters as digits. For ZDA the codes are 90,
// 68 and 65, giving 90, then 90 * 128 + 68 = 11588, then 11588 * 128 + 65 = 1483329. Letter case
// changes the codes, so zda has another key and is not the same name.
constexpr uint64_t Name_Key(std::string_view name)
{
    // Nine characters take 63 bits and just fit in the 64 of the key. A tenth would push the top
    // bits of the first one out, and different names could then share a key, so Key_Chars cannot
    // be raised without a wider type or fewer bits a character.
    if (name.size() > Key_Chars) return 0;
    // Empty text never enters the loop and leaves with this 0, the same value that marks refused
    // text, so an empty name needs no test of its own.
    uint64_t key = 0;
    for (char c : name) {
        // Plain char may be signed, in which case bytes above 0x7F are negative: they would slip
        // past the upper limit below, and their sign bits would spread over the whole key in the
        // OR.
        const auto u = static_cast<unsigned char>(c);
        // A NUL at the front would add nothing to the key, so that name and the one without it
        // would collide. A code above 0x7F needs an eighth bit and would run into the bits of the
        // character before it.
        if (u == 0 || u > 0x7F) return 0;
        // The shift binds tighter than the OR, so the earlier characters move up first and the new
        // one fills the seven bits left free.
        key = key << 7 | u;
    }
    return key;
}

// One entry of the search table: a packed name and the number it stands for. Sorting moves the
// entries away from their table rows, so each has to carry its number along.
struct TNumbered_Key {
    uint64_t Key;
    // Counts from 1 like the table's row comments. In the value that Find_Sentence searches for it
    // is 0 and plays no part.
    int Number;
    // Looks at the key alone, which lets a search value with no real number be compared with the
    // stored entries. It is constexpr because the sort that uses it runs during compilation.
    constexpr bool operator<(const TNumbered_Key& o) const { return Key < o.Key; }
};

// Made by the compiler: the sentence names by key, with their numbers.
constexpr auto Keys_By_Name = [] {
    std::array<TNumbered_Key, NMEA0183_Sentence_Count> keys{};
    // The number has to be recorded here, while k still equals the row position; after the sort it
    // could not be recovered. The first row gives key 1483329 with number 1.
    for (int k = 0; k < NMEA0183_Sentence_Count; ++k) keys[static_cast<size_t>(k)] = {Name_Key(Sentence_Defs[k].Sentence), k + 1};
    // Needed by the binary search in Find_Sentence and by the duplicate check below. The order is
    // by key, not alphabetical: shorter names have smaller keys, so ZDA comes before $RSX.
    std::sort(keys.begin(), keys.end());
    return keys;
}();
// Each name must be packable. One that is empty, longer than nine characters or not ASCII would
// get key 0, which Find_Sentence answers with -1 before searching, so the sentence could never be
// found by name. This turns such a row into a build error.
static_assert(std::all_of(std::begin(Sentence_Defs), std::end(Sentence_Defs),
                          [](const TSentence_Def& d) { return Name_Key(d.Sentence) != 0; }));
// Comparing neighbours is enough because the keys are sorted, which puts equal ones side by side.
// A name entered twice would have two numbers, and a lookup could return only one of them.
static_assert(std::adjacent_find(Keys_By_Name.begin(), Keys_By_Name.end(),
                                 [](const TNumbered_Key& a, const TNumbered_Key& b) { return a.Key == b.Key; }) == Keys_By_Name.end());

}  // namespace

// Gives the sentence number, from 1, or -1 for a name not in the table. The match is exact: case
// counts, blanks are not trimmed and the $ belongs to the name. Unsupported sentences are found
// too, so BWC gives 2; a caller that cares must look at the supported flag as well.
int Find_Sentence(std::string_view Sentence)
{
    const TNumbered_Key wanted{Name_Key(Sentence), 0};
    // Text that cannot be packed cannot be in the table, since the assertion above proves that no
    // stored key is 0. Empty, overlong and non-ASCII input therefore ends here without a search.
    if (wanted.Key == 0) return -1;
    // Binary search for the first key not below the wanted one, about seven comparisons for the 67
    // entries. It yields the place where the name would stand, which is not yet a match.
    const auto it = std::lower_bound(Keys_By_Name.begin(), Keys_By_Name.end(), wanted);
    // The end test comes first because a key above the largest stored one leaves nothing to read.
    // The equality test then rejects near misses: ZZZ is larger than ZDA, so the search stops at
    // $RSX, the keys differ and the answer is -1.
    return it != Keys_By_Name.end() && it->Key == wanted.Key ? it->Number : -1;
}

// Names of the supported sentences for a user to pick from, sorted, with those that begin with $
// first. The index is only a position in this list: $PAPS comes first here but is sentence 59.
const std::vector<std::string>& Offered_Sentences()
{
    // Filtered and sorted on the first call only. The Supported flags are constants, so the list
    // cannot go out of date while the program runs.
    static const std::vector<std::string> list = Build_Offered();
    return list;
}

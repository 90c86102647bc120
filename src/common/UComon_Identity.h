// The software's identity; these texts never come from the text table.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
namespace Identity {
inline constexpr const char* SW_Code = "RO40210";
inline constexpr const char* SW_Version = "1.008";
inline constexpr const char* SW_Desc = "PROFINET / NMEA 0183 - Converter";
inline constexpr const char* Doc_Code = "VO40210";
inline constexpr const char* Device_Code = "RA40210";
inline constexpr const char* Window_Title = "Korvane - Configurator RO40210 - PROFINET / NMEA 0183 ";
// Comment that every project file carries after its root element.
inline constexpr const char* Project_File_Comment = "SW_VERSION = 1.008";
}  // namespace Identity

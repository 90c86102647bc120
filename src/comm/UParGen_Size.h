#pragma once
#include <pugixml.hpp>

// The size of the PROFINET data area in bytes: at most this, and this when ParGen.xml does not say.
inline constexpr int Profinet_Bytes_Max = 1439;
inline constexpr int Default_Profinet_Bytes = Profinet_Bytes_Max;

// PROFINET_NUM_BYTES under the root of ParGen.xml as an integer, Default_Profinet_Bytes when missing or no number.
int Profinet_Size(pugi::xml_node pargen_root);

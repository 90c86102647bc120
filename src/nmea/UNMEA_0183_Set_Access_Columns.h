// The columns and rows of the sentence access table.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once

// Columns of the sentence access table.
enum TAccess_Col { Col_N = 0, Col_Enable, Col_Sentence, Col_Index, Col_Serial_Channel, Col_Mnemonic, Access_Col_Count };
inline constexpr int Access_Row_Count = 100;

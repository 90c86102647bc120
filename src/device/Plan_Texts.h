// The text-table entries of the commissioning plan, its check, its run and its window.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once

inline constexpr int Txt_Plan_Line = 970, Txt_Plan_Line_After = 971;
inline constexpr int Txt_Plan_Unreadable = 972, Txt_Plan_No_Header = 973, Txt_Plan_Missing_Column = 974,
                     Txt_Plan_Unknown_Column = 975, Txt_Plan_Cell_Count = 976;
inline constexpr int Txt_Plan_Bad_Mac = 977, Txt_Plan_Bad_Ip = 978, Txt_Plan_Bad_Mask = 979, Txt_Plan_Not_Host = 980,
                     Txt_Plan_Gateway_Outside = 981, Txt_Plan_Own_Address = 982;
inline constexpr int Txt_Plan_Same_Mac = 983, Txt_Plan_Same_Name = 984, Txt_Plan_Same_Ip = 985;
inline constexpr int Txt_Plan_No_Configuration = 986, Txt_Plan_No_ParGen = 987, Txt_Plan_Configuration_Fails = 988;
// The window.
inline constexpr int Txt_Plan_Button = 989, Txt_Plan_Button_Hint = 990, Txt_Plan_Caption = 991, Txt_Plan_Open = 992,
                     Txt_Plan_Save = 993, Txt_Plan_Fill = 994, Txt_Plan_Start = 995, Txt_Plan_Save_Result = 996,
                     Txt_Plan_Stopping = 997, Txt_Plan_Close = 998, Txt_Plan_Rows_Done = 999;
// The row's states, from 1250 in the order of TRow_State.
inline constexpr int Txt_Row_State_First = 1250;
// The run's failures.
inline constexpr int Txt_Fail_Not_Found = 1260, Txt_Fail_Address_Held = 1261, Txt_Fail_Assign = 1262, Txt_Fail_Image = 1263,
                     Txt_Fail_Tool = 1264, Txt_Fail_Verify = 1265, Txt_Fail_Cancelled = 1266, Txt_Not_In_Plan = 1267;
// The result table's columns after the plan's own, and the watch's events.
inline constexpr int Txt_Result_Columns_First = 1268;  // found, assigned, updated, verified, seconds, what failed, state, progress
inline constexpr int Txt_Watch_Restored = 1276, Txt_Watch_Restore_Failed = 1277, Txt_Plan_Passed = 1278, Txt_Plan_Row_Add = 1279;

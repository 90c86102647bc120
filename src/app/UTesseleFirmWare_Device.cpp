#include "app/UTesseleFirmWare.h"

void TFTesseleFirmWare::PROFINET_XML() { Services.Modal_Shower.Show_Modal(TWindow_Id::Profinet_File_Name); }

void TFTesseleFirmWare::Update_Device() { Services.Modal_Shower.Show_Modal(TWindow_Id::Boot); }

// The save-file dialog: the path to write, asked over QFileDialog.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "ui/services/Qt_File_Dialog.h"

using TQt_Save_Dialog = TQt_File_Dialog<ISave_Dialog, TFile_Dialog_Mode::Save>;

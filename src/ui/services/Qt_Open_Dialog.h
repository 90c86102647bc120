// The open-file dialog: an existing file's path, asked over QFileDialog.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "ui/services/Qt_File_Dialog.h"

using TQt_Open_Dialog = TQt_File_Dialog<IOpen_Dialog, TFile_Dialog_Mode::Open>;

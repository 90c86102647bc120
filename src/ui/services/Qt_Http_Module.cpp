// The HTTP GET as a module of its own: Qt Network and the libraries behind it are loaded only when the program
// first asks for a page, never at start-up.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QtGlobal>

#include "ui/services/Qt_Http_Get.h"

extern "C" Q_DECL_EXPORT IHttp_Get* Ro40210_Create_Http_Get(int timeout_ms) { return new TQt_Http_Get(timeout_ms); }

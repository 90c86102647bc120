// Which field of a received sentence feeds each catalogue field of it, where that is known.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once

// The field (from 1, after the address) of sentence number's line that feeds its catalogue field k (from 0),
// or 0 when the project does not know it. Several catalogue fields may come from one field (hours,
// minutes and seconds from one time).
int Field_Source(int number, int k);

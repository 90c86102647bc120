// A write under its folder's lock, which writes nothing when the lock cannot be taken.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Locked_Write.h"

#include "common/UComon_Files.h"

TXml_Written Write_Locked(const std::string& folder, const std::function<TXml_Written()>& write, TFolder_Flock folder_flock)
{
    const TFolder_Lock lock(folder, folder_flock);
    // A folder that is not there has nothing to guard: the write reports its own failure, naming its file.
    if (!lock.Held() && Dir_Exists(folder.empty() ? "." : folder))
        return TFailure<TXml_Write_Failure>{TXml_Write_Failure::Unlocked(lock.Why_Not())};
    return write();
}

// What the run of an update job tells as it goes: report lines, operations, progress and the end.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <string>

// What the run of a job tells as it goes: the console prints it, the window shows it.
class IUpdate_Observer {
public:
    virtual ~IUpdate_Observer() = default;
    // One line of the report.
    virtual void Line(const std::string& text) = 0;
    // Operation index (0-based) begins; title names it for its progress bar.
    virtual void Operation_Started(size_t index, const std::string& title) = 0;
    // bytes of total have gone through the given phase ("written", "read back") of operation index.
    virtual void Progress(size_t index, const std::string& phase, size_t bytes, size_t total) = 0;
    // The end: success, or the reason of the first failure.
    virtual void Finished(bool ok, const std::string& result) = 0;
};

// The update report on standard output, kept whole for the log; other observers hear the same.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Ethernet_Update/Update_Observer.h"

// The report on standard output, kept whole for the log; other observers (the window) hear the same.
class TUpdate_Report final : public IUpdate_Observer {
public:
    TUpdate_Report(std::ostream& out, std::vector<IUpdate_Observer*> also) : out_(out), also_(std::move(also)) {}
    void Line(const std::string& text) override;
    void Operation_Started(size_t index, const std::string& title) override;
    void Progress(size_t index, const std::string& phase, size_t bytes, size_t total) override;
    void Finished(bool ok, const std::string& result) override;
    std::string Text() const;

private:
    std::ostream& out_;
    std::vector<IUpdate_Observer*> also_;
    mutable std::mutex mutex_;
    std::string text_;
};

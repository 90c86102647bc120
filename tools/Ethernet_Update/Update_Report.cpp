// The update report on standard output, kept whole for the log and passed on to the other observers.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Update_Report.h"

void TUpdate_Report::Line(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ += text + "\n";
        out_ << text << "\n" << std::flush;
    }
    for (IUpdate_Observer* o : also_) o->Line(text);
}

void TUpdate_Report::Operation_Started(size_t index, const std::string& title)
{
    for (IUpdate_Observer* o : also_) o->Operation_Started(index, title);
}

void TUpdate_Report::Progress(size_t index, const std::string& phase, size_t bytes, size_t total)
{
    for (IUpdate_Observer* o : also_) o->Progress(index, phase, bytes, total);
}

void TUpdate_Report::Finished(bool ok, const std::string& result)
{
    for (IUpdate_Observer* o : also_) o->Finished(ok, result);
}

std::string TUpdate_Report::Text() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

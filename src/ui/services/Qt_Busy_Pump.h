// The pump of the wait for the update tool: a modal busy indicator with a seconds count and Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "common/UComon_Ui.h"
#include "language/ULanguage.h"

class QDialog;
class QLabel;

// The pump of the wait for the update tool: no user input reaches the program's windows meanwhile, but a
// modal busy indicator keeps repainting, counts the seconds (text 838, seconds, text 839) and offers Cancel
// (text 819), which Take_Stop_Request reports. Finish hides it.
class TQt_Busy_Pump : public IEvent_Pump {
public:
    TQt_Busy_Pump(const TLang_Strings& lang, IClock& clock);
    // For a pump made before the text table it shows: Use_Texts names the table before the first wait.
    explicit TQt_Busy_Pump(IClock& clock) : clock_(clock) {}
    void Use_Texts(const TLang_Strings& lang) { lang_ = &lang; }
    ~TQt_Busy_Pump() override;
    void Process_Events(int wait_ms) override;
    bool Take_Stop_Request() override;
    void Finish();
    // The indicator while a wait is under way, else nullptr.
    QDialog* Indicator() const { return dialog_.get(); }
    // Runs as a wait begins, so the window behind the indicator shows the state its handler has reached.
    std::function<void()> Before_Wait;

private:
    void Show_Indicator();

    const TLang_Strings* lang_ = nullptr;
    IClock& clock_;
    uint64_t start_ms_ = 0;
    std::unique_ptr<QDialog> dialog_;
    QLabel* text_ = nullptr;
    bool stop_requested_ = false;
};

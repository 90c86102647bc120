#pragma once
#include <functional>
#include <map>

#include "common/UComon_Ui.h"

// The registry of the program's dialogs: each window registers how it is shown modally.
class TQt_Modal_Shower : public IModal_Shower {
public:
    using TShow = std::function<TModal_Result()>;
    void Register(TWindow_Id window, TShow show) { shows_[window] = std::move(show); }
    // None for a window that nobody registered.
    TModal_Result Show_Modal(TWindow_Id window) override;

private:
    std::map<TWindow_Id, TShow> shows_;
};

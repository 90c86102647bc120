// A window whose widgets are made at its first use.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <memory>

// A window whose widgets are made at its first use, so start-up pays only for the windows it shows.
template <class TWindow>
class TQt_Lazy_Window {
public:
    explicit TQt_Lazy_Window(std::function<std::unique_ptr<TWindow>()> make) : make_(std::move(make)) {}
    TWindow* get()
    {
        if (!window_) {
            window_ = make_();
            window_->Refresh();  // a window made late shows the logic's current state, texts included
        }
        return window_.get();
    }
    TWindow* operator->() { return get(); }
    TWindow& operator*() { return *get(); }
    bool Made() const { return window_ != nullptr; }

private:
    std::function<std::unique_ptr<TWindow>()> make_;
    std::unique_ptr<TWindow> window_;
};

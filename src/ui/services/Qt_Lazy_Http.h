// The program's HTTP GET, whose Qt Network module is loaded at the first request.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "language/UVersion_Check.h"
#include "platform/Dynamic_Library.h"

// The program's HTTP GET: the module holding Qt Network (ro40210_http, beside the executable or in the
// installation's helper folder) is loaded at the first request. A module that cannot be loaded makes the
// client unavailable, with the loader's message, and fails each request as a failed connection would.
class TQt_Lazy_Http : public IHttp_Get {
public:
    explicit TQt_Lazy_Http(int timeout_ms);
    ~TQt_Lazy_Http() override;
    void Get(const std::string& url, std::function<void(std::optional<std::string> body)> done) override;
    TResult<> Available() override;

private:
    void Load();
    int timeout_ms_;
    bool tried_ = false;
    std::string error_;
    std::unique_ptr<IDynamic_Library> module_;
    std::unique_ptr<IHttp_Get> http_;  // after the module that holds its code, so it goes first
};

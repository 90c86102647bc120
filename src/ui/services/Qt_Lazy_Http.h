#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "language/UVersion_Check.h"

// The program's HTTP GET: the module holding Qt Network (ro40210_http, beside the executable) is loaded at the
// first request. A module that cannot be loaded fails that request as a failed connection would.
class TQt_Lazy_Http : public IHttp_Get {
public:
    explicit TQt_Lazy_Http(int timeout_ms);
    ~TQt_Lazy_Http() override;
    void Get(const std::string& url, std::function<void(std::optional<std::string> body)> done) override;

private:
    int timeout_ms_;
    std::unique_ptr<IHttp_Get> http_;
};

// Asynchronous HTTP GET over Qt Network: the body of a 2xx answer, else nothing.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "language/UVersion_Check.h"

class QNetworkAccessManager;

// Asynchronous HTTP GET over Qt Network, set up at the first request (none at all while the version check is off). done receives the body of a 2xx answer, or nullopt for any failure:
// no connection, an error status, a redirect, or no complete answer within the time-out.
class TQt_Http_Get : public IHttp_Get {
public:
    explicit TQt_Http_Get(int timeout_ms = 5000);
    ~TQt_Http_Get() override;
    void Get(const std::string& url, std::function<void(std::optional<std::string> body)> done) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    int timeout_ms_;
};

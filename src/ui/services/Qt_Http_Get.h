#pragma once
#include <functional>
#include <optional>
#include <string>

#include <QNetworkAccessManager>

#include "language/UVersion_Check.h"

// Asynchronous HTTP GET over Qt Network. done receives the body of a 2xx answer, or nullopt for any failure:
// no connection, an error status, a redirect, or no complete answer within the time-out.
class TQt_Http_Get : public IHttp_Get {
public:
    explicit TQt_Http_Get(int timeout_ms = 5000) : timeout_ms_(timeout_ms) {}
    void Get(const std::string& url, std::function<void(std::optional<std::string> body)> done) override;

private:
    QNetworkAccessManager manager_;
    int timeout_ms_;
};

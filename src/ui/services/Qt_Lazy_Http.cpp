#include "ui/services/Qt_Lazy_Http.h"

#include <QCoreApplication>
#include <QLibrary>

TQt_Lazy_Http::TQt_Lazy_Http(int timeout_ms) : timeout_ms_(timeout_ms) {}

TQt_Lazy_Http::~TQt_Lazy_Http() = default;

static std::unique_ptr<IHttp_Get> Load_Http_Module(int timeout_ms)
{
    using TCreate = IHttp_Get* (*)(int);
    // Only the module beside the executable, never one found along a search path.
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/ro40210_http"));
    auto create = reinterpret_cast<TCreate>(module.resolve("Ro40210_Create_Http_Get"));
    return std::unique_ptr<IHttp_Get>(create ? create(timeout_ms) : nullptr);
}

void TQt_Lazy_Http::Get(const std::string& url, std::function<void(std::optional<std::string> body)> done)
{
    if (!http_) http_ = Load_Http_Module(timeout_ms_);
    if (!http_) {
        done(std::nullopt);
        return;
    }
    http_->Get(url, std::move(done));
}

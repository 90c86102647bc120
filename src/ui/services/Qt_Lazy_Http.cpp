#include "ui/services/Qt_Lazy_Http.h"

#include <QCoreApplication>
#include <QLibrary>

TQt_Lazy_Http::TQt_Lazy_Http() = default;

TQt_Lazy_Http::~TQt_Lazy_Http() = default;

static std::unique_ptr<IHttp_Get> Load_Http_Module()
{
    using TCreate = IHttp_Get* (*)();
    // Only the module beside the executable, never one found along a search path.
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/ro40210_http"));
    auto create = reinterpret_cast<TCreate>(module.resolve("Ro40210_Create_Http_Get"));
    return std::unique_ptr<IHttp_Get>(create ? create() : nullptr);
}

void TQt_Lazy_Http::Get(const std::string& url, std::function<void(std::optional<std::string> body)> done)
{
    if (!http_) http_ = Load_Http_Module();
    if (!http_) {
        done(std::nullopt);
        return;
    }
    http_->Get(url, std::move(done));
}

// The program's HTTP GET, loading the Qt Network module beside the executable at the first request.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Lazy_Http.h"

#include "common/UComon_Files.h"
#include "common/UComon_Workspace_Place.h"

TQt_Lazy_Http::TQt_Lazy_Http(int timeout_ms) : timeout_ms_(timeout_ms) {}

TQt_Lazy_Http::~TQt_Lazy_Http() = default;

void TQt_Lazy_Http::Load()
{
    if (tried_) return;
    tried_ = true;
    using TCreate = IHttp_Get* (*)(int);
    // Only the module of this program's own place, never one found along a search path.
    module_ = Open_Dynamic_Library(Helper_Path(Executable_Dir(), Http_Module_Name), error_);
    auto create = module_ ? reinterpret_cast<TCreate>(module_->Symbol("Ro40210_Create_Http_Get")) : nullptr;
    if (module_ && !create) error_ = Http_Module_Name + ": no Ro40210_Create_Http_Get";
    if (create) http_.reset(create(timeout_ms_));
}

TResult<> TQt_Lazy_Http::Available()
{
    Load();
    if (http_) return {};
    return Failure(error_);
}

void TQt_Lazy_Http::Get(const std::string& url, std::function<void(std::optional<std::string> body)> done)
{
    Load();
    if (!http_) {
        done(std::nullopt);
        return;
    }
    http_->Get(url, std::move(done));
}

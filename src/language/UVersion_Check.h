// The maker's web addresses, the HTTP GET that does not block, and the check for a newer version.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

// Addresses on the maker's web site; host may carry a port ("127.0.0.1:8080").
std::string Version_Check_Url(std::string_view host);
std::string Download_Page_Url(std::string_view host);
std::string Home_Page_Url(std::string_view host);
// HTML anchor to the download page with the given text, both escaped for the link label.
std::string Download_Link(std::string_view host, const std::string& text);

// HTTP GET without blocking the caller. done runs once, on the user-interface thread, with the body of a
// successful answer, or nullopt for any failure (no connection, error status, time-out).
class IHttp_Get {
public:
    virtual ~IHttp_Get() = default;
    virtual void Get(const std::string& url, std::function<void(std::optional<std::string> body)> done) = 0;
    // Whether requests can go; on failure why none can be made at all (the client's module cannot be loaded).
    virtual TResult<> Available() { return {}; }
};

// "1.008" -> 1008: the first, third, fourth and fifth characters after the first blank; -1 otherwise.
int Conv_Version(const std::string& Ver_str);
// True when the update server's answer ("VER. 1.009") names a version newer than this software's.
bool Is_Newer_Version(const std::string& answer);
// Why a version check found no answer: the request went out and the server could not be reached (no
// connection, an error status, a time-out), or no request can be made at all (Reason: the system's).
struct TVersion_Failure {
    bool Unreachable = false;
    std::string Reason;
};
// What a version check found: whether the server names a newer version, or why it found no answer.
using TVersion_Answer = TResult<bool, TVersion_Failure>;
// Asks the update server at host and calls done.
void Check_Version(IHttp_Get& http, const std::string& host, std::function<void(const TVersion_Answer&)> done);

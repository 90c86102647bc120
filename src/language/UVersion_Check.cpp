// The maker's web addresses, the download link and the check for a newer software version.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/UVersion_Check.h"

#include "common/UComon_Encoding.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"

static std::string Http(std::string_view host, std::string_view path)
{
    return "http://" + std::string(host) + std::string(path);
}

std::string Version_Check_Url(std::string_view host)
{
    return Http(host, "/home/download/GetversionSW.asp?nomesw=") + Identity::SW_Code;
}

std::string Download_Page_Url(std::string_view host)
{
    return Http(host, "/Home/download/download.asp#") + Identity::Device_Code;
}

std::string Home_Page_Url(std::string_view host) { return Http(host, "/HOME/default.asp?frompg=") + Identity::SW_Code; }

std::string Download_Link(std::string_view host, const std::string& text)
{
    return "<a href=\"" + Xml_Escape(Download_Page_Url(host)) + "\">" + Xml_Escape(text) + "</a>";
}

int Conv_Version(const std::string& Ver_str)
{
    const size_t blank = Ver_str.find(' ');
    const std::u16string t = Utf8_To_Utf16(Trim(blank == std::string::npos ? Ver_str : Ver_str.substr(blank + 1)));
    if (t.size() < 5) return -1;
    int value = 0;
    for (size_t k : {0, 2, 3, 4}) {
        if (t[k] < u'0' || t[k] > u'9') return -1;
        value = value * 10 + (t[k] - u'0');
    }
    return value;
}

bool Is_Newer_Version(const std::string& answer)
{
    const std::string a = Trim(Upper_Ascii(answer));
    if (a.empty() || a == "VER. 0.000") return false;
    const int local = Conv_Version(Identity::SW_Version);
    const int remote = Conv_Version(Trim(answer));
    return local != -1 && remote != -1 && remote > local;
}

void Check_Version(IHttp_Get& http, const std::string& host, std::function<void(const TVersion_Answer&)> done)
{
    if (TResult<> available = http.Available(); !available) {
        done(TFailure<TVersion_Failure>{{false, available.error()}});
        return;
    }
    http.Get(Version_Check_Url(host), [done = std::move(done)](std::optional<std::string> body) {
        if (!body) done(TFailure<TVersion_Failure>{{true, ""}});
        else done(Is_Newer_Version(*body));
    });
}

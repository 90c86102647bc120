// clang-format off
// SPDX-License-Identifier: LicenseRef-RO40210
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include <cstring>
#include <vector>

#include "platform/Echo_Client.h"
#include "platform/Udp_Socket.h"

namespace {

// The API waits for the reply itself, so it needs the time-out that the caller also keeps.
constexpr DWORD Reply_Timeout_Ms = 400;

// One echo through the system's ICMP API, sent without waiting: the API sets the event when the reply has
// arrived or the time-out has passed. Needs no administrator rights.
class TEcho_Request {
public:
    TEcho_Request(IPAddr host, const std::string& data)
        : icmp_(::IcmpCreateFile()), event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), data_(data),
          // The reply, the data, 8 bytes for an ICMP error and room for the call's status block.
          reply_(sizeof(ICMP_ECHO_REPLY) + data.size() + 8 + 64)
    {
        if (icmp_ == INVALID_HANDLE_VALUE || !event_) return;
        const DWORD r = ::IcmpSendEcho2(icmp_, event_, nullptr, nullptr, host, data_.data(), static_cast<WORD>(data_.size()),
                                        nullptr, reply_.data(), static_cast<DWORD>(reply_.size()), Reply_Timeout_Ms);
        ended_ = r != 0;
        sent_ = ended_ || ::GetLastError() == ERROR_IO_PENDING;
    }
    TEcho_Request(const TEcho_Request&) = delete;
    TEcho_Request& operator=(const TEcho_Request&) = delete;
    // The API writes into the reply buffer until the request has ended, so it lives until then.
    ~TEcho_Request()
    {
        if (sent_ && !ended_) ::WaitForSingleObject(event_, 2 * Reply_Timeout_Ms);
        if (icmp_ != INVALID_HANDLE_VALUE) ::IcmpCloseHandle(icmp_);
        if (event_) ::CloseHandle(event_);
    }

    bool Sent() const { return sent_; }

    // nullopt while the request is under way; then the echoed byte count, 0 when the echo ended without
    // the data sent (time-out, unreachable host, other data).
    std::optional<int> Outcome()
    {
        if (!sent_ || outcome_) return outcome_;
        if (!ended_ && ::WaitForSingleObject(event_, 0) != WAIT_OBJECT_0) return std::nullopt;
        ended_ = true;
        outcome_ = Echoed_Size();
        return outcome_;
    }

private:
    int Echoed_Size()
    {
        if (::IcmpParseReplies(reply_.data(), static_cast<DWORD>(reply_.size())) == 0) return 0;
        const auto* reply = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply_.data());
        if (reply->Status != IP_SUCCESS || reply->DataSize != data_.size()) return 0;
        if (std::memcmp(reply->Data, data_.data(), data_.size()) != 0) return 0;
        return static_cast<int>(reply->DataSize);
    }

    HANDLE icmp_;
    HANDLE event_;
    std::string data_;
    std::vector<unsigned char> reply_;
    bool sent_ = false;
    bool ended_ = false;
    std::optional<int> outcome_;
};

class TWin_Echo_Client final : public IEcho_Client {
public:
    // The API numbers its requests itself; the sequence given cannot be passed on.
    bool Send(const std::string& host, const std::string& data, unsigned /*sequence*/) override
    {
        request_.reset();
        const std::optional<uint32_t> address = Parse_IPv4_Address(host);
        if (!address) return false;
        request_ = std::make_unique<TEcho_Request>(::htonl(*address), data);
        if (request_->Sent()) return true;
        request_.reset();
        return false;
    }

    std::optional<int> Poll() override { return request_ ? request_->Outcome() : std::nullopt; }

private:
    std::unique_ptr<TEcho_Request> request_;
};

}  // namespace

std::unique_ptr<IEcho_Client> Create_Icmp_Echo_Client() { return std::make_unique<TWin_Echo_Client>(); }

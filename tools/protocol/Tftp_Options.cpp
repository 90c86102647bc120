// TFTP option negotiation: block size, transfer size, time-out and window size.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Options.h"

#include <algorithm>

#include "common/UComon_Printable.h"

namespace {

// Builds the options of a request and settles what both ends go by afterwards. A client passes the
// wish behind its Request_Options to Agree_As_Client together with the server's answer; a server
// gets from Agree_As_Server both the agreed values and the options to answer with. Both start from
// 512-byte blocks and a window of 1, so an option left unanswered keeps its default. A bad value
// makes the client refuse the whole answer, while the server only leaves that option out.
constexpr const char* Blksize = "blksize";
constexpr const char* Tsize = "tsize";
constexpr const char* Timeout = "timeout";
constexpr const char* Windowsize = "windowsize";
constexpr uint64_t Max_Window_Size = 65535;
constexpr uint64_t Max_Timeout_S = 255;
constexpr uint64_t Max_Size = UINT64_MAX / 2;

bool Is_Standard(const std::string& name)
{
    return Same_Option_Name(name, Blksize) || Same_Option_Name(name, Tsize) || Same_Option_Name(name, Timeout) ||
           Same_Option_Name(name, Windowsize);
}

}  // namespace

std::optional<uint64_t> Option_Number(const std::string& text, uint64_t low, uint64_t high)
{
    // At most 19 digits: the largest such number, 9999999999999999999, still fits in 64 bits, so
    // the loop below cannot overflow. Leading zeros count as digits.
    if (text.empty() || text.size() > 19) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v < low || v > high) return std::nullopt;
    return v;
}

std::vector<TTftp_Option> Request_Options(const TTftp_Wish& wish)
{
    std::vector<TTftp_Option> o{{Blksize, std::to_string(wish.Block_Size)}, {Timeout, std::to_string(wish.Timeout_S)}};
    // A size of 0 is sent too: on a read it asks the server for the file's size.
    if (wish.Size) o.push_back({Tsize, std::to_string(*wish.Size)});
    if (wish.Window_Size > 1) o.push_back({Windowsize, std::to_string(wish.Window_Size)});
    o.insert(o.end(), wish.Extra.begin(), wish.Extra.end());
    return o;
}

TTftp_Client_Agreement Agree_As_Client(const TTftp_Wish& wish, const std::vector<TTftp_Option>& oack)
{
    TTftp_Agreed a;
    for (const TTftp_Option& o : oack) {
        const std::string name = Printable_Text(o.Name);
        const std::string refused = "the server answered option " + name + " with \"" + Printable_Text(o.Value) + "\"";
        if (Same_Option_Name(o.Name, Blksize)) {
            // The server may lower the block size but not raise it: asked for 1428, an answer of
            // 1024 is taken and 1429 refused.
            std::optional<uint64_t> v = Option_Number(o.Value, Tftp_Min_Block_Size, wish.Block_Size);
            if (!v) return {std::nullopt, refused};
            a.Block_Size = static_cast<size_t>(*v);
        } else if (Same_Option_Name(o.Name, Timeout)) {
            // The server may only take the time-out as asked.
            if (Option_Number(o.Value, 1, Max_Timeout_S) != static_cast<uint64_t>(wish.Timeout_S)) return {std::nullopt, refused};
        } else if (Same_Option_Name(o.Name, Tsize)) {
            std::optional<uint64_t> v = Option_Number(o.Value, 0, Max_Size);
            // A wish of 0 takes whatever size the server reports; any other wish must come back
            // unchanged.
            if (!wish.Size || !v || (*wish.Size != 0 && *v != *wish.Size)) return {std::nullopt, refused};
            a.Size = v;
        } else if (Same_Option_Name(o.Name, Windowsize) && wish.Window_Size > 1) {
            std::optional<uint64_t> v = Option_Number(o.Value, 1, wish.Window_Size);
            if (!v) return {std::nullopt, refused};
            a.Window_Size = static_cast<size_t>(*v);
        } else {
            // A windowsize answer also lands here when the wish was 1, and is refused unless Extra
            // holds that option. Extra values must match to the letter, case included.
            std::optional<std::string> asked = Find_Option(wish.Extra, o.Name);
            if (!asked) return {std::nullopt, "the server answered option " + name + ", which was not asked for"};
            if (*asked != o.Value) return {std::nullopt, refused + " instead of \"" + *asked + "\""};
            a.Extra.push_back(o);
        }
    }
    return {a, ""};
}

TTftp_Server_Agreement Agree_As_Server(const std::vector<TTftp_Option>& request, size_t max_block_size,
                                       std::optional<uint64_t> read_size, size_t max_window_size)
{
    TTftp_Server_Agreement s;
    for (const TTftp_Option& o : request) {
        // Looks at what was answered, not at what was seen: after a blksize of "4", which gets no
        // answer, a second blksize of "1024" is still taken.
        if (!Is_Standard(o.Name) || Find_Option(s.Oack, o.Name)) continue;  // the first of repeated options counts
        if (Same_Option_Name(o.Name, Blksize)) {
            // A value outside the range leaves the option unanswered: the transfer then uses 512.
            if (std::optional<uint64_t> v = Option_Number(o.Value, Tftp_Min_Block_Size, Tftp_Max_Block_Size)) {
                // The answer carries the lowered value, which the client must then use: 1428 asked
                // with a maximum of 1024 gives 1024 in both Agreed and Oack.
                s.Agreed.Block_Size = std::min(static_cast<size_t>(*v), max_block_size);
                s.Oack.push_back({Blksize, std::to_string(s.Agreed.Block_Size)});
            }
        } else if (Same_Option_Name(o.Name, Timeout)) {
            if (std::optional<uint64_t> v = Option_Number(o.Value, 1, Max_Timeout_S)) {
                s.Timeout_S = static_cast<int>(*v);
                // The client's own text goes back, as a time-out can only be accepted as asked.
                s.Oack.push_back({Timeout, o.Value});
            }
        } else if (Same_Option_Name(o.Name, Windowsize)) {
            std::optional<uint64_t> v = Option_Number(o.Value, 1, Max_Window_Size);
            if (v && max_window_size > 1) {
                s.Agreed.Window_Size = std::min(static_cast<size_t>(*v), max_window_size);
                s.Oack.push_back({Windowsize, std::to_string(s.Agreed.Window_Size)});
            }
        } else if (std::optional<uint64_t> v = Option_Number(o.Value, 0, Max_Size)) {
            // Only tsize is left here, as Is_Standard lets just four names through. On a read the
            // real size replaces the client's number; otherwise that number is echoed.
            s.Agreed.Size = read_size ? read_size : v;
            s.Oack.push_back({Tsize, std::to_string(*s.Agreed.Size)});
        }
    }
    return s;
}

// The run of an update job: restart into the boot loader, TFTP write, read-back, return to the application.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Update_Runner.h"

#include <array>
#include <map>
#include <optional>

#include "Ethernet_Update/Read_To_File.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "platform/Udp_Socket.h"
#include "protocol/Device_Command.h"
#include "protocol/Device_Options.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Transfer.h"
#include "protocol/Tftp_Window_Choice.h"

namespace {

// A failed step: the reason goes into the result line.
struct TStep_Failure {
    std::string Reason;
    bool Cancelled = false;
};
using TStep = TResult<void, TStep_Failure>;
TFailure<TStep_Failure> Step_Failed(std::string reason, bool cancelled = false) { return {{std::move(reason), cancelled}}; }

constexpr int Boot_Wait_Ms = 10000;  // a restart into the boot loader takes at most this long
constexpr int Boot_Poll_Ms = 50;
constexpr int64_t Exchanges_Ms = 30000;  // the job's device exchanges, with room for their resends
constexpr int64_t Per_Block_Ms = 40;     // each block written or read back, with room for its resends
constexpr int Recovery_Ms = 10000;       // after a failure: asking the device's state and sending it back

std::string Percent(size_t bytes, size_t total) { return std::to_string(total ? bytes * 100 / total : 100) + "%"; }

std::string Images_Text(uint8_t valid)
{
    std::string t;
    if (valid & Valid_Firmware) t = "firmware";
    if (valid & Valid_Configuration) t += std::string(t.empty() ? "" : ", ") + "configuration";
    return t.empty() ? "none" : t;
}

// The words for an error the device sent, with what it most likely means for the user. "Disk full" means
// the image does not fit only as the answer to the request that announced its size; later it is the
// device's own trouble, told in its own words.
std::string Refusal_Text(const TTransfer_Result& r, bool answers_request)
{
    std::string hint;
    if (r.Error_Code == static_cast<uint16_t>(TTftp_Error::Access_Violation)) hint = " (the protection code was refused: nothing was written)";
    if (r.Error_Code == static_cast<uint16_t>(TTftp_Error::Disk_Full) && answers_request) hint = " (the image does not fit the device's region)";
    return r.Message + hint;
}

// The index into the Identity's images and the bit of its valid images for an operation's region.
size_t Region_Index(TOperation_Kind kind) { return kind == TOperation_Kind::Firmware ? 0 : 1; }
uint8_t Valid_Bit(TOperation_Kind kind) { return kind == TOperation_Kind::Firmware ? Valid_Firmware : Valid_Configuration; }

int Timeout_Option_S(const TUpdate_Settings& settings) { return std::max(1, (settings.Timeout_Ms + 999) / 1000); }

// Tells every block to the observer and writes a report line at each tenth.
class Progress_Reporter {
public:
    Progress_Reporter(IUpdate_Observer& observer, size_t index, std::string phase, size_t total)
        : observer_(observer), index_(index), phase_(std::move(phase)), total_(total)
    {
        observer_.Progress(index_, phase_, 0, total_);
    }
    bool operator()(size_t bytes)
    {
        observer_.Progress(index_, phase_, bytes, total_);
        const size_t tenth = total_ ? bytes * 10 / total_ : 10;
        if (tenth > reported_) {
            reported_ = tenth;
            observer_.Line("  " + phase_ + " " + std::to_string(bytes) + " of " + std::to_string(total_) + " bytes (" + Percent(bytes, total_) + ")");
        }
        return true;
    }

private:
    IUpdate_Observer& observer_;
    size_t index_;
    std::string phase_;
    size_t total_;
    size_t reported_ = 0;
};

// What the job knows of one device; the operations on its address share it.
struct TTarget_State {
    TTarget_State(uint32_t address, const TUpdate_Settings& settings)
        : Address(address), Timer(settings.Timeout_Ms, Timeout_Option_S(settings) * 1000)
    {
    }
    uint32_t Address;
    TRetransmit_Timer Timer;  // the round trip to the device, learnt by every exchange with it
    TLink_Estimate Link;      // the datagrams that got through to it and back, and those lost
    bool In_Boot = false;     // in its boot loader for the job, not sent back yet
    uint16_t Port_Used = 0;   // the boot port that answered the last request
    uint16_t Sequence = 0;    // of the device's own requests
};

class TRunner {
public:
    TRunner(const TUpdate_Job_File& job, const TUpdate_Settings& settings, IUpdate_Observer& observer)
        : job_(job),
          settings_(settings),
          observer_(observer),
          bound_ms_(Job_Bound_Ms(job, settings)),
          deadline_(TDeadline::After_Ms(bound_ms_))
    {
    }

    bool Run()
    {
        observer_.Line("Target: " + job_.Target + ", application port " + std::to_string(job_.Application_Port) + ", boot ports " +
                       std::to_string(job_.Boot_Port) + " and " + std::to_string(job_.Boot_Port_Sec));
        if (bound_ms_ > Configurator_Wait_Ms)
            observer_.Line("Note: this job may take up to " + std::to_string(bound_ms_ / 1000) + " s, longer than the configurator waits for it (" +
                           std::to_string(Configurator_Wait_Ms / 1000) + " s); it goes on after the configurator stops waiting");
        std::map<uint32_t, TTarget_State> targets;
        for (size_t i = 0; i < job_.Operations.size(); ++i) {
            const TJob_Operation& op = job_.Operations[i];
            const std::string title = "Operation " + std::to_string(i + 1) + " of " + std::to_string(job_.Operations.size()) + ": " +
                                      Kind_Name(op.Kind);
            observer_.Operation_Started(i, title);
            if (op.Read_To.empty())
                observer_.Line(title + " " + op.File + ", " + std::to_string(op.Bytes.size()) + " bytes at " + Hex_Text(op.Start_Address));
            else
                observer_.Line(title + " read from " + Hex_Text(op.Start_Address) + " into " + op.Read_To);
            const uint32_t address = *Parse_IPv4_Address(op.Target);
            TTarget_State& target = targets.try_emplace(address, address, settings_).first->second;
            if (TStep f = Run_Operation(i, op, target); !f) {
                const std::string result = "operation " + std::to_string(i + 1) + " (" + Kind_Name(op.Kind) + ") " +
                                           (f.error().Cancelled ? "" : "failed: ") + f.error().Reason;  // a cancel's reason says so itself
                observer_.Line("Result: " + result);
                observer_.Finished(false, result);
                return false;
            }
        }
        const bool read = !job_.Operations.empty() && !job_.Operations.front().Read_To.empty();
        const std::string result = read ? "the read succeeded" : "the update succeeded";
        observer_.Line("Result: " + result);
        observer_.Finished(true, result);
        return true;
    }

private:
    TTransfer_Params Params(TTarget_State& target, size_t block_size = Tftp_Default_Block_Size, size_t window_size = 1)
    {
        TTransfer_Params p;
        p.Timeout_Ms = target.Timer.Wait_Ms();
        p.Max_Timeout_Ms = Timeout_Option_S(settings_) * 1000;
        p.Tries = settings_.Tries;
        p.Block_Size = block_size;
        p.Window_Size = window_size;
        p.Deadline = deadline_;
        p.Cancel = recovering_ ? nullptr : settings_.Cancel;
        p.Timer = &target.Timer;
        p.Estimate = &target.Link;
        return p;
    }

    bool Cancelled() const { return !recovering_ && settings_.Cancel && settings_.Cancel->load(); }

    TStep Open_Socket(std::unique_ptr<IUdp_Socket>& socket)
    {
        std::string error;
        socket = Open_Udp_Socket({0, 0}, error);
        if (!socket) return Step_Failed("no UDP socket can be opened: " + error);
        return {};
    }

    // One request of the device's own and the Done or Identity that answers it.
    std::optional<TDevice_Packet> Ask(IUdp_Socket& socket, TTarget_State& target, uint16_t port, TDevice_Op op)
    {
        const TDevice_Packet request = Device_Request(op, ++target.Sequence);
        std::optional<TDevice_Packet> reply;
        Exchange(socket, {target.Address, port}, Encode_Device(request), Params(target), [&](const TUdp_Datagram& d) {
            reply = Decode_Device(d.Bytes.data(), d.Bytes.size());
            return reply && Answers(*reply, request);
        });
        return reply && Answers(*reply, request) ? reply : std::nullopt;
    }

    // The job's time ran out, or the user cancelled it.
    TStep Uninterrupted() const
    {
        if (Cancelled()) return Step_Failed("cancelled", true);
        if (deadline_.Passed()) return Step_Failed("the time allowed for the whole update (" + std::to_string(bound_ms_ / 1000) + " s) ran out");
        return {};
    }

    // A device in its application is asked to restart into its boot loader; one that does not answer
    // there is taken to be in its boot loader already.
    TStep Enter_Boot_Loader(TTarget_State& target)
    {
        if (target.In_Boot) return {};
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return f;
        const uint16_t app = job_.Application_Port;
        std::optional<TDevice_Packet> identity = Ask(*socket, target, app, TDevice_Op::Identify);
        if (TStep f = Uninterrupted(); !f) return f;
        if (!identity) {
            observer_.Line("  no answer on the application port " + std::to_string(app) + ": the device is taken to be in its boot loader");
            target.In_Boot = true;
            return {};
        }
        const std::string code = Printable_Text(identity->Device_Code);
        if (identity->Device_Code != Identity::Device_Code)
            return Step_Failed("the device at " + IPv4_Text(target.Address) + " is a " + code + ", not an " + Identity::Device_Code);
        observer_.Line("  device " + code + ", firmware " + Printable_Text(identity->Firmware_Version) + ", valid images: " +
                       Images_Text(identity->Valid_Images));
        if (identity->Mode == TDevice_Mode::Application) {
            // A lost confirmation is no failure: the device may be restarting already, and the boot
            // loader's answer (or its silence) tells.
            std::optional<TDevice_Packet> done = Ask(*socket, target, app, TDevice_Op::Go_Boot);
            if (done && done->Status != 0) return Step_Failed("the device refused to restart into its boot loader: " + Printable_Text(done->Message));
            observer_.Line(done ? "  the device restarts into its boot loader" : "  no confirmation of the restart into the boot loader: waiting for it");
            Wait_For_Boot_Loader(*socket, target);
        }
        target.In_Boot = true;
        return {};
    }

    // Asks the boot ports in turn, briefly, until the restarted device's boot loader answers; the write
    // request that follows tells a device that never did.
    void Wait_For_Boot_Loader(IUdp_Socket& socket, TTarget_State& target)
    {
        const TDeadline wait_end = TDeadline::After_Ms(Boot_Wait_Ms);
        TTransfer_Params quick = Params(target);
        quick.Timeout_Ms = Boot_Poll_Ms;
        quick.Max_Timeout_Ms = Boot_Poll_Ms;  // one poll per exchange, then the other port
        quick.Tries = 1;
        quick.Timer = nullptr;  // the silence of a restart says nothing of the round trip
        quick.Estimate = nullptr;
        for (int i = 0; !wait_end.Passed() && Uninterrupted(); ++i) {
            const uint16_t port = i % 2 ? job_.Boot_Port_Sec : job_.Boot_Port;
            const TDevice_Packet request = Device_Request(TDevice_Op::Identify, ++target.Sequence);
            const bool answered = Exchange(socket, {target.Address, port}, Encode_Device(request), quick, [&](const TUdp_Datagram& d) {
                std::optional<TDevice_Packet> reply = Decode_Device(d.Bytes.data(), d.Bytes.size());
                return reply && Answers(*reply, request);
            }).has_value();
            if (answered) return;
        }
    }

    // The options that name the operation's region, a read's length among them; a write's follow.
    static std::vector<TTftp_Option> Region_Options(const TJob_Operation& op, std::optional<size_t> length = std::nullopt)
    {
        std::vector<TTftp_Option> options = {{Device_Option::Address, Hex_Text(op.Start_Address)}};
        if (length) options.push_back({Device_Option::Length, std::to_string(*length)});
        options.push_back({Device_Option::Memory, std::to_string(op.Memory_Type)});
        options.push_back({Device_Option::Bank, op.Kind == TOperation_Kind::Firmware ? "1" : "2"});
        return options;
    }

    std::vector<TTftp_Option> Device_Options(const TJob_Operation& op) const
    {
        std::vector<TTftp_Option> options = Region_Options(op);
        options.insert(options.end(), {{Device_Option::Erase, op.Erase ? "1" : "0"},
                                       {Device_Option::Protection, job_.Protection},
                                       {Device_Option::Protection_Address, Hex_Text(job_.Address_Protection)},
                                       {Device_Option::Css, op.Write_Css ? "1" : "0"},
                                       {Device_Option::Css_Address, Hex_Text(op.Css_Address)},
                                       {Device_Option::Css_Command, Hex_Text(op.Css_Command)}});
        return options;
    }

    TTftp_Wish Wish(const TTarget_State& target, std::optional<uint64_t> size, std::vector<TTftp_Option> extra) const
    {
        TTftp_Wish w;
        w.Block_Size = settings_.Block_Size;
        w.Timeout_S = Timeout_Option_S(settings_);
        w.Window_Size = settings_.Window_Size ? settings_.Window_Size : Choose_Window(target.Link, target.Timer, settings_.Block_Size);
        w.Size = size;
        w.Extra = std::move(extra);
        return w;
    }

    // The first answer to a request: from the boot port, else from the second one. The port that answered
    // is the target's from then on.
    std::optional<TUdp_Datagram> Request(IUdp_Socket& socket, TTarget_State& target, uint16_t port, uint16_t port_sec, const TTftp_Packet& request)
    {
        const std::vector<uint8_t> bytes = Encode_Tftp(request);
        const auto is_tftp = [](const TUdp_Datagram& d) { return Decode_Tftp(d.Bytes.data(), d.Bytes.size()).has_value(); };
        for (uint16_t p : {port, port_sec}) {
            if (std::optional<TUdp_Datagram> d = Exchange(socket, {target.Address, p}, bytes, Params(target), is_tftp)) {
                target.Port_Used = p;
                return d;
            }
            if (!Uninterrupted() || port_sec == port) break;
            observer_.Line("  no answer on port " + std::to_string(p));
        }
        return std::nullopt;
    }

    std::string No_Boot_Loader(uint32_t address, const TJob_Operation& op) const
    {
        return "no boot loader answers at " + IPv4_Text(address) + " on port " + std::to_string(op.Port) +
               (op.Port_Sec != op.Port ? " or " + std::to_string(op.Port_Sec) : "") + " (" + std::to_string(settings_.Tries) + " tries each)";
    }

    // The server's first answer read as the start of a transfer: the agreed options, or the failure.
    TStep Agree(const TUdp_Datagram& d, IUdp_Socket& socket, uint16_t port, const TTftp_Wish& wish, TTftp_Agreed& agreed, const std::string& what)
    {
        const TTftp_Packet p = *Decode_Tftp(d.Bytes.data(), d.Bytes.size());
        if (p.Op == TTftp_Op::ERROR) {
            TTransfer_Result r;
            r.Message = Describe_Peer_Error(p);
            r.Error_Code = p.Error_Code;
            return Step_Failed("the device refused the " + what + ": " + Refusal_Text(r, true));
        }
        if (p.Op == TTftp_Op::OACK) {
            TTftp_Client_Agreement a = Agree_As_Client(wish, p.Options);
            if (!a.Agreed) {
                const std::vector<uint8_t> e = Encode_Tftp(Tftp_Error_Packet(TTftp_Error::Option_Refused, a.Refusal));
                socket.Send_To(d.From, e.data(), e.size());
                return Step_Failed("option negotiation failed: " + a.Refusal);
            }
            agreed = *a.Agreed;
        }
        // An ACK 0 or a first DATA: a server without options, the transfer runs as plain TFTP.
        if (!wish.Extra.empty() && agreed.Extra.size() < wish.Extra.size())
            observer_.Line("  note: the server on port " + std::to_string(port) +
                           " did not take the device's options: it is a plain TFTP server, not the converter's boot loader");
        return {};
    }

    TStep Write(size_t index, TTarget_State& target, const TJob_Operation& op)
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return f;
        const TTftp_Wish wish = Wish(target, op.Bytes.size(), Device_Options(op));
        const std::string name = From_Path(To_Path(op.File).filename());
        std::optional<TUdp_Datagram> answer = Request(*socket, target, op.Port, op.Port_Sec, Tftp_Request(TTftp_Op::WRQ, name, Request_Options(wish)));
        if (TStep f = Uninterrupted(); !f) return f;
        if (!answer) return Step_Failed(No_Boot_Loader(target.Address, op));
        TTftp_Agreed agreed;
        if (TStep f = Agree(*answer, *socket, target.Port_Used, wish, agreed, "write"); !f) return f;
        const TTftp_Packet first = *Decode_Tftp(answer->Bytes.data(), answer->Bytes.size());
        if (first.Op != TTftp_Op::OACK && !(first.Op == TTftp_Op::ACK && first.Block == 0))
            return Step_Failed("the server answered the write request with neither OACK nor ACK 0");
        observer_.Line("  boot loader on port " + std::to_string(target.Port_Used) + ", block size " + std::to_string(agreed.Block_Size) +
                       ", window " + std::to_string(agreed.Window_Size));
        Progress_Reporter progress(observer_, index, "written", op.Bytes.size());
        const TTransfer_Link link{*socket, answer->From};
        const TTransfer_Result r = Send_Blocks(link, Params(target, agreed.Block_Size, agreed.Window_Size), op.Bytes,
                                               [&](uint32_t, size_t bytes) { return progress(bytes); });
        if (r.Ok()) return {};
        // The last block's answer may be all that was lost: the device tells what it holds.
        if (r.Kind == TTransfer_Result::No_Answer && Holds_Image(target, op)) {
            observer_.Line("  no answer to the last blocks, but the device holds the image: the write went through");
            return {};
        }
        return Transfer_Failure(link, r, "write", op.Bytes.size());
    }

    // How a read is told in the report: the read-back of a write, or a read job's read.
    struct TRead_Words {
        const char* What;
        const char* Phase;
    };
    static constexpr TRead_Words Read_Back_Words{"read-back", "read back"}, Read_Words{"read", "read"};

    // Reads the operation's region from the first port, else the second: length bytes, or what the device
    // answers as its size (at most limit).
    TStep Read_Region(size_t index, TTarget_State& target, const TJob_Operation& op, std::array<uint16_t, 2> ports, std::optional<size_t> length,
                      size_t limit, const TRead_Words& words, std::vector<uint8_t>& read)
    {
        const std::string what = words.What;
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return f;
        const TTftp_Wish wish = Wish(target, 0, Region_Options(op, length));
        const std::string name = From_Path(To_Path(op.File).filename());
        const TTftp_Packet rrq = Tftp_Request(TTftp_Op::RRQ, name, Request_Options(wish));
        std::optional<TUdp_Datagram> answer = Request(*socket, target, ports[0], ports[1], rrq);
        if (TStep f = Uninterrupted(); !f) return f;
        if (!answer) return Step_Failed("no answer to the " + what + " request on port " + std::to_string(ports[0]));
        TTftp_Agreed agreed;
        if (TStep f = Agree(*answer, *socket, target.Port_Used, wish, agreed, what); !f) return f;
        TTftp_Packet first = *Decode_Tftp(answer->Bytes.data(), answer->Bytes.size());
        const TTransfer_Link link{*socket, answer->From};
        std::optional<TTftp_Packet> first_data;
        TTftp_Packet last_sent = rrq;
        if (first.Op == TTftp_Op::OACK) {
            last_sent = Tftp_Ack(0);
            link.Send(last_sent);
        } else if (first.Op == TTftp_Op::DATA) {
            first_data = first;
        } else {
            return Step_Failed("the server answered the " + what + " request with neither OACK nor DATA");
        }
        const size_t total = length.value_or(std::min<uint64_t>(agreed.Size.value_or(limit), limit));
        Progress_Reporter progress(observer_, index, words.Phase, total);
        TReceive_Hooks hooks;
        hooks.On_Block = [&](uint32_t, size_t bytes) { return progress(bytes); };
        // The device resends a lost block only after the time-out it was told, in whole seconds.
        TTransfer_Params params = Params(target, agreed.Block_Size, agreed.Window_Size);
        params.Timeout_Ms = params.Max_Timeout_Ms;
        const TTransfer_Result r = Receive_Blocks(link, params, last_sent, first_data, length.value_or(limit), read, hooks);
        if (!r.Ok()) return Transfer_Failure(link, r, what, total);
        return {};
    }

    TStep Read_Back(size_t index, TTarget_State& target, const TJob_Operation& op)
    {
        std::vector<uint8_t> read;
        const std::array<uint16_t, 2> ports{target.Port_Used, target.Port_Used};
        if (TStep f = Read_Region(index, target, op, ports, op.Bytes.size(), op.Bytes.size(), Read_Back_Words, read); !f) return f;
        return Compare(read, op.Bytes);
    }

    // A read job: the region into its file, and the device back to its application (when the job says so)
    // whatever the read gave.
    TStep Read_To_File(size_t index, TTarget_State& target, const TJob_Operation& op)
    {
        if (TStep f = Enter_Boot_Loader(target); !f) return f;
        target.Port_Used = op.Port;
        std::vector<uint8_t> read;
        TStep taken = Read_Region(index, target, op, {op.Port, op.Port_Sec}, std::nullopt, Read_Limit, Read_Words, read);
        if (taken)
            if (TResult<> kept = Keep_Read_Image(op.Read_To, read); !kept) taken = Step_Failed(kept.error());
        if (taken) observer_.Line("  read " + std::to_string(read.size()) + " bytes into " + op.Read_To);
        TStep back = op.GoToApp_After ? Back_To_Application(target) : TStep();
        return taken ? back : taken;
    }

    static TStep Compare(const std::vector<uint8_t>& read, const std::vector<uint8_t>& written)
    {
        for (size_t i = 0; i < read.size() && i < written.size(); ++i)
            if (read[i] != written[i])
                return Step_Failed("the read-back differs from the file at byte " + std::to_string(i) + " (" + Hex_Text(read[i]) + " read, " +
                                     Hex_Text(written[i]) + " written)");
        if (read.size() != written.size())
            return Step_Failed("the read-back returned " + std::to_string(read.size()) + " bytes, the file holds " + std::to_string(written.size()));
        return {};
    }

    // A cancelled transfer tells the device at once, so it stops waiting for more.
    TStep Transfer_Failure(const TTransfer_Link& link, const TTransfer_Result& r, const std::string& what, size_t total) const
    {
        const std::string how_far = " after " + std::to_string(r.Bytes) + " of " + std::to_string(total) + " bytes";
        if (r.Kind == TTransfer_Result::Cancelled) {
            link.Send(Tftp_Error_Packet(TTftp_Error::Not_Defined, "cancelled"));
            return Step_Failed("cancelled during the " + what + how_far, true);
        }
        return Step_Failed("the " + what + " broke off" + how_far + ": " + (r.Kind == TTransfer_Result::Peer_Error ? "the device sent " + Refusal_Text(r, false) : r.Message));
    }

    // The boot loader's Identity, from the port the transfers went to.
    std::optional<TDevice_Packet> Boot_Identity(TTarget_State& target, const TJob_Operation& op)
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (!Open_Socket(socket)) return std::nullopt;
        std::optional<TDevice_Packet> identity = Ask(*socket, target, target.Port_Used ? target.Port_Used : op.Port, TDevice_Op::Identify);
        return identity && identity->Mode == TDevice_Mode::Boot_Loader ? identity : std::nullopt;
    }

    bool Holds_Image(TTarget_State& target, const TJob_Operation& op)
    {
        std::optional<TDevice_Packet> identity = Boot_Identity(target, op);
        return identity && identity->Images.size() == Identity_Regions && identity->Images[Region_Index(op.Kind)] == Summary_Of(op.Bytes) &&
               (identity->Valid_Images & Valid_Bit(op.Kind));
    }

    bool Application_Answers(TTarget_State& target)
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (!Open_Socket(socket)) return false;
        std::optional<TDevice_Packet> identity = Ask(*socket, target, job_.Application_Port, TDevice_Op::Identify);
        return identity && identity->Mode == TDevice_Mode::Application;
    }

    TStep Back_To_Application(TTarget_State& target)
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return f;
        std::optional<TDevice_Packet> done = Ask(*socket, target, target.Port_Used, TDevice_Op::Go_App);
        if (done && done->Status != 0) return Step_Failed("the device refused to return to its application: " + Printable_Text(done->Message));
        // The confirmation may be lost while the device restarts: its application's answer tells.
        if (!done && !Application_Answers(target)) return Step_Failed("the device did not confirm the return to its application");
        observer_.Line("  the device restarts into its application");
        target.In_Boot = false;
        return {};
    }

    // After a failure in the boot loader: a device whose region still holds a sound image goes back to its
    // application; one whose region is empty stays, so that the image can be sent again.
    TFailure<TStep_Failure> Leave_Device(TTarget_State& target, const TJob_Operation& op, TStep_Failure failure, bool written)
    {
        if (!target.In_Boot) return {failure};
        recovering_ = true;
        deadline_ = TDeadline::After_Ms(Recovery_Ms);
        const std::string region = std::string("the ") + Kind_Name(op.Kind) + " region";
        std::optional<TDevice_Packet> identity = Boot_Identity(target, op);
        if (!identity) {
            failure.Reason += Application_Answers(target) ? "; the device is running its application again"
                                                          : "; the device does not answer, so what it holds is not known";
        } else if (!(identity->Valid_Images & Valid_Bit(op.Kind))) {
            failure.Reason += "; " + region + (op.Erase ? " was erased and is empty" : " holds no sound image") +
                              ": the device stays in its boot loader; run the update again";
        } else if (TStep f = Back_To_Application(target); !f) {
            failure.Reason += "; " + f.error().Reason;
        } else {
            failure.Reason += written ? "; the device is back in its application with the new image"
                                      : "; the device is back in its application with its previous image";
        }
        return {failure};
    }

    TStep Run_Operation(size_t index, const TJob_Operation& op, TTarget_State& target)
    {
        if (!op.Read_To.empty()) return Read_To_File(index, target, op);
        if (TStep f = Enter_Boot_Loader(target); !f) return Leave_Device(target, op, f.error(), false);
        if (TStep f = Write(index, target, op); !f) return Leave_Device(target, op, f.error(), false);
        observer_.Line("  written " + std::to_string(op.Bytes.size()) + " bytes");
        if (op.Read_Back) {
            if (TStep f = Read_Back(index, target, op); !f) return Leave_Device(target, op, f.error(), true);
            observer_.Line("  read back " + std::to_string(op.Bytes.size()) + " bytes: identical to the file");
        }
        // A return that was cancelled or not confirmed gets its second chance as after any failure.
        if (op.GoToApp_After)
            if (TStep f = Back_To_Application(target); !f) {
                const TStep go_on = Uninterrupted();
                return Leave_Device(target, op, (go_on ? f : go_on).error(), true);
            }
        return {};
    }

    const TUpdate_Job_File& job_;
    TUpdate_Settings settings_;
    IUpdate_Observer& observer_;
    int64_t bound_ms_;
    TDeadline deadline_;
    bool recovering_ = false;   // after a failure or a cancel: the device is sent back, whatever the user asked
};

}  // namespace

int64_t Job_Bound_Ms(const TUpdate_Job_File& job, const TUpdate_Settings& settings)
{
    int64_t blocks = 0;
    for (const TJob_Operation& op : job.Operations)
        blocks += static_cast<int64_t>((op.Bytes.size() / settings.Block_Size + 1) * (op.Read_Back ? 2 : 1));
    return Exchanges_Ms + blocks * Per_Block_Ms;
}

bool Run_Update_Job(const TUpdate_Job_File& job, const TUpdate_Settings& settings, IUpdate_Observer& observer)
{
    return TRunner(job, settings, observer).Run();
}

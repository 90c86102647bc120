// The run of an update job as one state machine: restart into the boot loader, TFTP write, read-back,
// return to the application, and the recovery that finds the device and sends it back after any early end.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Update_Runner.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "Ethernet_Update/Read_To_File.h"
#include "Ethernet_Update/Region_Image.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "platform/Udp_Socket.h"
#include "protocol/Device_Command.h"
#include "protocol/Device_Options.h"
#include "protocol/Device_Poll.h"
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
constexpr int Recovery_Ms = 10000;       // after a failure: finding the device (a restart among it) and sending it back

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

// Where the job knows a device to be. Boot_Loader holds from the moment Go_Boot goes out (or the
// application was silent): from then on, whatever ends an operation first finds the device and sends it
// back.
enum class TDevice_Place { Application, Boot_Loader, Not_Known };

// What the job knows of one device; the operations on its address share it.
struct TTarget_State {
    TTarget_State(uint32_t address, const TUpdate_Settings& settings)
        : Address(address), Timer(settings.Timeout_Ms, Timeout_Option_S(settings) * 1000)
    {
    }
    uint32_t Address;
    TRetransmit_Timer Timer;  // the round trip to the device, learnt by every exchange with it
    TDevice_Place Place = TDevice_Place::Application;
    std::optional<uint16_t> Boot_Port;  // the boot port that answered last
    uint16_t Sequence = 0;              // of the device's own requests
    std::array<TRegion_Image, Identity_Regions> Images{TRegion_Image::Previous, TRegion_Image::Previous};
    TLink_Estimate Link;  // the datagrams that got through to it and back, and those lost
};

// The steps of a job. An operation runs Begin .. Next; whatever ends one early leads to Locate when the
// device may be in its boot loader, else to Failed. Locate and Recover_Return are the recovery: they have
// a bound of their own and are not cancelled.
enum class TPhase {
    Begin,              // the operation's first lines; the device is asked unless it is in its boot loader
    Ask_Application,    // Identify on the application port
    Go_Boot,            // Go_Boot until it is confirmed, or the boot loader answers
    Await_Boot_Loader,  // Go_Boot was confirmed: the boot ports are asked until the boot loader answers
    Write,              // write request and blocks, with the decision on an unconfirmed last block
    Read_Back,          // the region read again and compared with the file
    Read,               // a read job: the region into its file
    Return,             // Go_App after the operation, and its confirmation
    Next,               // the next operation, or the end
    Locate,             // recovery: where is the device, what does its region hold
    Recover_Return,     // recovery: Go_App to the boot port that answered, and its confirmation
    Succeeded,
    Failed,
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
        phase_ = job_.Operations.empty() ? TPhase::Succeeded : TPhase::Begin;
        while (phase_ != TPhase::Succeeded && phase_ != TPhase::Failed) phase_ = (this->*Row(phase_).Step)();
        const std::string result = phase_ == TPhase::Succeeded ? Success_Text() : Failure_Text();
        observer_.Line("Result: " + result);
        observer_.Finished(phase_ == TPhase::Succeeded, result);
        return phase_ == TPhase::Succeeded;
    }

private:
    struct TPhase_Row {
        TPhase Phase;
        TPhase (TRunner::*Step)();
        bool Recovery;
    };
    static const std::array<TPhase_Row, 11> Phases;
    static const TPhase_Row& Row(TPhase phase)
    {
        for (const TPhase_Row& r : Phases)
            if (r.Phase == phase) return r;
        return Phases.front();
    }
    bool Recovering() const { return Row(phase_).Recovery; }

    const TJob_Operation& Op() const { return job_.Operations[index_]; }
    TTarget_State& Target() { return *target_; }
    bool Is_Read() const { return !Op().Read_To.empty(); }
    // After the device's boot loader was reached: the operation's transfer.
    TPhase Transfer_Phase() const { return Is_Read() ? TPhase::Read : TPhase::Write; }

    // ---- the end of an operation

    // The operation ends early; the device is looked for when it may be in its boot loader.
    TPhase Fail(TStep_Failure failure)
    {
        failure_ = std::move(failure);
        if (Target().Place != TDevice_Place::Boot_Loader) {
            place_text_ = "the device was not restarted";
            return TPhase::Failed;
        }
        recovery_deadline_ = TDeadline::After_Ms(Recovery_Ms);
        return TPhase::Locate;
    }
    TPhase Fail(const TStep& step) { return Fail(step.error()); }

    std::string Success_Text() const { return Is_Read() ? "the read succeeded" : "the update succeeded"; }

    // "operation 1 (firmware) failed: <why>; <where the device is>; firmware: new image, configuration: previous image"
    std::string Failure_Text() const
    {
        std::string text = "operation " + std::to_string(index_ + 1) + " (" + Kind_Name(Op().Kind) + ") " +
                           (failure_.Cancelled ? "" : "failed: ") + failure_.Reason;  // a cancel's reason says so itself
        if (place_text_.empty()) return text;
        text += "; " + place_text_;
        for (size_t r = 0; r < Identity_Regions; ++r)
            text += std::string(r ? ", " : "; ") + Kind_Name(r ? TOperation_Kind::Configuration : TOperation_Kind::Firmware) + ": " +
                    Region_Image_Text(target_->Images[r]);
        return text;
    }

    // ---- exchanges

    TTransfer_Params Params(size_t block_size = Tftp_Default_Block_Size, size_t window_size = 1)
    {
        TTransfer_Params p;
        p.Timeout_Ms = Target().Timer.Wait_Ms();
        p.Max_Timeout_Ms = Timeout_Option_S(settings_) * 1000;
        p.Tries = settings_.Tries;
        p.Block_Size = block_size;
        p.Window_Size = window_size;
        p.Deadline = Bound();
        p.Cancel = Recovering() ? nullptr : settings_.Cancel;
        p.Timer = &Target().Timer;
        p.Estimate = &Target().Link;
        return p;
    }

    TDeadline Bound() const { return Recovering() ? recovery_deadline_ : deadline_; }
    bool Cancelled() const { return !Recovering() && settings_.Cancel && settings_.Cancel->load(); }

    // The job's time (or the recovery's) ran out, or the user cancelled it.
    TStep Uninterrupted() const
    {
        if (Cancelled()) return Step_Failed("cancelled", true);
        if (Bound().Passed())
            return Step_Failed(Recovering() ? "the time allowed for finding the device ran out"
                                            : "the time allowed for the whole update (" + std::to_string(bound_ms_ / 1000) + " s) ran out");
        return {};
    }

    TStep Open_Socket(std::unique_ptr<IUdp_Socket>& socket) const
    {
        std::string error;
        socket = settings_.Open_Socket ? settings_.Open_Socket(error) : Open_Udp_Socket({0, 0}, error);
        if (!socket) return Step_Failed("no UDP socket can be opened: " + error);
        return {};
    }

    // One request of the device's own and the Done or Identity that answers it.
    std::optional<TDevice_Packet> Ask(IUdp_Socket& socket, uint16_t port, TDevice_Op op)
    {
        const TDevice_Packet request = Device_Request(op, ++Target().Sequence);
        std::optional<TDevice_Packet> reply;
        Exchange(socket, {Target().Address, port}, Encode_Device(request), Params(), [&](const TUdp_Datagram& d) {
            reply = Decode_Device(d.Bytes.data(), d.Bytes.size());
            return reply && Answers(*reply, request);
        });
        return reply && Answers(*reply, request) ? reply : std::nullopt;
    }

    // Sends the requests in turn, no faster than the round trip, until one is answered or the wait ends.
    std::optional<TPoll_Answer> Poll(IUdp_Socket& socket, const std::vector<TPoll_Request>& requests, int wait_ms)
    {
        TPoll_Params p;
        p.Interval_Ms = std::max(Boot_Poll_Ms, Target().Timer.Round_Trip_Ms());
        p.Deadline = TDeadline::After_Ms(Bound().Clamp(wait_ms));
        p.Cancel = Recovering() ? nullptr : settings_.Cancel;
        const uint16_t first = Target().Sequence + 1;
        Target().Sequence = static_cast<uint16_t>(Target().Sequence + requests.size());
        return Poll_Device(socket, Target().Address, requests, first, p);
    }

    // Identify on each of the ports.
    static std::vector<TPoll_Request> Identify_On(std::initializer_list<uint16_t> ports)
    {
        std::vector<TPoll_Request> requests;
        for (uint16_t p : ports)
            if (std::none_of(requests.begin(), requests.end(), [&](const TPoll_Request& r) { return r.Port == p; }))
                requests.push_back({p, TDevice_Op::Identify});
        return requests;
    }

    // ---- the steps

    TPhase Begin()
    {
        const TJob_Operation& op = Op();
        const std::string title = "Operation " + std::to_string(index_ + 1) + " of " + std::to_string(job_.Operations.size()) + ": " +
                                  Kind_Name(op.Kind);
        observer_.Operation_Started(index_, title);
        if (op.Read_To.empty())
            observer_.Line(title + " " + op.File + ", " + std::to_string(op.Bytes.size()) + " bytes at " + Hex_Text(op.Start_Address));
        else
            observer_.Line(title + " read from " + Hex_Text(op.Start_Address) + " into " + op.Read_To);
        const uint32_t address = *Parse_IPv4_Address(op.Target);
        target_ = &targets_.try_emplace(address, address, settings_).first->second;
        progress_ = TWrite_Progress::None;
        return Target().Place == TDevice_Place::Boot_Loader ? Transfer_Phase() : TPhase::Ask_Application;
    }

    // A device in its application is asked to restart into its boot loader; one that does not answer
    // there is taken to be in its boot loader already.
    TPhase Ask_Application()
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Fail(f);
        const uint16_t app = job_.Application_Port;
        std::optional<TDevice_Packet> identity = Ask(*socket, app, TDevice_Op::Identify);
        if (TStep f = Uninterrupted(); !f) return Fail(f);
        if (!identity) {
            observer_.Line("  no answer on the application port " + std::to_string(app) + ": the device is taken to be in its boot loader");
            Target().Place = TDevice_Place::Boot_Loader;
            return Transfer_Phase();
        }
        const std::string code = Printable_Text(identity->Device_Code);
        if (identity->Device_Code != Identity::Device_Code) {
            // Not ours: nothing can be said of its regions.
            failure_ = {"the device at " + IPv4_Text(Target().Address) + " is a " + code + ", not an " + Identity::Device_Code};
            return TPhase::Failed;
        }
        observer_.Line("  device " + code + ", firmware " + Printable_Text(identity->Firmware_Version) + ", valid images: " +
                       Images_Text(identity->Valid_Images));
        if (identity->Mode == TDevice_Mode::Application) return TPhase::Go_Boot;
        Target().Place = TDevice_Place::Boot_Loader;
        return Transfer_Phase();
    }

    // Go_Boot to the application and Identify to the boot ports: the Done, or a boot loader that answers
    // while the Done was lost.
    TPhase Go_Boot()
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Fail(f);
        if (TStep f = Uninterrupted(); !f) return Fail(f);
        // From the first Go_Boot on the device may be restarting, whatever its answer says.
        Target().Place = TDevice_Place::Boot_Loader;
        Target().Boot_Port.reset();
        std::vector<TPoll_Request> requests = Identify_On({job_.Boot_Port, job_.Boot_Port_Sec});
        requests.insert(requests.begin(), {job_.Application_Port, TDevice_Op::Go_Boot});
        std::optional<TPoll_Answer> answer = Poll(*socket, requests, Boot_Wait_Ms);
        if (TStep f = Uninterrupted(); !f) return Fail(f);
        if (answer && answer->Reply.Op == TDevice_Op::Done) {
            if (answer->Reply.Status != 0) {
                Target().Place = TDevice_Place::Application;
                return Fail({"the device refused to restart into its boot loader: " + Printable_Text(answer->Reply.Message)});
            }
            observer_.Line("  the device restarts into its boot loader");
            return TPhase::Await_Boot_Loader;
        }
        return Boot_Loader_Found(answer);
    }

    // The boot ports' answer ends the wait for the boot loader; without one the request tells.
    TPhase Boot_Loader_Found(const std::optional<TPoll_Answer>& answer)
    {
        if (answer && answer->Reply.Mode == TDevice_Mode::Boot_Loader) {
            Target().Boot_Port = answer->Port;
            observer_.Line("  the boot loader answers on port " + std::to_string(answer->Port));
        } else {
            observer_.Line("  no boot loader answered within " + std::to_string(Boot_Wait_Ms / 1000) + " s: the request goes out all the same");
        }
        return Transfer_Phase();
    }

    // The write or read request that follows tells a device whose boot loader never answered here.
    TPhase Await_Boot_Loader()
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Fail(f);
        std::optional<TPoll_Answer> answer = Poll(*socket, Identify_On({job_.Boot_Port, job_.Boot_Port_Sec}), Boot_Wait_Ms);
        if (TStep f = Uninterrupted(); !f) return Fail(f);
        return Boot_Loader_Found(answer);
    }

    TPhase Write()
    {
        const TJob_Operation& op = Op();
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Fail(f);
        const TTftp_Wish wish = Wish(Target(), op.Bytes.size(), Device_Options(op));
        const std::string name = From_Path(To_Path(op.File).filename());
        std::optional<TUdp_Datagram> answer = Request(*socket, op.Port, op.Port_Sec, Tftp_Request(TTftp_Op::WRQ, name, Request_Options(wish)));
        if (TStep f = Uninterrupted(); !f) return Fail(f);
        if (!answer) return Fail({No_Boot_Loader(op)});
        TTftp_Agreed agreed;
        if (TStep f = Agree(*answer, *socket, wish, agreed, "write"); !f) return Fail(f);
        const TTftp_Packet first = *Decode_Tftp(answer->Bytes.data(), answer->Bytes.size());
        if (first.Op != TTftp_Op::OACK && !(first.Op == TTftp_Op::ACK && first.Block == 0))
            return Fail({"the server answered the write request with neither OACK nor ACK 0"});
        observer_.Line("  boot loader on port " + std::to_string(*Target().Boot_Port) + ", block size " + std::to_string(agreed.Block_Size) +
                       ", window " + std::to_string(agreed.Window_Size));
        Progress_Reporter progress(observer_, index_, "written", op.Bytes.size());
        const TTransfer_Link link{*socket, answer->From};
        const TTransfer_Result r = Send_Blocks(link, Params(agreed.Block_Size, agreed.Window_Size), op.Bytes,
                                               [&](uint32_t, size_t bytes) { return progress(bytes); });
        progress_ = Progress_Of(r, op.Bytes.size(), agreed);
        if (!r.Ok() && !(r.Kind == TTransfer_Result::No_Answer && Took_Unconfirmed_Last(*socket))) return Fail(Transfer_Failure(link, r, "write", op.Bytes.size()));
        progress_ = TWrite_Progress::Acknowledged;
        Target().Images[Region_Index(op.Kind)] = TRegion_Image::New;
        observer_.Line("  written " + std::to_string(op.Bytes.size()) + " bytes");
        return op.Read_Back ? TPhase::Read_Back : After_Operation();
    }

    // How far a write that ended came: the sender moves its window behind the last acknowledged block, so
    // the last window can have gone out only when it reaches the last block from there.
    static TWrite_Progress Progress_Of(const TTransfer_Result& r, size_t bytes, const TTftp_Agreed& agreed)
    {
        if (r.Ok()) return TWrite_Progress::Acknowledged;
        const uint64_t last_block = bytes / agreed.Block_Size + 1;
        return r.Blocks + std::max<size_t>(agreed.Window_Size, 1) >= last_block ? TWrite_Progress::All_Sent : TWrite_Progress::Partial;
    }

    // The last block's answer may be all that was lost: the boot loader's Identity tells what it holds.
    bool Took_Unconfirmed_Last(IUdp_Socket& socket)
    {
        if (progress_ != TWrite_Progress::All_Sent) return false;
        const TJob_Operation& op = Op();
        std::optional<TDevice_Packet> identity = Ask(socket, *Target().Boot_Port, TDevice_Op::Identify);
        if (identity && identity->Mode != TDevice_Mode::Boot_Loader) identity.reset();
        if (Region_After(progress_, identity, Region_Index(op.Kind), Valid_Bit(op.Kind), Summary_Of(op.Bytes)) != TRegion_Image::New) return false;
        observer_.Line("  no answer to the last blocks, but the device holds the image: the write went through");
        return true;
    }

    TPhase After_Operation() const { return Op().GoToApp_After ? TPhase::Return : TPhase::Next; }

    TPhase Read_Back()
    {
        const TJob_Operation& op = Op();
        std::vector<uint8_t> read;
        const uint16_t port = *Target().Boot_Port;
        if (TStep f = Read_Region(op, {port, port}, op.Bytes.size(), op.Bytes.size(), Read_Back_Words, read); !f) return Fail(f);
        if (TStep f = Compare(read, op.Bytes); !f) return Fail(f);
        observer_.Line("  read back " + std::to_string(op.Bytes.size()) + " bytes: identical to the file");
        return After_Operation();
    }

    // A read job: the region into its file, whole and sound, or no file at all.
    TPhase Read()
    {
        const TJob_Operation& op = Op();
        std::vector<uint8_t> read;
        if (TStep f = Read_Region(op, {op.Port, op.Port_Sec}, std::nullopt, Read_Limit, Read_Words, read); !f) return Fail(f);
        if (TResult<> kept = Keep_Read_Image(op.Read_To, read); !kept) return Fail({kept.error()});
        observer_.Line("  read " + std::to_string(read.size()) + " bytes into " + op.Read_To);
        return After_Operation();
    }

    TPhase Return()
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Fail(f);
        if (!Target().Boot_Port) return Fail({"the device's boot loader never answered, so it cannot be sent back"});
        if (TStep f = Go_App(*socket); !f) return Fail(Uninterrupted() ? f : Uninterrupted());
        return TPhase::Next;
    }

    TPhase Next()
    {
        if (index_ + 1 == job_.Operations.size()) return TPhase::Succeeded;
        ++index_;
        return TPhase::Begin;
    }

    // Go_App to the boot port that answered last and Identify to the application port: the Done, or the
    // application's own answer while the Done was lost, confirms the return.
    TStep Go_App(IUdp_Socket& socket)
    {
        const std::vector<TPoll_Request> requests = {{*Target().Boot_Port, TDevice_Op::Go_App}, {job_.Application_Port, TDevice_Op::Identify}};
        std::optional<TPoll_Answer> answer = Poll(socket, requests, Boot_Wait_Ms);
        if (answer && answer->Reply.Op == TDevice_Op::Done && answer->Reply.Status != 0)
            return Step_Failed("the device refused to return to its application: " + Printable_Text(answer->Reply.Message));
        if (!answer || (answer->Reply.Op == TDevice_Op::Identity && answer->Reply.Mode != TDevice_Mode::Application))
            return Step_Failed("the device did not confirm the return to its application");
        observer_.Line("  the device restarts into its application");
        Target().Place = TDevice_Place::Application;
        return {};
    }

    // Recovery: the boot ports and the application port are asked, within a bound long enough for a
    // restart. A boot loader whose region holds a sound image is sent back; one whose written region is
    // empty stays, so that the image can be sent again.
    TPhase Locate()
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Lost(f.error().Reason + ", so where the device is is not known");
        std::optional<TPoll_Answer> answer = Poll(
            *socket, Identify_On({Target().Boot_Port.value_or(job_.Boot_Port), job_.Boot_Port, job_.Boot_Port_Sec, job_.Application_Port}), Recovery_Ms);
        if (!answer) return Lost("the device does not answer, so where it is and what it holds is not known");
        const TJob_Operation& op = Op();
        const TRegion_Image image = Region_After(progress_, answer->Reply, Region_Index(op.Kind), Valid_Bit(op.Kind), Summary_Of(op.Bytes));
        Target().Images[Region_Index(op.Kind)] = image;
        if (image == TRegion_Image::Not_Known && progress_ == TWrite_Progress::All_Sent)
            failure_.Reason += "; the device took all blocks but did not confirm the last; what it holds is not known";
        if (answer->Reply.Mode == TDevice_Mode::Application) {
            Target().Place = TDevice_Place::Application;
            place_text_ = "the device is running its application again";
            return TPhase::Failed;
        }
        Target().Boot_Port = answer->Port;
        if (!Is_Read() && image == TRegion_Image::Empty) {
            place_text_ = std::string("the ") + Kind_Name(op.Kind) + " region" + (op.Erase ? " was erased and is empty" : " holds no sound image") +
                          ": the device stays in its boot loader; run the update again";
            return TPhase::Failed;
        }
        return TPhase::Recover_Return;
    }

    TPhase Recover_Return()
    {
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return Lost(f.error().Reason + ", so the device stays in its boot loader");
        if (TStep f = Go_App(*socket); !f) return Lost(f.error().Reason + (f.error().Reason.find("refused") != std::string::npos
                                                                               ? ": it stays in its boot loader"
                                                                               : ", so where it is is not known"));
        place_text_ = "the device is back in its application";
        return TPhase::Failed;
    }

    // The recovery could not tell or change where the device is.
    TPhase Lost(std::string text)
    {
        Target().Place = TDevice_Place::Not_Known;
        if (progress_ != TWrite_Progress::None || Op().Erase) Target().Images[Region_Index(Op().Kind)] = TRegion_Image::Not_Known;
        place_text_ = std::move(text);
        return TPhase::Failed;
    }

    // ---- requests and transfers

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
    // is the target's boot port from then on.
    std::optional<TUdp_Datagram> Request(IUdp_Socket& socket, uint16_t port, uint16_t port_sec, const TTftp_Packet& request)
    {
        const std::vector<uint8_t> bytes = Encode_Tftp(request);
        const auto is_tftp = [](const TUdp_Datagram& d) { return Decode_Tftp(d.Bytes.data(), d.Bytes.size()).has_value(); };
        for (uint16_t p : {port, port_sec}) {
            if (std::optional<TUdp_Datagram> d = Exchange(socket, {Target().Address, p}, bytes, Params(), is_tftp)) {
                Target().Boot_Port = p;
                return d;
            }
            if (!Uninterrupted() || port_sec == port) break;
            observer_.Line("  no answer on port " + std::to_string(p));
        }
        return std::nullopt;
    }

    std::string No_Boot_Loader(const TJob_Operation& op) const
    {
        return "no boot loader answers at " + IPv4_Text(target_->Address) + " on port " + std::to_string(op.Port) +
               (op.Port_Sec != op.Port ? " or " + std::to_string(op.Port_Sec) : "") + " (" + std::to_string(settings_.Tries) + " tries each)";
    }

    // The server's first answer read as the start of a transfer: the agreed options, or the failure.
    TStep Agree(const TUdp_Datagram& d, IUdp_Socket& socket, const TTftp_Wish& wish, TTftp_Agreed& agreed, const std::string& what)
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
            observer_.Line("  note: the server on port " + std::to_string(*Target().Boot_Port) +
                           " did not take the device's options: it is a plain TFTP server, not the converter's boot loader");
        return {};
    }

    // How a read is told in the report: the read-back of a write, or a read job's read.
    struct TRead_Words {
        const char* What;
        const char* Phase;
    };
    static constexpr TRead_Words Read_Back_Words{"read-back", "read back"}, Read_Words{"read", "read"};

    // Reads the operation's region from the first port, else the second: length bytes, or what the device
    // answers as its size (at most limit).
    TStep Read_Region(const TJob_Operation& op, std::array<uint16_t, 2> ports, std::optional<size_t> length, size_t limit, const TRead_Words& words,
                      std::vector<uint8_t>& read)
    {
        const std::string what = words.What;
        std::unique_ptr<IUdp_Socket> socket;
        if (TStep f = Open_Socket(socket); !f) return f;
        const TTftp_Wish wish = Wish(Target(), 0, Region_Options(op, length));
        const std::string name = From_Path(To_Path(op.File).filename());
        const TTftp_Packet rrq = Tftp_Request(TTftp_Op::RRQ, name, Request_Options(wish));
        std::optional<TUdp_Datagram> answer = Request(*socket, ports[0], ports[1], rrq);
        if (TStep f = Uninterrupted(); !f) return f;
        if (!answer) return Step_Failed("no answer to the " + what + " request on port " + std::to_string(ports[0]));
        TTftp_Agreed agreed;
        if (TStep f = Agree(*answer, *socket, wish, agreed, what); !f) return f;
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
        Progress_Reporter progress(observer_, index_, words.Phase, total);
        TReceive_Hooks hooks;
        hooks.On_Block = [&](uint32_t, size_t bytes) { return progress(bytes); };
        // The device resends a lost block only after the time-out it was told, in whole seconds.
        TTransfer_Params params = Params(agreed.Block_Size, agreed.Window_Size);
        params.Timeout_Ms = params.Max_Timeout_Ms;
        const TTransfer_Result r = Receive_Blocks(link, params, last_sent, first_data, length.value_or(limit), read, hooks);
        if (!r.Ok()) return TFailure<TStep_Failure>{Transfer_Failure(link, r, what, total)};
        return {};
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
    static TStep_Failure Transfer_Failure(const TTransfer_Link& link, const TTransfer_Result& r, const std::string& what, size_t total)
    {
        const std::string how_far = " after " + std::to_string(r.Bytes) + " of " + std::to_string(total) + " bytes";
        if (r.Kind == TTransfer_Result::Cancelled) {
            link.Send(Tftp_Error_Packet(TTftp_Error::Not_Defined, "cancelled"));
            return {"cancelled during the " + what + how_far, true};
        }
        return {"the " + what + " broke off" + how_far + ": " + (r.Kind == TTransfer_Result::Peer_Error ? "the device sent " + Refusal_Text(r, false) : r.Message)};
    }

    const TUpdate_Job_File& job_;
    TUpdate_Settings settings_;
    IUpdate_Observer& observer_;
    int64_t bound_ms_;
    TDeadline deadline_;                                  // the whole job's
    TDeadline recovery_deadline_ = TDeadline::Never();   // set as the recovery begins
    std::map<uint32_t, TTarget_State> targets_;
    TTarget_State* target_ = nullptr;  // the current operation's
    size_t index_ = 0;                 // of the current operation
    TPhase phase_ = TPhase::Begin;
    TWrite_Progress progress_ = TWrite_Progress::None;  // of the current operation's write
    TStep_Failure failure_;                             // why the operation ended early
    std::string place_text_;                            // the recovery's words on where the device is
};

// Each step and whether it belongs to the recovery.
const std::array<TRunner::TPhase_Row, 11> TRunner::Phases{{
    {TPhase::Begin, &TRunner::Begin, false},
    {TPhase::Ask_Application, &TRunner::Ask_Application, false},
    {TPhase::Go_Boot, &TRunner::Go_Boot, false},
    {TPhase::Await_Boot_Loader, &TRunner::Await_Boot_Loader, false},
    {TPhase::Write, &TRunner::Write, false},
    {TPhase::Read_Back, &TRunner::Read_Back, false},
    {TPhase::Read, &TRunner::Read, false},
    {TPhase::Return, &TRunner::Return, false},
    {TPhase::Next, &TRunner::Next, false},
    {TPhase::Locate, &TRunner::Locate, true},
    {TPhase::Recover_Return, &TRunner::Recover_Return, true},
}};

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

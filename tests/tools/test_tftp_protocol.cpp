// The TFTP packets, the option negotiation and the transfer halves, against peers scripted in the test
// over loopback sockets.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "protocol/Device_Command.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Transfer.h"
#include "protocol/Tftp_Window_Choice.h"
#include "support/Loopback_Socket.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> b)
{
    std::vector<uint8_t> v;
    for (int x : b) v.push_back(static_cast<uint8_t>(x));
    return v;
}

std::vector<uint8_t> Text_Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TUdp_Endpoint Endpoint_Of(const IUdp_Socket& s) { return {*Parse_IPv4_Address("127.0.0.1"), s.Local_Port()}; }

void Send(IUdp_Socket& from, const IUdp_Socket& to, const TTftp_Packet& p)
{
    const std::vector<uint8_t> b = Encode_Tftp(p);
    from.Send_To(Endpoint_Of(to), b.data(), b.size());
}

std::optional<TTftp_Packet> Receive(IUdp_Socket& s, int ms = 2000)
{
    std::optional<TUdp_Datagram> d = s.Receive(ms);
    if (!d) return std::nullopt;
    return Decode_Tftp(d->Bytes.data(), d->Bytes.size());
}

}  // namespace

TEST(Tftp_Packet, DecodesWhatItEncodesAndRefusesMalformedBytes)
{
    const TTftp_Packet well_formed[] = {
        Tftp_Request(TTftp_Op::WRQ, "bank.bin", {{"blksize", "1428"}, {"address", "0x68000"}}),
        Tftp_Request(TTftp_Op::RRQ, "Vez40210.sim", {}),
        Tftp_Data(65535, reinterpret_cast<const uint8_t*>("abc"), 3),
        Tftp_Data(1, nullptr, 0),
        Tftp_Ack(0),
        Tftp_Error_Packet(TTftp_Error::Access_Violation, "wrong protection code"),
        [] {
            TTftp_Packet p;
            p.Op = TTftp_Op::OACK;
            p.Options = {{"tsize", "3584"}};
            return p;
        }(),
    };
    for (const TTftp_Packet& p : well_formed) {
        const std::vector<uint8_t> bytes = Encode_Tftp(p);
        EXPECT_EQ(Decode_Tftp(bytes.data(), bytes.size()), p) << static_cast<int>(p.Op);
    }
    // The wire form of a write request, as RFC 1350 and 2347 lay it out.
    EXPECT_EQ(Encode_Tftp(Tftp_Request(TTftp_Op::WRQ, "f", {{"tsize", "9"}})), Text_Bytes(std::string("\0\2f\0octet\0tsize\0009\0", 18)));

    const std::vector<uint8_t> malformed[] = {
        Bytes({0}),                                  // no opcode
        Bytes({0, 9, 0, 0}),                         // unknown opcode
        Text_Bytes(std::string("\0\1file", 6)),      // file name without its end
        Text_Bytes(std::string("\0\2f\0octet\0blksize\0", 18)),  // option without a value
        Bytes({0, 4, 0}),                            // ACK too short
        Bytes({0, 4, 0, 1, 0}),                      // ACK too long
        Bytes({0, 3, 0}),                            // DATA without a block number
        Bytes({0, 5, 0}),                            // ERROR without a code
        Bytes({0, 0x20, 0, 1, 0}),                   // a device request is no TFTP packet
    };
    for (const std::vector<uint8_t>& m : malformed) EXPECT_EQ(Decode_Tftp(m.data(), m.size()), std::nullopt) << m.size();
}

TEST(Tftp_Options, ClientAndServerAgreeAsTheExtensionsSay)
{
    TTftp_Wish wish;
    wish.Block_Size = 1428;
    wish.Timeout_S = 2;
    wish.Size = 3584;
    wish.Extra = {{"address", "0x68000"}};

    struct Client_Case {
        const char* what;
        std::vector<TTftp_Option> oack;
        bool agreed;
        size_t block_size;
    } client_cases[] = {
        {"all taken", {{"BLKSIZE", "1428"}, {"timeout", "2"}, {"tsize", "3584"}, {"address", "0x68000"}}, true, 1428},
        {"smaller block", {{"blksize", "512"}}, true, 512},
        {"nothing taken", {}, true, 512},
        {"larger block than asked", {{"blksize", "1500"}}, false, 0},
        {"time-out changed", {{"timeout", "3"}}, false, 0},
        {"other size", {{"tsize", "100"}}, false, 0},
        {"option not asked for", {{"windowsize", "4"}}, false, 0},
        {"option not asked for", {{"rollover", "0"}}, false, 0},
        {"device option changed", {{"address", "0x8000"}}, false, 0},
    };
    for (const Client_Case& c : client_cases) {
        const TTftp_Client_Agreement a = Agree_As_Client(wish, c.oack);
        EXPECT_EQ(a.Agreed.has_value(), c.agreed) << c.what << ": " << a.Refusal;
        if (a.Agreed) {
            EXPECT_EQ(a.Agreed->Block_Size, c.block_size) << c.what;
        }
    }

    struct Server_Case {
        const char* what;
        std::vector<TTftp_Option> request;
        std::optional<uint64_t> read_size;
        std::vector<TTftp_Option> oack;
        size_t block_size;
    } server_cases[] = {
        {"cut to the server's block size", {{"blksize", "9000"}, {"timeout", "1"}}, std::nullopt, {{"blksize", "1468"}, {"timeout", "1"}}, 1468},
        {"values out of range go unanswered", {{"blksize", "7"}, {"timeout", "0"}, {"tsize", "x"}}, std::nullopt, {}, 512},
        {"a read answers its size", {{"tsize", "0"}}, 3584, {{"tsize", "3584"}}, 512},
        {"the first of repeated options counts", {{"blksize", "600"}, {"BlkSize", "700"}}, std::nullopt, {{"blksize", "600"}}, 600},
        {"unknown options are left out", {{"rollover", "0"}}, std::nullopt, {}, 512},
        {"a window is cut to the server's", {{"windowsize", "64"}}, std::nullopt, {{"windowsize", "16"}}, 512},
        {"a window of 0 goes unanswered", {{"windowsize", "0"}}, std::nullopt, {}, 512},
    };
    // A server without windows (a plain one) leaves the option unanswered: lock-step.
    EXPECT_EQ(Agree_As_Server({{"windowsize", "16"}}, 1468, std::nullopt).Oack, std::vector<TTftp_Option>{});

    TTftp_Wish windowed = wish;
    windowed.Window_Size = 16;
    EXPECT_EQ(Find_Option(Request_Options(windowed), "windowsize"), "16");
    const std::pair<const char*, std::optional<size_t>> window_answers[] = {{"16", 16}, {"4", 4}, {"17", std::nullopt}, {"0", std::nullopt}};
    for (const auto& [value, window] : window_answers) {
        const TTftp_Client_Agreement a = Agree_As_Client(windowed, {{"windowsize", value}});
        EXPECT_EQ(a.Agreed ? std::optional(a.Agreed->Window_Size) : std::nullopt, window) << value;
    }
    EXPECT_EQ(Agree_As_Client(windowed, {}).Agreed->Window_Size, 1u);  // not answered: lock-step

    for (const Server_Case& c : server_cases) {
        const TTftp_Server_Agreement s = Agree_As_Server(c.request, 1468, c.read_size, 16);
        EXPECT_EQ(s.Oack, c.oack) << c.what;
        EXPECT_EQ(s.Agreed.Block_Size, c.block_size) << c.what;
    }
}

TEST(Device_Command, RepliesAnswerTheirRequestOnly)
{
    const TDevice_Packet identify = Device_Request(TDevice_Op::Identify, 7);
    TDevice_Packet identity;
    identity.Op = TDevice_Op::Identity;
    identity.Sequence = 7;
    identity.Device_Code = "RA40210";
    identity.Firmware_Version = "1.000";
    identity.Mode = TDevice_Mode::Boot_Loader;
    identity.Valid_Images = Valid_Configuration;
    TDevice_Packet telling = identity;
    telling.Images = {{20000, 0x12345678}, {3584, Image_Checksum(reinterpret_cast<const uint8_t*>("123456789"), 9)}};
    for (const TDevice_Packet& p : {identify, identity, telling, Device_Done(Device_Request(TDevice_Op::Go_Boot, 3), 1, "busy")}) {
        const std::vector<uint8_t> b = Encode_Device(p);
        EXPECT_EQ(Decode_Device(b.data(), b.size()), p);
    }
    EXPECT_EQ(telling.Images[1].Checksum, 0xCBF43926u);  // CRC-32's check value
    // An Identity with only part of the per-region summaries is malformed.
    std::vector<uint8_t> cut = Encode_Device(telling);
    cut.resize(cut.size() - 8);
    EXPECT_EQ(Decode_Device(cut.data(), cut.size()), std::nullopt);
    EXPECT_TRUE(Answers(identity, identify));
    EXPECT_FALSE(Answers(identity, Device_Request(TDevice_Op::Identify, 8)));
    EXPECT_FALSE(Answers(Device_Done(identify, 0, ""), Device_Request(TDevice_Op::Go_App, 7)));
    // A TFTP request is no device packet, and the reverse.
    const std::vector<uint8_t> wrq = Encode_Tftp(Tftp_Request(TTftp_Op::WRQ, "f", {}));
    EXPECT_EQ(Decode_Device(wrq.data(), wrq.size()), std::nullopt);
}

// The receiver acknowledges every block twice: the sender must still send each block once.
TEST(Tftp_Transfer, RepeatedAcksDoNotMultiplyTheBlocks)
{
    auto sender = Loopback_Socket(), receiver = Loopback_Socket();
    const std::vector<uint8_t> data(512 * 3 + 100, 0x42);
    std::vector<uint16_t> blocks_seen;
    std::thread peer([&] {
        for (;;) {
            std::optional<TTftp_Packet> p = Receive(*receiver);
            if (!p || p->Op != TTftp_Op::DATA) return;
            blocks_seen.push_back(p->Block);
            Send(*receiver, *sender, Tftp_Ack(p->Block));
            Send(*receiver, *sender, Tftp_Ack(p->Block));
            if (p->Data.size() < 512) return;
        }
    });
    TTransfer_Params params;
    params.Timeout_Ms = 500;
    const TTransfer_Result r = Send_Blocks({*sender, Endpoint_Of(*receiver)}, params, data);
    peer.join();
    EXPECT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(blocks_seen, (std::vector<uint16_t>{1, 2, 3, 4}));
}

// A stranger's packet in the middle gets error 5 and the transfer goes on; a lost block is sent again.
TEST(Tftp_Transfer, StrangersGetError5AndLostBlocksGoOutAgain)
{
    auto receiver = Loopback_Socket(), sender = Loopback_Socket(), stranger = Loopback_Socket();
    std::vector<uint8_t> received;
    TTransfer_Result result;
    std::thread me([&] {
        TTransfer_Params params;
        params.Timeout_Ms = 300;
        result = Receive_Blocks({*receiver, Endpoint_Of(*sender)}, params, Tftp_Ack(0), std::nullopt, 10000, received);
    });
    const std::vector<uint8_t> part(512, 'a');
    Send(*sender, *receiver, Tftp_Data(1, part.data(), part.size()));
    EXPECT_EQ(Receive(*sender), Tftp_Ack(1));
    Send(*stranger, *receiver, Tftp_Data(2, part.data(), part.size()));
    std::optional<TTftp_Packet> answer = Receive(*stranger);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Op, TTftp_Op::ERROR);
    EXPECT_EQ(answer->Error_Code, static_cast<uint16_t>(TTftp_Error::Unknown_Transfer_Id));
    // Block 2 "lost": the receiver repeats its last ACK after its time-out.
    EXPECT_EQ(Receive(*sender), Tftp_Ack(1));
    Send(*sender, *receiver, Tftp_Data(2, part.data(), 10));
    EXPECT_EQ(Receive(*sender), Tftp_Ack(2));
    me.join();
    EXPECT_TRUE(result.Ok()) << result.Message;
    EXPECT_EQ(received.size(), 522u);
}

TEST(Retransmit_Timer, FollowsTheRoundTripWithinItsBounds)
{
    TRetransmit_Timer timer(1000, 3000);
    EXPECT_EQ(timer.Wait_Ms(), 1000);  // nothing measured yet
    timer.Sample(100000);               // the first: SRTT 100 ms, RTTVAR 50 ms
    EXPECT_EQ(timer.Wait_Ms(), 300);
    for (int i = 0; i < 50; ++i) timer.Sample(100000);
    EXPECT_LT(timer.Wait_Ms(), 120);    // a steady round trip: the variance dies away
    EXPECT_GE(timer.Wait_Ms(), 100);
    for (int i = 0; i < 50; ++i) timer.Sample(50);
    EXPECT_EQ(timer.Wait_Ms(), TRetransmit_Timer::Min_Wait_Ms);  // loopback: never below the floor
    const int expected[] = {40, 80, 160, 320, 640, 1280, 2560, 3000, 3000};
    for (int e : expected) {
        timer.Back_Off();
        EXPECT_EQ(timer.Wait_Ms(), e);  // doubled, up to the time-out the peer was told
    }
    timer.Sample(10000);  // a new measurement ends the back-off
    EXPECT_LT(timer.Wait_Ms(), 3000);
}

// An answer to a packet sent again ends the back-off without being a sample: the wait returns to what the
// round trip measured says; with nothing measured the backed-off wait stays.
TEST(Retransmit_Timer, AnAnsweredResendEndsTheBackOff)
{
    TRetransmit_Timer timer(1000, 3000);
    timer.Back_Off();
    timer.End_Back_Off();
    EXPECT_EQ(timer.Wait_Ms(), 2000);
    timer.Sample(100000);
    for (int i = 0; i < 4; ++i) timer.Back_Off();
    EXPECT_EQ(timer.Wait_Ms(), 3000);
    timer.End_Back_Off();
    EXPECT_EQ(timer.Wait_Ms(), 300);
    EXPECT_EQ(timer.Round_Trip_Us(), 100000);
}

namespace {

// Between the two halves: drops the datagrams whose number (from 1, both ways counted apart) is listed.
struct TLossy_Socket final : IUdp_Socket {
    TLossy_Socket(std::unique_ptr<IUdp_Socket> inner, std::set<int> drop) : Inner(std::move(inner)), Drop(std::move(drop)) {}
    bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) override
    {
        ++Sent;
        return Drop.count(Sent) || Inner->Send_To(to, data, size);
    }
    std::optional<TUdp_Datagram> Receive(int timeout_ms) override { return Inner->Receive(timeout_ms); }
    uint16_t Local_Port() const override { return Inner->Local_Port(); }
    std::unique_ptr<IUdp_Socket> Inner;
    std::set<int> Drop;
    int Sent = 0;
};

struct TWindow_Run {
    TTransfer_Result Sent, Received;
    std::vector<uint8_t> Data;
    int Data_Packets = 0, Acks = 0;
};

// What the windowed transfers below move: full blocks and a last shorter one.
struct TWindow_Shape {
    size_t Full_Blocks = 40, Block_Size = 512, Window = 8;
};

// The shape's data (by default 40 blocks of 512 bytes and a last shorter one in windows of 8), the sender's
// and the receiver's datagrams dropped as listed.
TWindow_Run Windowed(std::set<int> data_lost, std::set<int> acks_lost, const TWindow_Shape& shape = {}, TRetransmit_Timer* timer = nullptr)
{
    auto sender = std::make_unique<TLossy_Socket>(Loopback_Socket(), std::move(data_lost));
    auto receiver = std::make_unique<TLossy_Socket>(Loopback_Socket(), std::move(acks_lost));
    std::vector<uint8_t> data(shape.Block_Size * shape.Full_Blocks + shape.Block_Size * 3 / 20);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    TTransfer_Params params;
    params.Timeout_Ms = 5000;  // the receiver's: it never runs out here, the sender's resends come first
    params.Window_Size = shape.Window;
    params.Block_Size = shape.Block_Size;
    TWindow_Run run;
    std::thread other([&] {
        run.Received = Receive_Blocks({*receiver, Endpoint_Of(*sender)}, params, Tftp_Ack(0), std::nullopt, 1 << 20, run.Data);
    });
    // A fixed wait, long beside any pause of a busy machine, so only the losses listed cost a resend.
    TRetransmit_Timer fixed(2000, 2000, 2000);
    TTransfer_Params sending = params;
    sending.Timer = timer ? timer : &fixed;
    run.Sent = Send_Blocks({*sender, Endpoint_Of(*receiver)}, sending, data);
    other.join();
    run.Data_Packets = sender->Sent;
    run.Acks = receiver->Sent;
    EXPECT_EQ(run.Data, data);
    return run;
}

}  // namespace

// A window is acknowledged by its last block; a lost block costs the rest of its window at once (the
// receiver's rollback ACK), not a time-out; a lost ACK costs one wait and the window again.
TEST(Tftp_Transfer, WindowsAcknowledgeTheirLastBlockAndALossCostsOneWindow)
{
    const TWindow_Run clean = Windowed({}, {});
    EXPECT_TRUE(clean.Sent.Ok() && clean.Received.Ok()) << clean.Sent.Message << clean.Received.Message;
    EXPECT_EQ(clean.Data_Packets, 41);
    EXPECT_EQ(clean.Acks, 6);  // after blocks 8, 16, 24, 32, 40 and the last

    // Block 3 lost: ACK 2 at once, blocks 4 to 8 are passed over, then 3 to 10 make the next window.
    const TWindow_Run rolled = Windowed({3}, {});
    EXPECT_TRUE(rolled.Sent.Ok() && rolled.Received.Ok()) << rolled.Sent.Message << rolled.Received.Message;
    EXPECT_EQ(rolled.Data_Packets, 41 + 6);
    EXPECT_EQ(rolled.Acks, 6);  // 2, 10, 18, 26, 34 and the last

    // The ACK of block 8 lost: the window goes out again after the wait, and its last block is acknowledged again.
    const TWindow_Run repeated = Windowed({}, {1});
    EXPECT_TRUE(repeated.Sent.Ok() && repeated.Received.Ok()) << repeated.Sent.Message << repeated.Received.Message;
    EXPECT_EQ(repeated.Data_Packets, 41 + 8);
    EXPECT_EQ(repeated.Acks, 7);
}

// Wherever a block or an ACK is lost, it costs one window at most, once: the windows after it go as on a
// clean link (the counts are exact), and no wait of the receiver's runs out. A lost block with a later one
// behind it costs no wait at all (the rollback ACK); a lost tail or ACK costs the sender one wait, since
// nothing else tells of it.
TEST(Tftp_Transfer, ALossCostsOneWindowOnceWhereverItFalls)
{
    struct Case {
        const char* what;
        std::set<int> data_lost, acks_lost;  // datagram numbers, blocks 1 to 41 in windows of 8 on the first try
        int data_packets, acks;
        uint32_t sender_waits;
    } cases[] = {
        {"the tail of the first window", {7, 8}, {}, 41 + 8, 6, 1},
        {"the last block of a later window", {24}, {}, 41 + 8, 6, 1},
        {"the first block of the transfer", {1}, {}, 41 + 8, 7, 0},
        {"the first block of a later window", {9}, {}, 41 + 8, 7, 0},
        {"a block in the middle", {12}, {}, 41 + 5, 6, 0},
        {"the ACK of a window", {}, {2}, 41 + 8, 7, 1},
    };
    for (const Case& c : cases) {
        const TWindow_Run run = Windowed(c.data_lost, c.acks_lost);
        EXPECT_TRUE(run.Sent.Ok() && run.Received.Ok()) << c.what << ": " << run.Sent.Message << run.Received.Message;
        EXPECT_EQ(run.Data_Packets, c.data_packets) << c.what;
        EXPECT_EQ(run.Acks, c.acks) << c.what;
        EXPECT_EQ(run.Sent.Waits_Run_Out, c.sender_waits) << c.what;
        EXPECT_EQ(run.Received.Waits_Run_Out, 0u) << c.what;
    }
}

// Past block 65535 the wire numbers wrap to 0: a window across the wrap is acknowledged as any other, and
// the rollback for its lost first block is ACK 0, not taken for a late ACK of the request.
TEST(Tftp_Transfer, WindowsGoOnAcrossTheWrapOfTheBlockNumbers)
{
    const TWindow_Shape shape{69999, 8, 16};           // 70000 blocks, the last of 1 byte
    const TWindow_Run run = Windowed({65537}, {}, shape);  // the first block after 65536, wire number 1
    EXPECT_TRUE(run.Sent.Ok() && run.Received.Ok()) << run.Sent.Message << run.Received.Message;
    EXPECT_EQ(run.Data_Packets, 70000 + 16);
    EXPECT_EQ(run.Acks, 70000 / 16 + 1);
    EXPECT_EQ(run.Sent.Waits_Run_Out, 0u);
    EXPECT_EQ(run.Received.Blocks, 70000u);
}

// Under heavy loss nearly every window is sent again at the receiver's rollback; an ACK of that sending
// answers it alone, so the sender still learns the round trip (else its wait stays backed off).
TEST(Tftp_Transfer, WindowsSentAgainAtARollbackMeasureTheRoundTrip)
{
    TRetransmit_Timer timer(1000, 1000);
    // The first sending of each window loses its first block: windows of 8 go out twice each.
    const TWindow_Run run = Windowed({1, 17, 33, 49, 65}, {}, {}, &timer);
    EXPECT_TRUE(run.Sent.Ok() && run.Received.Ok()) << run.Sent.Message << run.Received.Message;
    EXPECT_EQ(run.Data_Packets, 2 * 40 + 1);
    EXPECT_EQ(run.Sent.Waits_Run_Out, 0u);
    EXPECT_GT(timer.Round_Trip_Us(), 0);
}

// The receiver's wait for block 1 is not made longer by an OACK that keeps coming: each is answered with
// ACK 0 again, and the wait still runs out on time.
TEST(Tftp_Transfer, RepeatedOacksAreAnsweredAndDoNotLengthenTheWait)
{
    auto receiver = Loopback_Socket(), sender = Loopback_Socket();
    TTransfer_Params params;
    params.Timeout_Ms = 300;
    params.Tries = 2;
    params.Stall_Ms = 0;  // the tries alone
    std::vector<uint8_t> data;
    TTransfer_Result result;
    std::atomic<bool> over{false};
    std::thread me([&] {
        result = Receive_Blocks({*receiver, Endpoint_Of(*sender)}, params, Tftp_Ack(0), std::nullopt, 10000, data);
        over = true;
    });
    TTftp_Packet oack;
    oack.Op = TTftp_Op::OACK;
    oack.Options = {{"blksize", "512"}};
    int answered = 0;
    for (int i = 0; i < 100 && !over; ++i) {
        Send(*sender, *receiver, oack);
        if (Receive(*sender, 100) == Tftp_Ack(0)) ++answered;
    }
    me.join();
    EXPECT_TRUE(over);
    EXPECT_EQ(result.Kind, TTransfer_Result::No_Answer) << result.Message;
    EXPECT_GE(answered, 3);
}

// A peer that never answers: the sender backs off from its short measured wait to the peer's time-out,
// and only sendings that waited that long use up its tries.
TEST(Tftp_Transfer, ASenderGivesUpOnlyAfterItsTriesAtThePeersTimeOut)
{
    auto sender = std::make_unique<TLossy_Socket>(Loopback_Socket(), std::set<int>{});
    auto silent = Loopback_Socket();
    TRetransmit_Timer timer(20, 100);
    TTransfer_Params params;
    params.Tries = 3;
    params.Stall_Ms = 0;  // the tries alone
    params.Timer = &timer;
    const std::vector<uint8_t> data(100, 1);
    const TTransfer_Result r = Send_Blocks({*sender, Endpoint_Of(*silent)}, params, data);
    EXPECT_EQ(r.Kind, TTransfer_Result::No_Answer);
    EXPECT_EQ(sender->Sent, 3 + 3);  // after 20, 40 and 80 ms; then three times after 100 ms
    EXPECT_NE(r.Message.find("after 3 tries, the last after 100 ms"), std::string::npos) << r.Message;
}

// A receiver answers what it has and no more: a rollback ACK at once when a block is passed over, no ACK
// for a repeat while blocks held are not yet acknowledged (the sender is sending the window again for
// its tail), and the ACK again for a repeat of the last block once every block held is acknowledged
// (that ACK was lost).
TEST(Tftp_Transfer, AReceiverAcknowledgesRepeatsOnlyWhenItsAckWasLost)
{
    auto receiver = Loopback_Socket(), sender = Loopback_Socket();
    std::vector<uint8_t> received;
    TTransfer_Result result;
    std::thread me([&] {
        TTransfer_Params params;
        params.Timeout_Ms = 5000;  // never runs out here: every ACK below answers a block
        params.Window_Size = 4;
        result = Receive_Blocks({*receiver, Endpoint_Of(*sender)}, params, Tftp_Ack(0), std::nullopt, 10000, received);
    });
    const std::vector<uint8_t> part(512, 'b');
    const auto send = [&](std::initializer_list<uint16_t> blocks, size_t size = 512) {
        for (uint16_t b : blocks) Send(*sender, *receiver, Tftp_Data(b, part.data(), size));
    };
    send({1, 2, 4});
    EXPECT_EQ(Receive(*sender), Tftp_Ack(2));  // 3 passed over: at once; the next window counts from 2
    send({3, 4, 3, 4, 5, 6});
    EXPECT_EQ(Receive(*sender), Tftp_Ack(6));  // the repeats of 3 and 4 brought none
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // longer than any sender resends sooner
    send({6});
    EXPECT_EQ(Receive(*sender), Tftp_Ack(6));  // ACK 6 was lost, it seems
    send({7}, 10);
    EXPECT_EQ(Receive(*sender), Tftp_Ack(7));
    me.join();
    EXPECT_TRUE(result.Ok()) << result.Message;
    EXPECT_EQ(result.Waits_Run_Out, 0u);
    EXPECT_EQ(received.size(), 6 * 512u + 10);
}

// Heavy loss can swallow many tries in a row: either side gives up only after its tries and once no
// block has moved for the stall time, whichever comes later.
TEST(Tftp_Transfer, EitherSideGivesUpOnlyOnceNoBlockMovedForTheStallTime)
{
    for (const bool sending : {true, false}) {
        auto side = std::make_unique<TLossy_Socket>(Loopback_Socket(), std::set<int>{});
        auto silent = Loopback_Socket();
        TRetransmit_Timer timer(20, 20);
        TTransfer_Params params;
        params.Timeout_Ms = 20;
        params.Tries = 1;
        params.Stall_Ms = 200;
        params.Timer = &timer;
        const std::vector<uint8_t> data(100, 1);
        std::vector<uint8_t> received;
        const TTransfer_Link link{*side, Endpoint_Of(*silent)};
        const auto start = std::chrono::steady_clock::now();
        const TTransfer_Result r = sending ? Send_Blocks(link, params, data) : Receive_Blocks(link, params, Tftp_Ack(0), std::nullopt, 1000, received);
        EXPECT_EQ(r.Kind, TTransfer_Result::No_Answer) << sending;
        // One try would have ended after 20 ms.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(params.Stall_Ms)) << sending;
        EXPECT_EQ(side->Sent, static_cast<int>(r.Waits_Run_Out) - (sending ? 0 : 1)) << sending;  // each wait that ran out sent again
    }
}

// The window asked for follows the link: large where the round trip is long or nothing is lost, smaller as
// losses grow (each loss sends the rest of a window again), never above the largest allowed.
TEST(Tftp_Window_Choice, FollowsTheRoundTripAndTheLosses)
{
    struct Case {
        const char* what;
        int64_t round_trip_us;  // 0: nothing measured
        int lost_per_100;
        size_t max_window, window;
    } cases[] = {
        {"nothing measured yet", 0, 0, 64, 64},
        {"clean loopback", 100, 0, 64, 64},
        {"clean, 20 ms round trip", 20000, 0, 64, 64},
        {"10% loss, loopback", 100, 10, 64, 16},
        {"10% loss, 20 ms round trip", 20000, 10, 64, 32},
        {"30% loss, loopback", 100, 30, 64, 8},
        {"clean, the device allows 16", 20000, 0, 16, 16},
    };
    for (const Case& c : cases) {
        TRetransmit_Timer timer(1000, 1000);
        if (c.round_trip_us) timer.Sample(c.round_trip_us);
        TLink_Estimate link;
        link.Lost(static_cast<uint64_t>(c.lost_per_100));
        link.Delivered(static_cast<uint64_t>(100 - c.lost_per_100));
        EXPECT_EQ(Choose_Window(link, timer, 1428, c.max_window), c.window) << c.what;
    }
}

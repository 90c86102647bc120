// Stand-ins for the services windows call out through; they record what the logic asked for.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "language/UVersion_Check.h"

// Records every box shown and answers confirmations from Answers in turn, then with Answer.
class TFake_Message_Box : public IMessage_Box {
public:
    std::vector<std::string> Errors, Warnings, Informations, Questions;
    std::vector<TText_Table> Tables;  // one per warning with a table, whose text is in Warnings
    std::vector<bool> With_Cancel;    // one per question: whether Cancel was offered
    std::vector<TAnswer> Defaults;    // one per question: the answer Enter gives
    std::vector<TAnswer> Answers;
    TAnswer Answer = TAnswer::Yes;
    void Show_Error(const std::string& text) override { Errors.push_back(text); }
    void Show_Warning(const std::string& text) override { Warnings.push_back(text); }
    void Show_Information(const std::string& text) override { Informations.push_back(text); }
    void Show_Warning_Table(const std::string& text, const TText_Table& table) override
    {
        Warnings.push_back(text);
        Tables.push_back(table);
    }
    TAnswer Ask(const std::string& text, bool with_cancel, TAnswer default_answer) override
    {
        Questions.push_back(text);
        With_Cancel.push_back(with_cancel);
        Defaults.push_back(default_answer);
        if (Answers.empty()) return Answer;
        TAnswer a = Answers.front();
        Answers.erase(Answers.begin());
        return a;
    }
};

// A file dialog, either kind: records each request and answers every one with Answer.
template <class Interface>
class TFake_File_Dialog : public Interface {
public:
    std::optional<std::string> Answer;
    std::vector<TSave_Request> Requests;
    std::optional<std::string> Execute(const TSave_Request& request) override
    {
        Requests.push_back(request);
        return Answer;
    }
};
using TFake_Save_Dialog = TFake_File_Dialog<ISave_Dialog>;
using TFake_Open_Dialog = TFake_File_Dialog<IOpen_Dialog>;

class TFake_Browser : public IBrowser {
public:
    std::vector<std::string> Opened;
    bool Open_Url(const std::string& url) override
    {
        Opened.push_back(url);
        return true;
    }
};

// Runs the script given for a window (Cancel when there is none) and records the order of showings.
class TFake_Modal_Shower : public IModal_Shower {
public:
    std::vector<TWindow_Id> Shown;
    std::map<TWindow_Id, std::function<TModal_Result()>> Script;
    TModal_Result Show_Modal(TWindow_Id window) override
    {
        Shown.push_back(window);
        auto it = Script.find(window);
        return it == Script.end() ? TModal_Result::Cancel : it->second();
    }
};

// Answers every request at once with Body (nullopt: the request failed).
class TFake_Http : public IHttp_Get {
public:
    std::optional<std::string> Body;
    std::vector<std::string> Urls;
    void Get(const std::string& url, std::function<void(std::optional<std::string>)> done) override
    {
        Urls.push_back(url);
        done(Body);
    }
};

// Keeps each request open until the test answers it.
class TPending_Http : public IHttp_Get {
public:
    struct TRequest {
        std::string Url;
        std::function<void(std::optional<std::string>)> Done;
    };
    std::vector<TRequest> Requests;
    std::optional<std::string> Unavailable_Reason;  // set: no request can be made, for this reason
    void Get(const std::string& url, std::function<void(std::optional<std::string>)> done) override
    {
        Requests.push_back({url, std::move(done)});
    }
    TResult<> Available() override
    {
        if (Unavailable_Reason) return Failure(*Unavailable_Reason);
        return {};
    }
    void Answer(size_t k, std::optional<std::string> body) { Requests.at(k).Done(std::move(body)); }
};

// Time moves only when the logic waits, so no outcome depends on the machine's speed.
struct TFake_Time : IClock, IEvent_Pump {
    uint64_t now = 1000;
    std::vector<int> waits;
    std::function<void()> During_Wait;  // runs inside each wait, as a user click would
    uint64_t Now_Ms() override { return now; }
    void Process_Events(int wait_ms) override
    {
        waits.push_back(wait_ms);
        now += static_cast<uint64_t>(wait_ms);
        if (During_Wait) During_Wait();
    }
    int Stop_Clicks = 0;  // Cancel clicks in the wait still to report
    bool Take_Stop_Request() override
    {
        if (Stop_Clicks == 0) return false;
        --Stop_Clicks;
        return true;
    }
};

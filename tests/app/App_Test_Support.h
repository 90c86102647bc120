/*
 * Gives window tests a throwaway folder and fakes for message boxes, the save dialog, the browser
 * and modal windows. The fakes append what they are called with to public vectors, and the answers
 * they return come from public members that a test fills beforehand. A test therefore sets the
 * answers, runs the window code, then compares the records.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/UComon_Files.h"
#include "common/UComon_Ui.h"

// A fresh folder under the test's temporary folder, removed with everything in it.
class TTemp_Folder {
public:
    TTemp_Folder()
    {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // string. On failure path_ stays empty and the destructor removes nothing.
        std::string templ = From_Path(std::filesystem::path(testing::TempDir()) / "ro40210-XXXXXX");
        if (char* made = mkdtemp(templ.data())) path_ = made;
    }
    ~TTemp_Folder()
    {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(To_Path(path_), ec);
    }
    // A copy would delete the folder while the first object still uses it.
    TTemp_Folder(const TTemp_Folder&) = delete;
    TTemp_Folder& operator=(const TTemp_Folder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return Join_Path(path_, name); }

private:
    std::string path_;
};

inline void Write_Test_File(const std::string& path, const std::string& bytes)
{
    // A failed assertion leaves this helper, not the calling test, which runs on.
    ASSERT_FALSE(Write_File_Atomic(path, bytes).has_value()) << path;
}

// Records every box shown and answers confirmations from a script (Yes when the script is empty).
class TFake_Message_Box : public IMessage_Box {
public:
    std::vector<std::string> Errors, Warnings, Questions;
    std::vector<TAnswer> Answers;
    void Show_Error(const std::string& text) override { Errors.push_back(text); }
    void Show_Warning(const std::string& text) override { Warnings.push_back(text); }
    TAnswer Confirm(const std::string& text, bool) override
    {
        Questions.push_back(text);
        if (Answers.empty()) return TAnswer::Yes;
        TAnswer a = Answers.front();
        Answers.erase(Answers.begin());
        return a;
    }
};

class TFake_Save_Dialog : public ISave_Dialog {
public:
    std::optional<std::string> Answer;
    std::vector<TSave_Request> Requests;
    std::optional<std::string> Execute(const TSave_Request& request) override
    {
        Requests.push_back(request);
        return Answer;
    }
};

class TFake_Browser : public IBrowser {
public:
    std::vector<std::string> Opened;
    void Open_Url(const std::string& url) override { Opened.push_back(url); }
};

// Runs the script given for a window (Cancel when there is none) and records the order of showings.
class TFake_Modal_Shower : public IModal_Shower {
public:
    std::vector<TWindow_Id> Shown;
    std::map<TWindow_Id, std::function<TModal_Result()>> Script;
    TModal_Result Show_Modal(TWindow_Id window) override
    {
        // Recorded before the script runs, so a window opened inside the script comes after its
        // opener.
        Shown.push_back(window);
        auto it = Script.find(window);
        return it == Script.end() ? TModal_Result::Cancel : it->second();
    }
};

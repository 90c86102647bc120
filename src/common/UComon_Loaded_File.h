#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/UComon_Ui.h"
#include "common/UComon_Xml.h"

// The file a window loaded, as it was then: at OK it tells whether someone else changed the file since.
class TLoaded_File {
public:
    void Remember(const std::string& path, const TXml_Load& load);
    // True when the file now holds something else than it did (or is there now, or gone), or cannot be read.
    bool Changed() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::optional<std::string> bytes_;  // nullopt: there was no file
};

// How a window's save went: declined by the user, or failed (why), or done.
struct TGuarded_Save {
    bool Declined = false;
    TXml_Written Failure;
};

// Saves the loaded file through save under the lock of its folder, so that no other writer comes between.
// When the file was changed outside the window since it was loaded, the user is asked question first
// (Yes/No, with no lock held while the question waits); No saves nothing.
TGuarded_Save Save_Loaded_File(const TLoaded_File& loaded, IMessage_Box& box, const std::string& question,
                               const std::function<TXml_Written()>& save);

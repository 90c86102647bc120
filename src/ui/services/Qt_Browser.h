#pragma once
#include <string>
#include <vector>

#include "common/UComon_Ui.h"

// Opens addresses with the desktop's default handler. While scripting is on (tests), the address is only
// recorded, never opened.
class TQt_Browser : public IBrowser {
public:
    void Open_Url(const std::string& url) override;

    struct TScript {
        bool On = false;
        std::vector<std::string> Opened;
    };
    static TScript& Script();
};

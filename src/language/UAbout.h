// The About window: name, code, version and document code of the software, links to the maker's site.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "Build_Settings.h"
#include "common/UComon_Ui.h"

// The About window: name, code, version and document code of the software, links to the maker's site.
// None of its texts comes from the text table.
class TFAbout {
public:
    explicit TFAbout(IBrowser& browser, std::string maker_host = Build_Settings::Maker_Host);

    TForm Form;
    TControl Image2;  // the maker's logo
    TControl Label1, Label2, Label6, Label9, Label3, Label10, Label8, Label12;
    TControl Label4;  // the maker's web address, shown as a link
    TControl LbButton1;
    TModal_Result Modal_Result = TModal_Result::None;

    void FormCreate();
    void FormShow();
    void Label4Click();  // also the click on Image2
    void LbButton1Click();

private:
    IBrowser& browser_;
    std::string host_;
};

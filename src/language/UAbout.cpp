// The About window: the places of its controls, its texts and the link to the maker's site.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/UAbout.h"

#include "common/UComon_Identity.h"
#include "language/UVersion_Check.h"

namespace {

// Control is a pointer to member, so the table can be constexpr and hold no window; FormCreate
// binds each entry to its own object with this->*.
struct TPlace {
    TControl TFAbout::*Control;
    int Left, Top, Width, Height;  // 0 x 0: sized by its text
};
constexpr TPlace Places[] = {
    {&TFAbout::Image2, 32, 24, 81, 81},   {&TFAbout::Label1, 128, 24, 0, 0},  {&TFAbout::Label2, 128, 39, 0, 0},
    {&TFAbout::Label6, 128, 62, 0, 0},    {&TFAbout::Label9, 240, 62, 0, 0},  {&TFAbout::Label3, 128, 77, 0, 0},
    {&TFAbout::Label10, 240, 77, 0, 0},   {&TFAbout::Label8, 128, 93, 0, 0},  {&TFAbout::Label12, 240, 93, 0, 0},
    {&TFAbout::Label4, 316, 131, 0, 0},   {&TFAbout::LbButton1, 32, 115, 81, 22},
};

}  // namespace

// browser is kept by reference and must outlive the window; host_ is an own copy.
TFAbout::TFAbout(IBrowser& browser, std::string maker_host) : browser_(browser), host_(std::move(maker_host)) {}

void TFAbout::FormCreate()
{
    Form.Caption = "About...";
    for (const TPlace& p : Places) Place(this->*p.Control, p.Left, p.Top, p.Width, p.Height);
    Label1.Caption = "Software Tessel ";
    Label6.Caption = "Software Code : ";
    Label3.Caption = "Version :";
    Label8.Caption = "Document Code :";
    // The link shows the bare host; Label4Click builds the full address from the same host_.
    Label4.Caption = host_;
    LbButton1.Caption = "OK";
}

void TFAbout::FormShow()
{
    // A window shown again would otherwise still carry the OK of its last closing.
    Modal_Result = TModal_Result::None;
    Label2.Caption = Identity::SW_Desc;
    Label9.Caption = Identity::SW_Code;
    Label10.Caption = Identity::SW_Version;
    Label12.Caption = Identity::Doc_Code;
    Image2.Visible = true;
    Label4.Visible = true;
    Form.Client_Width = 425;
    Form.Client_Height = 148;
}

// The address also carries the software code, which the caption does not show. The result of
// Open_Url is dropped, so telling the user of a failure is left to the browser object.
void TFAbout::Label4Click() { browser_.Open_Url(Home_Page_Url(host_)); }

void TFAbout::LbButton1Click() { Modal_Result = TModal_Result::OK; }

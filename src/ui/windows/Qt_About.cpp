// The About window in Qt: the logo, the identity texts and the link to the maker's home page.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_About.h"

#include <QLabel>

#include "ui/widgets/Qt_Icons.h"
#include "ui/widgets/Qt_Link_Label.h"
#include "ui/widgets/Qt_Picture_Button.h"
#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

// Builds a small fixed dialog whose texts, sizes and result live in the logic object, while this
// class only owns the widgets. The bindings tie each widget to its logic control, and a press on
// the button runs the logic before After_Change brings the widgets up to date. Show_Modal runs the
// logic's FormShow, refreshes, and blocks in exec() until the dialog closes.
TQt_About::TQt_About(TFAbout& logic, QWidget* parent) : QDialog(parent), logic_(logic)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Image2 = new TClick_Label(this);
    Image2->setPixmap(Ui_Picture("logo", 81));
    Image2->setScaledContents(true);
    Label4 = new TClick_Label(this);
    QFont link = Label4->font();
    link.setUnderline(true);
    Label4->setFont(link);
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(blue);
    LbButton1 = new TPicture_Button("ok", 14, TPicture_Button::With_Caption, this);
    // accept() serves every result the logic sets, Cancel included, so the return value of exec()
    // tells nothing and Show_Modal reads the logic instead.
    bindings_.After_Change = [this] {
        Refresh();
        if (logic_.Modal_Result != TModal_Result::None) accept();
    };
    bindings_.Plain(Image2, logic_.Image2);
    bindings_.Label(Label4, logic_.Label4);
    bindings_.Button(LbButton1, logic_.LbButton1, [this] { logic_.LbButton1Click(); });

    for (const TControl* c : {&logic_.Label1, &logic_.Label2, &logic_.Label6, &logic_.Label9, &logic_.Label3,
                              &logic_.Label10, &logic_.Label8, &logic_.Label12}) {
        auto* label = New_Plain_Label(this);
        if (c == &logic_.Label1) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        bindings_.Label(label, *c);
    }
    for (TClick_Label* clickable : {Image2, Label4}) clickable->On_Click = [this] { logic_.Label4Click(); };

    Image2->setAccessibleName(Q(logic_.Label4.Caption));  // the logo links to the same page
    Refresh();
}

void TQt_About::Refresh()
{
    Sync_Caption(this, logic_.Form);
    // A form without a width yet leaves the window's size alone, as a fixed size of 0 would make
    // it collapse.
    if (logic_.Form.Client_Width > 0) setFixedSize(logic_.Form.Client_Width, logic_.Form.Client_Height);
    bindings_.Refresh();
}

void TQt_About::Prepare_Show()
{
    logic_.FormShow();
    Refresh();
    LbButton1->setFocus();  // its one button answers Enter
}

TModal_Result TQt_About::Show_Modal()
{
    Prepare_Show();
    exec();
    // The title bar's close button ends exec() without setting a result here, so anything but OK,
    // None included, is reported as Cancel.
    return logic_.Modal_Result == TModal_Result::OK ? TModal_Result::OK : TModal_Result::Cancel;
}

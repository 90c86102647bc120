#include "ui/Qt_Open_Conf.h"

#include <QLabel>
#include <QListWidget>

#include "ui/Qt_Picture_Button.h"

TQt_Open_Conf::TQt_Open_Conf(TFOpenConf& logic, QWidget* parent) : TQt_Dialog(parent), logic_(logic)
{
    Label1 = new QLabel(this);
    Label1->move(16, 78);
    ListBox1 = new QListWidget(this);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_OK = new TPicture_Button("ok", 16, TPicture_Button::With_Caption, this);
    Btn_Cancel = new TPicture_Button("cancel", 16, TPicture_Button::With_Caption, this);
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);

    Bindings.Label(L_SW_Code, logic_.L_SW_Code);
    Bindings.Label(L_SW_Desc, logic_.L_SW_Desc);
    Bindings.Label(Label1, logic_.Label1);
    Bindings.List(ListBox1, logic_.ListBox1);
    Bindings.Button(Btn_OK, logic_.Btn_OK);
    Bindings.Button(Btn_Cancel, logic_.Btn_Cancel);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == logic_.ListBox1.Item_Index) return;  // a refresh, not the user
        logic_.ListBox1.Item_Index = row;
        logic_.ListBox1Click();
        Refresh();
    });
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] {
        result_ = TModal_Result::OK;
        After_Handler();
    });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] {
        result_ = TModal_Result::Cancel;
        After_Handler();
    });

    logic_.FormCreate();
    Set_Client_Size(logic_.Form.Client_Width, logic_.Form.Client_Height, Resizable);
    Refresh();
}

void TQt_Open_Conf::Refresh()
{
    Sync_Caption(this, logic_.Form);
    Bindings.Refresh();
}

void TQt_Open_Conf::Before_Show()
{
    result_ = TModal_Result::None;
    logic_.FormShow();
    ListBox1->setFocus();
}

void TQt_Open_Conf::resizeEvent(QResizeEvent* event)
{
    TQt_Dialog::resizeEvent(event);
    ListBox1->setGeometry(16, 96, width() - 32, height() - Strip_Height - 8 - 96);
}

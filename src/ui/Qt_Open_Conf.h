#pragma once
#include "app/UOpenConf.h"
#include "ui/Qt_Window.h"

class QLabel;
class QListWidget;

// The window that lists the configurations; it may be resized: the list grows with it.
class TQt_Open_Conf : public TQt_Dialog {
public:
    explicit TQt_Open_Conf(TFOpenConf& logic, QWidget* parent = nullptr);
    void Refresh() override;

    QLabel* Label1;
    QListWidget* ListBox1;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;
    TModal_Result Logic_Result() const override { return result_; }
    void resizeEvent(QResizeEvent* event) override;

private:
    TFOpenConf& logic_;
    TModal_Result result_ = TModal_Result::None;
};

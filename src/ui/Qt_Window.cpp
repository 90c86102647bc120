#include "ui/Qt_Window.h"

void TQt_Dialog::Prepare_Show()
{
    Before_Show();
    Refresh();
}

TModal_Result TQt_Dialog::Show_Modal()
{
    Prepare_Show();
    exec();
    return Logic_Result() == TModal_Result::OK ? TModal_Result::OK : TModal_Result::Cancel;
}

void TQt_Dialog::After_Handler()
{
    Refresh();
    const TModal_Result r = Logic_Result();
    if (r != TModal_Result::None) done(r == TModal_Result::OK ? QDialog::Accepted : QDialog::Rejected);
}

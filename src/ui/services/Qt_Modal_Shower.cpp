#include "ui/services/Qt_Modal_Shower.h"

TModal_Result TQt_Modal_Shower::Show_Modal(TWindow_Id window)
{
    auto it = shows_.find(window);
    return it == shows_.end() ? TModal_Result::None : it->second();
}

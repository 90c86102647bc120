#pragma once
#include "common/UComon_Ui.h"
#include "ui/Qt_Bind.h"
#include "ui/Qt_Dialog_Frame.h"

// What every dialog of the program does around its logic: refresh its widgets from the state, and show
// itself modally with the result the logic set (closing by the close box or Escape counts as Cancel).
class TQt_Dialog : public TDialog_Frame {
public:
    using TDialog_Frame::TDialog_Frame;
    virtual void Refresh() = 0;
    // Runs the logic's FormShow (through Before_Show) and refreshes: the window as it is about to appear.
    void Prepare_Show();
    TModal_Result Show_Modal();

protected:
    virtual void Before_Show() = 0;
    // The result the logic set; None while the window stays open.
    virtual TModal_Result Logic_Result() const = 0;
    // After a handler: refresh, and close when the logic set a result.
    void After_Handler();
    TBindings Bindings;
};

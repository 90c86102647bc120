#pragma once
#include <QDialog>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

// Header type shared by every window: the software code large and grey, the description bold grey.
void Style_Code_Label(QLabel* label);
void Style_Desc_Label(QLabel* label);

// The frame that every dialog shares: a title strip with the software code and a one-line description, the
// window's own body, and a bottom strip whose buttons stay at its right edge.
class TDialog_Frame : public QDialog {
public:
    static constexpr int Title_Height = 69;
    static constexpr int Button_Strip_Height = 40;

    explicit TDialog_Frame(QWidget* parent = nullptr);
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    // Controls placed by position lie in here; its origin is the top left corner under the title strip.
    QWidget* Body;
    void Add_Button(QAbstractButton* button);
    enum TSizing { Fixed, Resizable };
    void Set_Client_Size(int width, int height, TSizing sizing);

private:
    QHBoxLayout* buttons_;
};

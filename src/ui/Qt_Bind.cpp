#include "ui/Qt_Bind.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "ui/Qt_Text.h"

void Sync_Common(QWidget* w, const TControl& c)
{
    const QString hint = Q(c.Hint);
    if (w->toolTip() != hint) w->setToolTip(hint);
    if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
    // isHidden, not isVisible: a control of a window not yet shown is not visible but need not be hidden.
    if (w->isHidden() == c.Visible) w->setVisible(c.Visible);
}

void Sync_Geometry(QWidget* w, const TControl& c)
{
    if (c.Width > 0 && c.Height > 0) {
        const QRect r(c.Left, c.Top, c.Width, c.Height);
        if (w->geometry() != r) w->setGeometry(r);
        return;
    }
    w->adjustSize();
    if (w->pos() != QPoint(c.Left, c.Top)) w->move(c.Left, c.Top);
}

void Sync_Label(QLabel* w, const TControl& c)
{
    const QString text = Q(c.Caption);
    if (w->text() != text) {
        w->setText(text);
        // A label placed by position without a size fits its new text.
        if (c.Width <= 0) w->adjustSize();
    }
    Sync_Common(w, c);
}

void Sync_Button(QAbstractButton* w, const TControl& c)
{
    const QString text = Q(c.Caption);
    if (w->text() != text) w->setText(text);
    Sync_Common(w, c);
}

void Sync_Check(QCheckBox* w, const TControl& c)
{
    Sync_Button(w, c);
    if (w->isChecked() != c.Checked) w->setChecked(c.Checked);
}

void Sync_Combo(QComboBox* w, const TControl& c)
{
    QStringList items;
    for (const std::string& item : c.Items) items << Q(item);
    QStringList shown;
    for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
    if (shown != items) {
        w->clear();
        w->addItems(items);
    }
    const int index = c.Item_Index < w->count() ? c.Item_Index : -1;
    if (w->currentIndex() != index) w->setCurrentIndex(index);
    Sync_Common(w, c);
}

void Sync_Edit(QLineEdit* w, const TControl& c)
{
    const QString text = Q(c.Caption);
    if (w->text() != text) w->setText(text);
    Sync_Common(w, c);
}

void Sync_Tab(QTabWidget* tabs, int index, const TControl& c)
{
    const QString text = Q(c.Caption);
    if (tabs->tabText(index) != text) tabs->setTabText(index, text);
    tabs->setTabToolTip(index, Q(c.Hint));
    tabs->setTabEnabled(index, c.Enabled);
    tabs->setTabVisible(index, c.Visible);
}

void Sync_Caption(QWidget* window, const TForm& f)
{
    const QString caption = Q(f.Caption);
    if (window->windowTitle() != caption) window->setWindowTitle(caption);
}

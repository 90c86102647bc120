// The cell editors of a grid view: a pick-only list for drop-down cells, Enter and Ctrl+Tab in any editor.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Grid_Editors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

#include <optional>
#include <utility>

#include "ui/widgets/Qt_Grid_Keys.h"
#include "ui/widgets/Qt_Grid_View.h"
#include "ui/widgets/Qt_Text.h"

namespace {

constexpr int Visible_Items = 16;

// Escape on a drop-down cell's open list gives up the edit, as Escape on the closed editor does: the list and
// the editor close, the cell stays as it was.
class TList_Escape : public QObject {
public:
    TList_Escape(QComboBox* combo, QAbstractItemDelegate& delegate) : QObject(combo), combo_(combo), delegate_(delegate) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        combo_->hidePopup();
        Q_EMIT delegate_.closeEditor(combo_, QAbstractItemDelegate::RevertModelCache);
        return true;
    }

private:
    QComboBox* combo_;
    QAbstractItemDelegate& delegate_;
};

}  // namespace

TGrid_Delegate::TGrid_Delegate(TGrid& grid, TQt_Grid_View& view) : QStyledItemDelegate(&view), grid_(grid), view_(view) {}

QWidget* TGrid_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TGrid_Column& column = grid_.Column(index.column());
    if (column.Kind != TCell_Kind::Drop_Down) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    for (const std::string& item : column.Items) combo->addItem(Q(item));
    auto* self = const_cast<TGrid_Delegate*>(this);
    // A pick from the list is the cell's new text at once.
    connect(combo, &QComboBox::activated, self, [self, combo] { self->Commit_And_Close(combo); });
    // About sixteen lines with a scroll bar, never a list as tall as the screen: every style keeps to
    // the maximum in list mode.
    combo->setStyleSheet("QComboBox { combobox-popup: 0; }");
    combo->setMaxVisibleItems(Visible_Items);
    combo->view()->installEventFilter(new TList_Escape(combo, *self));
    // The list opens with the editor, as a drop-down cell's does, unless the editor has closed meanwhile;
    // a letter typed to open it marks the first item that starts with it.
    QTimer::singleShot(0, combo, [view = &view_, combo, at = QPersistentModelIndex(index),
                                  typed = std::exchange(view_.Typed_Start, QString())] {
        if (!combo->isVisible() || view->indexWidget(at) != combo) return;
        combo->showPopup();
        const int match = typed.isEmpty() ? -1 : combo->findText(typed, Qt::MatchStartsWith);
        if (match >= 0) combo->view()->setCurrentIndex(combo->model()->index(match, 0));
    });
    return combo;
}

void TGrid_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = Q(grid_.Cell(index.column(), index.row() + 1));
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TGrid_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A text that is not in the list stays until the user picks one.
    if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
}

void TGrid_Delegate::Commit_And_Close(QWidget* editor)
{
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TGrid_Delegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* editor = qobject_cast<QWidget*>(object);
    const std::optional<bool> leaves = Leaves_Forwards(key);
    if (editor && (Is_Enter(key->key()) || leaves)) {
        Commit_And_Close(editor);
        if (leaves) view_.Leave(*leaves);
        else view_.Editor_Enter();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The table view that mirrors a grid: its model, cell editors, check-box and drop-down columns and keys.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Grid_View.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTimer>

#include <optional>
#include <utility>

#include "ui/widgets/Qt_Text.h"

namespace {

constexpr int Row_Height = 22;
constexpr int Visible_Items = 16;

bool Is_Enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Ctrl+Tab and Ctrl+Shift+Tab leave a table, as Qt's tables have it; plain Tab walks its cells.
std::optional<bool> Leaves_Forwards(const QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return std::nullopt;
    if (event->key() == Qt::Key_Backtab) return false;
    if (event->key() == Qt::Key_Tab) return !(event->modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

// Model row i is grid row i + 1: the grid's row 0 is the view's header.
class TGrid_Model : public QAbstractTableModel {
public:
    TGrid_Model(TGrid& grid, TQt_Grid_View& view) : QAbstractTableModel(&view), grid_(grid), view_(view)
    {
        grid_.On_Cell_Changed = [this](int col, int row) { Cell_Changed(col, row); };
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_.Row_Count() - 1; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_.Col_Count(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int col = index.column(), row = index.row() + 1;
        const bool check = grid_.Is_Check_Column(col);
        const std::string& text = grid_.Cell(col, row);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return check ? QVariant() : QVariant(Q(text));
        case Qt::CheckStateRole: return check ? QVariant(text == Check_Yes ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::ToolTipRole: return Hint(row, col);
        default: return QVariant();
        }
    }

    // The fixed column 0 is the vertical header: it stays in place while the cells scroll sideways.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool across = orientation == Qt::Horizontal;
        const int col = across ? section : 0, row = across ? 0 : section + 1;
        if (role == Qt::DisplayRole) return Q(grid_.Cell(col, row));
        if (role == Qt::ToolTipRole) return Hint(row, col);
        if (role == Qt::TextAlignmentRole && !across) return QVariant(Qt::AlignCenter);
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const int col = index.column(), row = index.row() + 1;
        if (!grid_.Is_Data_Cell(col, row)) return Qt::NoItemFlags;  // the fixed column never becomes current
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        if (!grid_.Read_Only(col, row)) f |= grid_.Is_Check_Column(col) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const int col = index.column(), row = index.row() + 1;
        if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
        const bool check = grid_.Is_Check_Column(col);
        std::string text;
        if (check && role == Qt::CheckStateRole) text = value.toInt() == Qt::Checked ? Check_Yes : Check_No;
        else if (!check && role == Qt::EditRole) text = S(value.toString());
        else return false;
        if (text == grid_.Cell(col, row)) return true;
        grid_.Set_Cell(col, row, text);
        if (view_.On_Edited) view_.On_Edited(col, row);
        return true;
    }

private:
    QVariant Hint(int row, int col) const
    {
        const std::string hint = view_.Hint_Of ? view_.Hint_Of(row, col) : std::string();
        return hint.empty() ? QVariant() : QVariant(Q(hint));
    }

    void Cell_Changed(int col, int row)
    {
        if (row == 0) {
            Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
            return;
        }
        if (col == 0) Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
        const QModelIndex i = index(row - 1, col);
        Q_EMIT dataChanged(i, i);
    }

    TGrid& grid_;
    TQt_Grid_View& view_;
};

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

// Drop-down cells edit through a pick-only list; Enter in any editor takes its text, then goes to the window.
class TGrid_Delegate : public QStyledItemDelegate {
public:
    TGrid_Delegate(TGrid& grid, TQt_Grid_View& view) : QStyledItemDelegate(&view), grid_(grid), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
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

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const QString text = Q(grid_.Cell(index.column(), index.row() + 1));
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // A text that is not in the list stays until the user picks one.
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
    }

    void Commit_And_Close(QWidget* editor)
    {
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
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

private:
    TGrid& grid_;
    TQt_Grid_View& view_;
};

// The corner over the row numbers is the header cell of column 0: it shows that cell's text and passes a double
// click on, as the other header cells do.
class TCorner_Cell : public QObject {
public:
    TCorner_Cell(TGrid& grid, TQt_Grid_View& view) : QObject(&view), grid_(grid), view_(view) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* corner = static_cast<QWidget*>(object);
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (view_.On_Dbl_Click) view_.On_Dbl_Click(0, 0);
            return true;
        }
        if (event->type() != QEvent::Paint) return false;
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = Q(grid_.Cell(0, 0));
        option.textAlignment = Qt::AlignCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }

private:
    TGrid& grid_;
    TQt_Grid_View& view_;
};

}  // namespace

TQt_Grid_View::TQt_Grid_View(TGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid)
{
    setModel(new TGrid_Model(grid, *this));
    setItemDelegate(new TGrid_Delegate(grid, *this));
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(Row_Height);
    rows->setFixedWidth(grid.Column(0).Width);
    QHeaderView* header = horizontalHeader();
    for (QHeaderView* h : {rows, header}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
    }
    setColumnHidden(0, true);
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(new TCorner_Cell(grid, *this));
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    // The last column takes the width that is left beside the others and the scroll bar, a little less than its
    // design width: so all columns show with no sideways scrolling, which shifted the table whenever a cell of
    // the last column became current.
    const int last = grid.Col_Count() - 1;
    for (int c = 1; c < last; ++c) setColumnWidth(c, grid.Column(c).Width);
    setColumnWidth(last, header->minimumSectionSize());
    header->setStretchLastSection(true);

    // Every double click on a header cell, its edge included, goes to the window: nothing fits a column by itself.
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    auto header_double_click = [this](int section) {
        if (On_Dbl_Click) On_Dbl_Click(0, section);
    };
    connect(header, &QHeaderView::sectionDoubleClicked, this, header_double_click);
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, header_double_click);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (On_Dbl_Click) On_Dbl_Click(index.row() + 1, index.column());
    });

    grid_.On_Current_Changed = [this] { Show_Current(); };
    grid_.On_Auto_Size = [this](int col) {
        if (col == 0) verticalHeader()->setFixedWidth(verticalHeader()->sizeHint().width());
        else resizeColumnToContents(col);
    };
    Show_Current();
}

TQt_Grid_View::~TQt_Grid_View()
{
    grid_.On_Cell_Changed = nullptr;
    grid_.On_Current_Changed = nullptr;
    grid_.On_Auto_Size = nullptr;
}

QModelIndex TQt_Grid_View::Cell_Index(int col, int row) const
{
    return row >= 1 ? model()->index(row - 1, col) : QModelIndex();
}

void TQt_Grid_View::Editor_Enter()
{
    if (On_Key) On_Key(::Key_Enter);
}

void TQt_Grid_View::Leave(bool forwards)
{
    // The window's chain past the table, not the view's own, which would walk the cells.
    QWidget::focusNextPrevChild(forwards);
}

void TQt_Grid_View::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<bool> forwards = Leaves_Forwards(event)) {
        Leave(*forwards);
        event->accept();
        return;
    }
    // Enter belongs to the table, whether the logic used it or not: it never reaches the window's default button.
    if (Is_Enter(event->key()) && state() != EditingState) {
        if (On_Key) On_Key(::Key_Enter);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TQt_Grid_View::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) grid_.Set_Current(current.column(), current.row() + 1);
}

bool TQt_Grid_View::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A letter typed on a drop-down cell opens its list at the first item with that letter, picking nothing yet.
    const bool drop_down = index.isValid() && grid_.Column(index.column()).Kind == TCell_Kind::Drop_Down;
    if (trigger == AnyKeyPressed && drop_down) {
        const QString typed = event && event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->text() : QString();
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        Typed_Start = typed;
        return QTableView::edit(index, EditKeyPressed, nullptr);
    }
    return QTableView::edit(index, trigger, event);
}

void TQt_Grid_View::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // A current cell set while the view was hidden has not been scrolled to.
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

void TQt_Grid_View::Show_Current()
{
    const QModelIndex current = Cell_Index(grid_.Col(), grid_.Row());
    if (!current.isValid()) return;
    if (current != currentIndex()) setCurrentIndex(current);
    scrollTo(current);
}

// The table view that mirrors a grid: its headers, columns, current cell, keys and callbacks.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Grid_View.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>

#include <optional>

#include "ui/widgets/Qt_Grid_Corner.h"
#include "ui/widgets/Qt_Grid_Editors.h"
#include "ui/widgets/Qt_Grid_Keys.h"
#include "ui/widgets/Qt_Grid_Model.h"

namespace {

constexpr int Row_Height = 22;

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

// A table view that mirrors a grid: headers, check-box and drop-down columns, the current cell, callbacks.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include <QTableView>

#include "common/UComon_Grid.h"

// A table view that mirrors a TGrid: the header row from row 0, column 0 as the vertical header (row numbers,
// never current, in place while the cells scroll sideways), check-box columns ticked as "Y"/"N", drop-down
// columns picked from their item lists only, read-only cells not editable, the current cell kept in step both
// ways, column auto-size on the grid's request. The window answers the callbacks; the view decides nothing.
class TQt_Grid_View : public QTableView {
public:
    TQt_Grid_View(TGrid& grid, QWidget* parent);
    ~TQt_Grid_View() override;

    std::function<std::string(int row, int col)> Hint_Of;
    // The Enter key, pressed on a cell or in a cell's editor after its text was taken: true when consumed.
    std::function<bool(int key)> On_Key;
    std::function<void(int row, int col)> On_Dbl_Click;  // row 0: a header cell
    // The user changed the cell; the grid already holds the new text.
    std::function<void(int col, int row)> On_Edited;

    using QTableView::edit;
    QModelIndex Cell_Index(int col, int row) const;
    // An editor took the Enter key and has committed its text.
    void Editor_Enter();
    // Moves the focus out of the table, to the window's next (or previous) control.
    void Leave(bool forwards);
    // The letter that opened a drop-down cell's list, for the editor to mark its item.
    QString Typed_Start;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void Show_Current();
    TGrid& grid_;
};

// The item model a grid view shows: a grid's cells, headers, check states, hints and editability.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QAbstractTableModel>

#include "common/UComon_Grid.h"

class TQt_Grid_View;

// Model row i is grid row i + 1: the grid's row 0 is the view's header.
class TGrid_Model : public QAbstractTableModel {
public:
    TGrid_Model(TGrid& grid, TQt_Grid_View& view);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The fixed column 0 is the vertical header: it stays in place while the cells scroll sideways.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant Hint(int row, int col) const;
    void Cell_Changed(int col, int row);

    TGrid& grid_;
    TQt_Grid_View& view_;
};

// The item model a grid view shows: a grid's cells, headers, check states, hints and editability.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Grid_Model.h"

#include "ui/widgets/Qt_Grid_View.h"
#include "ui/widgets/Qt_Text.h"

TGrid_Model::TGrid_Model(TGrid& grid, TQt_Grid_View& view) : QAbstractTableModel(&view), grid_(grid), view_(view)
{
    grid_.On_Cell_Changed = [this](int col, int row) { Cell_Changed(col, row); };
}

int TGrid_Model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Row_Count() - 1; }

int TGrid_Model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Col_Count(); }

QVariant TGrid_Model::data(const QModelIndex& index, int role) const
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

QVariant TGrid_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool across = orientation == Qt::Horizontal;
    const int col = across ? section : 0, row = across ? 0 : section + 1;
    if (role == Qt::DisplayRole) return Q(grid_.Cell(col, row));
    if (role == Qt::ToolTipRole) return Hint(row, col);
    if (role == Qt::TextAlignmentRole && !across) return QVariant(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags TGrid_Model::flags(const QModelIndex& index) const
{
    const int col = index.column(), row = index.row() + 1;
    if (!grid_.Is_Data_Cell(col, row)) return Qt::NoItemFlags;  // the fixed column never becomes current
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!grid_.Read_Only(col, row)) f |= grid_.Is_Check_Column(col) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool TGrid_Model::setData(const QModelIndex& index, const QVariant& value, int role)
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

QVariant TGrid_Model::Hint(int row, int col) const
{
    const std::string hint = view_.Hint_Of ? view_.Hint_Of(row, col) : std::string();
    return hint.empty() ? QVariant() : QVariant(Q(hint));
}

void TGrid_Model::Cell_Changed(int col, int row)
{
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (col == 0) Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    const QModelIndex i = index(row - 1, col);
    Q_EMIT dataChanged(i, i);
}

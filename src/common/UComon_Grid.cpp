// The table grid's logic: cells, read-only cells, check columns and the row operations.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Grid.h"

#include "common/UComon_Text.h"

namespace {
// Holds a table of text cells with headers in row 0 and row numbers in column 0, and builds the
// row operations on it. Cell changes pass through Set_Cell, which notifies On_Cell_Changed only
// when the text really differs. The row operations start at column 1 and check their row first, so
// headers and row numbers stay as they are.
const std::string No_Text;

// Copies text only; the read-only flags belong to the position and do not travel with the row.
void Copy_Row(TGrid& grid, int from, int to)
{
    for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Cell(c, to, grid.Cell(c, from));
}

void Clear_Row(TGrid& grid, int r)
{
    for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Cell(c, r, "");
}

// Ticks and blanks do not count as content, so a row holding nothing else is pasted over without a
// question.
bool Row_Used(const TGrid& grid, int r)
{
    for (int c = 1; c < grid.Col_Count(); ++c)
        if (!grid.Is_Check_Column(c) && !Trim(grid.Cell(c, r)).empty()) return true;
    return false;
}
}  // namespace

TGrid::TGrid(int col_count, int row_count)
    : col_count_(col_count), row_count_(row_count),
      cells_(static_cast<size_t>(col_count * row_count)),
      read_only_(static_cast<size_t>(col_count * row_count), 0),
      columns_(static_cast<size_t>(col_count))
{
}

bool TGrid::Is_Data_Cell(int col, int row) const
{
    return col >= 1 && col < col_count_ && row >= 1 && row < row_count_;
}

const std::string& TGrid::Cell(int col, int row) const
{
    // The result is a reference, so an outside position needs a string that outlives the call.
    if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return No_Text;
    return cells_[static_cast<size_t>(Pos(col, row))];
}

void TGrid::Set_Cell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return;
    std::string& cell = cells_[static_cast<size_t>(Pos(col, row))];
    if (cell == text) return;
    cell = text;
    Notify_Cell(col, row);
}

bool TGrid::Read_Only(int col, int row) const
{
    if (!Is_Data_Cell(col, row)) return true;  // headers and row numbers are fixed
    return read_only_[static_cast<size_t>(Pos(col, row))] != 0;
}

void TGrid::Set_Read_Only(int col, int row, bool read_only)
{
    if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return;
    char& flag = read_only_[static_cast<size_t>(Pos(col, row))];
    if ((flag != 0) == read_only) return;
    flag = read_only ? 1 : 0;
    Notify_Cell(col, row);
}

bool TGrid::Is_Check_Column(int col) const
{
    return col >= 0 && col < col_count_ && columns_[static_cast<size_t>(col)].Kind == TCell_Kind::Check_Box;
}

void TGrid::Set_Current(int col, int row)
{
    if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return;
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    // Called after both coordinates are stored, so a handler that asks for the current cell gets
    // the new one.
    if (On_Current_Changed) On_Current_Changed();
}

void TGrid::Request_Auto_Size(int col)
{
    if (On_Auto_Size) On_Auto_Size(col);
}

void TGrid::Notify_Cell(int col, int row)
{
    if (On_Cell_Changed) On_Cell_Changed(col, row);
}

void Grid_Delete_Row(int r, TGrid& grid)
{
    if (!grid.Is_Data_Cell(1, r)) return;
    const int last = grid.Row_Count() - 1;
    // Runs downwards so that each row is read before it is overwritten. With 5 rows, deleting row
    // 2 copies 3 to 2 and 4 to 3, then clears 4.
    for (int row = r; row < last; ++row) Copy_Row(grid, row + 1, row);
    Clear_Row(grid, last);
}

void Grid_Insert_Row(int r, TGrid& grid, bool tick_first_column)
{
    if (!grid.Is_Data_Cell(1, r)) return;
    // Runs upwards for the same reason, and the text of the last row drops out. With 5 rows,
    // inserting at 2 copies 3 to 4 and 2 to 3; inserting at the last row only clears it.
    for (int row = grid.Row_Count() - 2; row >= r; --row) Copy_Row(grid, row, row + 1);
    Clear_Row(grid, r);
    if (tick_first_column) grid.Set_Cell(1, r, Check_Yes);
}

void Grid_Copy_Row(const TGrid& grid, int r, TRow_Clipboard& clipboard)
{
    if (!grid.Is_Data_Cell(1, r)) return;
    clipboard.clear();
    for (int c = 1; c < grid.Col_Count(); ++c) clipboard.push_back(grid.Cell(c, r));
}

void Grid_Paste_Row(TGrid& grid, int r, bool copied, const TRow_Clipboard& clipboard, IMessage_Box& box,
                    const TPaste_Texts& texts)
{
    if (!copied) {
        box.Show_Error(texts.Not_Copied);
        return;
    }
    if (static_cast<size_t>(grid.Col_Count()) != clipboard.size() + 1) {
        box.Show_Error(texts.Other_Columns);
        return;
    }
    if (!grid.Is_Data_Cell(1, r)) return;
    if (Row_Used(grid, r) && box.Confirm_Destructive(texts.Overwrite) != TAnswer::Yes) return;
    for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Cell(c, r, clipboard[static_cast<size_t>(c - 1)]);
}

void Grid_Header_Double_Click(TGrid& grid, int row, int col, const TWorkspace& workspace)
{
    if (workspace.Double_Click_Auto_Size && row == 0 && col >= 0 && col < grid.Col_Count())
        grid.Request_Auto_Size(col);
}

bool Grid_Enter_Key(TGrid& grid, int key, const TWorkspace& workspace)
{
    if (!workspace.Enable_Jump_Field_Tables || key != Key_Enter) return false;
    const int col = grid.Col(), row = grid.Row();
    // On a header or row number the key still counts as handled, but the current cell stays.
    if (!grid.Is_Data_Cell(col, row)) return true;
    // Moves right, then to the start of the next row, and from the last row back to the first.
    // With 4 columns and 5 rows, column 3 of row 2 leads to column 1 of row 3, and column 3 of row
    // 4 to column 1 of row 1.
    if (col < grid.Col_Count() - 1) grid.Set_Current(col + 1, row);
    else grid.Set_Current(1, row < grid.Row_Count() - 1 ? row + 1 : 1);
    return true;
}

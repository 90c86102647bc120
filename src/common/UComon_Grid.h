// The table grid of the windows: its columns, cells, row clipboard and row operations.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"

// The cells of the row last copied, data columns 1 to n-1. One per program, owned by the main window.
using TRow_Clipboard = std::vector<std::string>;

enum class TCell_Kind { Text, Check_Box, Drop_Down };

// How the view shows one column; the logic owns it, the binding only reads it.
struct TGrid_Column {
    TCell_Kind Kind = TCell_Kind::Text;
    std::vector<std::string> Items;  // pick list of a drop-down column
    int Width = 64;                  // design width in pixels
};

inline constexpr const char* Check_Yes = "Y";
inline constexpr const char* Check_No = "N";
inline constexpr int Key_Enter = 13;

// A table of text cells: row 0 holds the headers, column 0 the row numbers. The view mirrors it and
// listens to the callbacks; the logic never touches widgets.
class TGrid {
public:
    TGrid(int col_count, int row_count);

    int Col_Count() const { return col_count_; }
    int Row_Count() const { return row_count_; }
    bool Is_Data_Cell(int col, int row) const;

    // Cells outside the table read as empty and ignore writes.
    const std::string& Cell(int col, int row) const;
    void Set_Cell(int col, int row, const std::string& text);
    // Row 0 and column 0 are always read-only.
    bool Read_Only(int col, int row) const;
    void Set_Read_Only(int col, int row, bool read_only);

    TGrid_Column& Column(int col) { return columns_.at(col); }
    const TGrid_Column& Column(int col) const { return columns_.at(col); }
    bool Is_Check_Column(int col) const;

    int Col() const { return col_; }
    int Row() const { return row_; }
    void Set_Current(int col, int row);

    // Asks the view to fit the column's width to its content.
    void Request_Auto_Size(int col);

    // The view's listeners: a cell's text or read-only flag changed, the current cell moved, a column
    // should be fitted to its content.
    std::function<void(int col, int row)> On_Cell_Changed;
    std::function<void()> On_Current_Changed;
    std::function<void(int col)> On_Auto_Size;

private:
    int Pos(int col, int row) const { return row * col_count_ + col; }
    void Notify_Cell(int col, int row);

    int col_count_;
    int row_count_;
    std::vector<std::string> cells_;
    std::vector<char> read_only_;
    std::vector<TGrid_Column> columns_;
    int col_ = 1;
    int row_ = 1;
};

// The shared row operations of the table windows. r is a data row; other rows are ignored.
void Grid_Delete_Row(int r, TGrid& grid);
void Grid_Insert_Row(int r, TGrid& grid, bool tick_first_column);
void Grid_Copy_Row(const TGrid& grid, int r, TRow_Clipboard& clipboard);
// The messages of a paste, in the current language: nothing copied (902), another table's row (901), overwrite (900).
struct TPaste_Texts {
    std::string Not_Copied, Other_Columns, Overwrite;
};
void Grid_Paste_Row(TGrid& grid, int r, bool copied, const TRow_Clipboard& clipboard, IMessage_Box& box,
                    const TPaste_Texts& texts);
// Fits the clicked header's column when the preference is on.
void Grid_Header_Double_Click(TGrid& grid, int row, int col, const TWorkspace& workspace);
// Walks the cells on Enter when the preference is on; true when the key was consumed.
bool Grid_Enter_Key(TGrid& grid, int key, const TWorkspace& workspace);

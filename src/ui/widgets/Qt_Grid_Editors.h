// The cell editors of a grid view: a pick-only list for drop-down cells, Enter and Ctrl+Tab in any editor.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QStyledItemDelegate>

#include "common/UComon_Grid.h"

class TQt_Grid_View;

// Drop-down cells edit through a pick-only list; Enter in any editor takes its text, then goes to the window.
class TGrid_Delegate : public QStyledItemDelegate {
public:
    TGrid_Delegate(TGrid& grid, TQt_Grid_View& view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void Commit_And_Close(QWidget* editor);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TGrid& grid_;
    TQt_Grid_View& view_;
};

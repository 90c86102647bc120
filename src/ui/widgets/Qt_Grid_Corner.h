// The corner cell of a grid view, over the row numbers: the header cell of column 0.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QObject>

#include "common/UComon_Grid.h"

class TQt_Grid_View;

// The corner over the row numbers is the header cell of column 0: it shows that cell's text and passes a double
// click on, as the other header cells do. Installed as the corner button's event filter.
class TCorner_Cell : public QObject {
public:
    TCorner_Cell(TGrid& grid, TQt_Grid_View& view);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TGrid& grid_;
    TQt_Grid_View& view_;
};

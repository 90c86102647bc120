// The corner cell of a grid view, over the row numbers: the header cell of column 0.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Grid_Corner.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>

#include "ui/widgets/Qt_Grid_View.h"
#include "ui/widgets/Qt_Text.h"

TCorner_Cell::TCorner_Cell(TGrid& grid, TQt_Grid_View& view) : QObject(&view), grid_(grid), view_(view) {}

bool TCorner_Cell::eventFilter(QObject* object, QEvent* event)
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

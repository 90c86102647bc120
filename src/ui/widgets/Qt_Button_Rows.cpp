// Widening the picture buttons of a window to their captions, row by row.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Button_Rows.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/Button_Row_Fit.h"
#include "common/UComon_Button_Strip.h"
#include "ui/widgets/Qt_Picture_Button.h"

void Fit_Button_Captions(QWidget* window)
{
    std::map<int, std::vector<TPicture_Button*>> rows;
    for (TPicture_Button* b : window->findChildren<TPicture_Button*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(window) && b->toolButtonStyle() != Qt::ToolButtonIconOnly) rows[b->y()].push_back(b);
    for (auto& [top, buttons] : rows) {
        std::sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        std::vector<TRow_Button> row;
        for (const TPicture_Button* b : buttons) row.push_back({b->x(), b->width(), b->Wanted_Width()});
        const std::vector<TRow_Button> fitted = Fit_Button_Row(row, window->width(), Button_Strip::Margin);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (fitted[i].Left != row[i].Left || fitted[i].Width != row[i].Width)
                buttons[i]->setGeometry(fitted[i].Left, top, fitted[i].Width, buttons[i]->height());
    }
}

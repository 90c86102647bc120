#include "ui/widgets/Qt_Link_Label.h"

#include <QMouseEvent>

#include "ui/widgets/Qt_Text.h"

TLink_Label::TLink_Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (On_Link) On_Link(S(link));
    });
}

TClick_Label::TClick_Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);  // the names of language files, among others
    setCursor(Qt::PointingHandCursor);
}

void TClick_Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && On_Click) On_Click();
}

#include "ui/widgets/Qt_Icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

// The resources live in a static library: register them before the first use.
static void Init_Resources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(Ui_Icons);
        return true;
    }();
    (void)done;
}

QString Ui_Icon_Path(const QString& name)
{
    Init_Resources();
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QPixmap Ui_Picture(const QString& name, int size)
{
    static QHash<QString, QPixmap> rendered;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = name + QLatin1Char('@') + QString::number(size) + QLatin1Char('x') + QString::number(ratio);
    if (auto it = rendered.constFind(key); it != rendered.constEnd()) return *it;
    const int pixels = qRound(size * ratio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(Ui_Icon_Path(name));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    rendered.insert(key, pixmap);
    return pixmap;
}

#include "ui/widgets/Qt_Icons.h"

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

QIcon Ui_Icon(const QString& name) { return QIcon(Ui_Icon_Path(name)); }

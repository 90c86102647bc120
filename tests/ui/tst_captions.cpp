// Every button of every window shows its whole caption in every shipped language, offscreen.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QDir>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "common/UComon_Files.h"
#include "language/ULanguage.h"
#include "ui/Qt_Program.h"
#include "ui/widgets/Qt_Picture_Button.h"
#include "Ui_Test_Support.h"

namespace fs = std::filesystem;

namespace {

// Captions longer than the English ones, as translations have them.
constexpr const char* Long_Captions = "STR15 = Nouvelle configuration\n"
                                      "STR16 = Ouvrir une configuration\n"
                                      "STR17 = Mettre \u00e0 jour l'appareil\n"
                                      "STR20 = Kommunikation einstellen\n"
                                      "STR21 = Zugriff auf die NMEA-0183-S\u00e4tze\n"
                                      "STR819 = Abbrechen\n"
                                      "STR820 = Ex\u00e9cuter la mise \u00e0 jour du micrologiciel\n"
                                      "STR875 = Lire depuis l'appareil\n"
                                      "STR840 = Rechercher\n";

// What is wrong with the captioned buttons of a window as shown: cut short, outside it or over each other.
QStringList Caption_Faults(QWidget* window, const char* name)
{
    QStringList faults;
    QList<TPicture_Button*> buttons;
    for (TPicture_Button* b : window->findChildren<TPicture_Button*>())
        if (b->isVisibleTo(window) && b->toolButtonStyle() != Qt::ToolButtonIconOnly && !b->text().isEmpty()) buttons << b;
    for (const TPicture_Button* b : buttons) {
        const QString where = QString(name) + " \"" + b->text() + "\"";
        if (b->Cut_Short())
            faults << where + QString(" is cut short at %1x%2 pixels (it wants %3, its lines are %4 high)")
                                  .arg(b->width()).arg(b->height()).arg(b->Wanted_Width()).arg(b->fontMetrics().lineSpacing());
        const QRect place(b->mapTo(window, QPoint(0, 0)), b->size());
        if (!window->rect().contains(place)) faults << where + " lies outside the window";
        for (const TPicture_Button* other : buttons)
            if (other != b && other->parentWidget() == b->parentWidget() && other->geometry().intersects(b->geometry()))
                faults << where + " covers \"" + other->text() + "\"";
    }
    return faults;
}

}  // namespace

class Tst_Captions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void every_button_shows_its_whole_caption_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& file : QDir(RO_BUILD_LANGUAGE_DIR).entryList({"*.lng"}, QDir::Files))
            QTest::newRow(qPrintable(file)) << file.chopped(4);
        QTest::newRow("longer captions") << "Longer";
    }

    void every_button_shows_its_whole_caption()
    {
        QFETCH(QString, language);
        QTemporaryDir exe_dir;
        QVERIFY(exe_dir.isValid());
        const std::string languages = Join_Path(S(exe_dir.path()), "LANGUAGE");
        fs::copy(To_Path(RO_BUILD_LANGUAGE_DIR), To_Path(languages));
        Write(Join_Path(languages, "Longer.lng"), Long_Captions);
        Reset_Hooks(true);
        TQt_Program p(S(exe_dir.path()), "127.0.0.1:9", 1000);
        p.Workspace.Language = S(language);
        QVERIFY(Load_Language(p.Workspace, p.Lang_Strings));
        p.Main.Change_Language();

        QStringList faults;
        p.Main_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.Main_Window.get()));
        faults << Caption_Faults(p.Main_Window.get(), "main window");
        const auto check = [&faults](QWidget* window, const char* name) {
            window->show();
            QCoreApplication::processEvents();
            faults << Caption_Faults(window, name);
            window->hide();
        };
        p.About_Window->Prepare_Show();
        check(p.About_Window.get(), "about");
        const std::pair<TQt_Dialog*, const char*> dialogs[] = {
            {p.New_Project_Window.get(), "new configuration"},
            {p.Open_Conf_Window.get(), "open configuration"},
            {p.Soft_Options_Window.get(), "options"},
            {p.ParGen_Window.get(), "communication settings"},
            {p.Set_Access_Window.get(), "sentences"},
            {p.Profinet_File_Name_Window.get(), "PROFINET file name"},
            {p.Boot_Window.get(), "update"},
            {p.Device_Search_Window.get(), "search"},
            {p.Device_Assign_Window.get(), "assign"},
        };
        for (const auto& [window, name] : dialogs) {
            window->Prepare_Show();
            check(window, name);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

QTEST_MAIN(Tst_Captions)
#include "tst_captions.moc"

// The Qt program over the program object: a dialog's widgets are made at its first showing, and a dialog made
// after a language change shows the texts of that language.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ui/Qt_Program.h"
#include "ui/widgets/Qt_Text.h"

class Tst_Program : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void start_up_makes_only_the_main_window()
    {
        QTemporaryDir dir;
        TQt_Program p(S(dir.path()), "127.0.0.1:9");
        QVERIFY(!p.New_Project_Window.Made() && !p.Open_Conf_Window.Made() && !p.Soft_Options_Window.Made() &&
                !p.About_Window.Made() && !p.ParGen_Window.Made() && !p.Set_Access_Window.Made() &&
                !p.Profinet_File_Name_Window.Made() && !p.Boot_Window.Made() && !p.Monitor_Window.Made());
        // Every logic was created all the same, in its order, after the main window had loaded the texts.
        QCOMPARE(p.New_Project.Label1.Caption, p.Lang_Strings[102]);
    }
    void a_dialog_made_after_a_language_change_shows_its_texts()
    {
        QTemporaryDir dir;
        TQt_Program p(S(dir.path()), "127.0.0.1:9");
        p.Lang_Strings.Set(102, "Nome della nuova configurazione");
        p.Lang_Strings.Set(1, "Passo 1");
        p.Main.Change_Language();
        QCOMPARE(S(qobject_cast<QLabel*>(p.Main_Window->Widget_Of(p.Main.L_Step_1))->text()), std::string("Passo 1"));
        QVERIFY(!p.New_Project_Window.Made());
        QCOMPARE(p.New_Project_Window->Label1->text(), QString("Nome della nuova configurazione"));
    }
    // The monitor is one of the program's windows: a language change reaches it, made or not.
    void the_monitor_follows_a_language_change()
    {
        QTemporaryDir dir;
        TQt_Program p(S(dir.path()), "127.0.0.1:9");
        QCOMPARE(p.Monitor_Window->Btn_Start->text(), Q(p.Lang_Strings[882]));
        p.Lang_Strings.Set(882, "Avvia");
        p.Lang_Strings.Set(887, "Cosa vedrà il PLC");
        p.Main.Change_Language();
        QCOMPARE(p.Monitor_Window->Btn_Start->text(), QString("Avvia"));
        QCOMPARE(p.Monitor_Window->Tabs->tabText(1), QString("Cosa vedrà il PLC"));
    }
};

QTEST_MAIN(Tst_Program)
#include "tst_program.moc"

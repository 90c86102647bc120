// The configurator as an installation runs it: the programs in a prefix's bin folder, the language folder
// that the build wrote in the prefix's data folder, the workspace in the user's data folder; and the
// programs' command lines.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <memory>
#include <optional>

#include "common/UComon_Files.h"
#include "ui/Qt_Program.h"
#include "ui/widgets/Qt_Link_Label.h"
#include "ui/services/Qt_Translations.h"
#include "Ui_Test_Support.h"

namespace fs = std::filesystem;

// Builds a throwaway installation in a temporary folder before each test row and checks how the
// programs behave in it. The in-process tests create the configurator through Start() and reach
// its widgets through Main_Window, while the two command-line tests start built programs with
// QProcess and compare exit code and output with a data table. The environment decides where the
// workspace goes, so init() sets it before a program is made and cleanup() takes it back. The
// program object must go before the folder it works in.
class Tst_Install : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // emplace() discards a folder left from before and makes a new one, so no row sees files
        // written by another.
        QVERIFY(root_.emplace().isValid());
        Reset_Hooks(true);
        fs::create_directories(To_Path(Bin()));
        const fs::path shipped = To_Path(Root()) / "share" / "ro40210" / "LANGUAGE";
        fs::create_directories(shipped);
        // Only the English table and its bitmap are installed; a further language has to come from
        // the user's folder.
        for (const char* name : {"English.lng", "English.bmp"})
            fs::copy_file(To_Path(RO_BUILD_LANGUAGE_DIR) / name, shipped / name);
        // Set before Start(), which then finds its workspace in <root>/data/RO40210. Programs
        // started by command_lines() inherit it too.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(Root() + "/data"));
    }
    void cleanup()
    {
        // The order matters: resetting root_ deletes the folder from disk, so the program that has
        // its workspace there is destroyed first.
        program_.reset();
        root_.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    // A translation made from the shipped template, in the user's folder: chosen, then English again.
    void switches_to_a_translation_and_back_to_english()
    {
        Start();
        const std::string user_dir = Root() + "/data/RO40210";
        QCOMPARE(program_->Workspace.Work_Dir, user_dir);
        const auto english = Read_File(Join_Path(program_->Workspace.Shipped_Language_Dir, "English.lng"));
        // Guards the next two lines: an empty optional must not be dereferenced, and replace()
        // would throw if find() returned npos. The line break in the pattern keeps it from
        // matching a text such as "Step 10".
        QVERIFY(english && english->find("STR1 = Step 1\n") != std::string::npos);
        std::string deutsch = *english;
        // 14 is the length of "STR1 = Step 1" with its line break, so exactly that line is
        // exchanged and the rest of the table stays English.
        deutsch.replace(deutsch.find("STR1 = Step 1\n"), 14, "STR1 = Schritt 1\n");
        // Written while the program is already running, so the language must be found when the
        // options window opens, not only at start-up.
        Write(Join_Path(program_->Workspace.Language_Dir, "Deutsch.lng"), deutsch);

        Choose_Language(1, "Deutsch");
        QCOMPARE(program_->Workspace.Language, std::string("Deutsch"));
        QCOMPARE(Step_1(), QString("Schritt 1"));
        Choose_Language(2, "English");
        QCOMPARE(program_->Workspace.Language, std::string("English"));
        QCOMPARE(Step_1(), QString("Step 1"));
        // The settings belong in the user's workspace; the next check makes sure that no project
        // folder was made beside the programs instead.
        QVERIFY(File_Exists(Join_Path(user_dir, "Tessel.xml")));
        QVERIFY(!Dir_Exists(Join_Path(Bin(), "PROJECTS")));
    }

    // Yes, No and the file dialog speak the system's language; the configurator's texts stay the table's.
    void qt_texts_follow_the_system_language()
    {
        // Installed before Start(), so the window is built with the German Qt texts already active
        // and any leak into its own labels would show.
        QVERIFY(Install_Qt_Translations(QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Ja"));
        Start();
        QCOMPARE(Step_1(), QString("Step 1"));
    }

    void command_lines_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("out");  // start of standard output
        QTest::addColumn<QString>("err");  // part of standard error
        const QString gui = TESSEL_PATH, cli = RO40210_CLI_PATH;
        QTest::newRow("configurator version") << gui << QStringList{"--version"} << 0 << "Tessel_NMEA0183 1.008" << "";
        QTest::newRow("configurator help") << gui << QStringList{"--help"} << 0 << "Usage: Tessel_NMEA0183" << "";
        QTest::newRow("configurator unknown") << gui << QStringList{"--frobnicate"} << 2 << ""
                                              << "unknown option '--frobnicate'";
        // A plain word is refused like an unknown option. QProcess passes "Plant A" as one
        // argument, so the message quotes it whole, with its space.
        QTest::newRow("configurator stray") << gui << QStringList{"Plant A"} << 2 << "" << "unknown option 'Plant A'";
        QTest::newRow("cli version") << cli << QStringList{"--version"} << 0 << "ro40210 1.008" << "";
        QTest::newRow("tool version") << QString(ETHERNET_UPDATE_PATH) << QStringList{"--version"} << 0
                                      << "Ethernet_Update 1.008" << "";
        QTest::newRow("tool help") << QString(ETHERNET_UPDATE_PATH) << QStringList{"--help"} << 0
                                   << "Usage: Ethernet_Update" << "";
    }
    void command_lines()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QProcess p;
        p.start(program, args);
        // False when the program could not be started as well as when it runs longer than 30
        // seconds.
        QVERIFY(p.waitForFinished(30000));
        QTEST(p.exitCode(), "exit_code");
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString got_out = p.readAllStandardOutput(), got_err = p.readAllStandardError();
        // An empty expectation checks nothing: the row "configurator unknown" leaves standard
        // output open, and contains("") below holds for whatever is on standard error.
        QVERIFY2(out.isEmpty() || got_out.startsWith(out), qPrintable(got_out));
        QVERIFY2(got_err.contains(err), qPrintable(got_err));
    }

    // The programs started from their folder, whose parent they may not search (as an ordinary user): what
    // lies beyond is passed over like a missing folder; a workspace that cannot be used is named, with why.
    void programs_pass_over_a_folder_they_may_not_search_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("home_locked");  // the user's home inside the folder that may not be searched
        QTest::addColumn<int>("exit_code");
        // {ws}: the user's workspace folder; {locked}: the folder that may not be searched (in args too).
        QTest::addColumn<QString>("out");  // start of standard output
        QTest::addColumn<QString>("err");  // part of standard error
        // Qt Test calls the data function before init(), when root_ holds no folder yet. The rows
        // therefore carry placeholders, which the test replaces once the paths are known.
        const QString unusable = "the workspace folder '{ws}' cannot be used: Permission denied";
        QTest::newRow("cli") << "ro40210" << QStringList{"where"} << false << 0 << "workspace\t{ws}\n" << "";
        QTest::newRow("cli list") << "ro40210" << QStringList{"list"} << false << 0 << "" << "";
        QTest::newRow("configurator") << "Tessel_NMEA0183" << QStringList{"--exit-after-first-paint"} << false << 0 << ""
                                      << "";
        // Exit code 1 is expected here although the workspace is usable; the job line on standard
        // output shows that the tool got as far as naming its job file.
        QTest::newRow("tool") << "Ethernet_Update" << QStringList{"--no-window"} << false << 1
                              << "Ethernet_Update: job {ws}/Ethernet_Update.xml\n" << "";
        QTest::newRow("cli, no workspace") << "ro40210" << QStringList{"where"} << true << 1 << "" << "ro40210: " + unusable;
        QTest::newRow("configurator, no workspace") << "Tessel_NMEA0183" << QStringList{} << true << 1 << ""
                                                    << "Tessel_NMEA0183: " + unusable;
        // The named folder is the one the program is started in. It is still out of reach, because
        // its absolute path leads through the locked parent.
        QTest::newRow("cli, named workspace out of reach") << "ro40210" << QStringList{"--workspace", "{locked}/bin", "where"}
                                                           << false << 1 << ""
                                                           << "the workspace folder '{locked}/bin' cannot be used: Permission denied";
        QTest::newRow("tool, no workspace") << "Ethernet_Update" << QStringList{"--no-window"} << true << 1 << ""
                                            << "Ethernet_Update: " + unusable;
    }
    void programs_pass_over_a_folder_they_may_not_search()
    {
#ifdef _WIN32
        QSKIP("the folder rights of POSIX systems");
#else
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(bool, home_locked);
        const QString base = root_->path(), locked = base + "/locked", bin = locked + "/bin";
        // With home_locked the home lies below the locked folder, so the path to the workspace is
        // barred; otherwise it lies beside it and stays reachable.
        const QString home = (home_locked ? locked : base) + "/home";
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(home));
        // The programs are copied so that their own folder has a parent whose rights can be taken
        // away.
        for (const QString& built : {QString(TESSEL_PATH), QString(RO40210_CLI_PATH), QString(ETHERNET_UPDATE_PATH)})
            QVERIFY(QFile::copy(built, bin + "/" + QFileInfo(built).fileName()));
        // Root passes every check, so the programs run as nobody then, who needs to reach the rest.
        const bool root = ::geteuid() == 0;
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther |
                         QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
        // QTemporaryDir gives rights to its owner alone. Without this the unprivileged user could
        // neither pass through the base folder nor create a workspace in the home.
        for (const QString& dir : {base, home}) QVERIFY(QFile::setPermissions(dir, all));
        // "sh" becomes $0 and bin $1; after the shift, "$@" is the program with its arguments. The
        // cd comes first, since the folder cannot be entered by its path after chmod 0. The exec
        // replaces the shell, so the exit code read later is the program's own.
        QStringList command{"-c", "cd \"$1\" && chmod 0 .. && shift && exec \"$@\"", "sh", bin};
        // Placed after the chmod in the command, which thus still runs as root; only the program
        // itself runs with the lowered rights.
        if (root) command << "setpriv" << "--reuid=65534" << "--regid=65534" << "--clear-groups";
        // Started by a relative path, because the absolute one leads through the folder that was
        // just locked.
        command << "./" + program << args.replaceInStrings("{locked}", locked);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // init() set this variable; it must go so that the workspace follows from HOME, as
        // .local/share/RO40210 below it.
        env.remove("XDG_DATA_HOME");
        env.insert("HOME", home);
        p.setProcessEnvironment(env);
        p.start("/bin/sh", command);
        const bool ended = p.waitForFinished(30000);
        // The rights come back before any check on the run can leave the function, or the
        // temporary folder could not be removed. That is why the result of the wait is kept and
        // checked only afterwards.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(ended);
        const QString got_out = p.readAllStandardOutput(), got_err = p.readAllStandardError();
        QFETCH(int, exit_code);
        QVERIFY2(p.exitCode() == exit_code, qPrintable(got_err));
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString ws = home + "/.local/share/RO40210";
        QVERIFY2(out.isEmpty() || got_out.startsWith(out.replace("{ws}", ws)), qPrintable(got_out));
        QVERIFY2(got_err.contains(err.replace("{ws}", ws).replace("{locked}", locked)), qPrintable(got_err));
#endif
    }

private:
    std::optional<QTemporaryDir> root_;
    // Declared after root_, so it is also destroyed before it.
    std::unique_ptr<TQt_Program> program_;

    std::string Root() const { return S(root_->path()); }
    std::string Bin() const { return Root() + "/bin"; }
    void Start()
    {
        program_ = std::make_unique<TQt_Program>(Bin(), "127.0.0.1:9");
        program_->Main_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->Main_Window.get()));
    }
    QString Step_1() const
    {
        auto* label = qobject_cast<QLabel*>(program_->Main_Window->Widget_Of(program_->Main.L_Step_1));
        // An empty text for a missing or different widget makes the caller's comparison fail
        // instead of dereferencing null.
        return label ? label->text() : QString();
    }
    // Opens the options window, clicks the language in slot (1 to 6), answers Yes and closes with OK.
    void Choose_Language(int slot, const QString& name)
    {
        // The answer and the handler below are prepared first, because the click at the end of
        // this function is what opens the window.
        TQt_Message_Box::Script().Answers = {TAnswer::Yes};
        On_Next_Modal([&](QWidget* w) {
            auto* dialog = dynamic_cast<TQt_Soft_Options*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->L_L[0]->text(), QString("Deutsch"));
            QCOMPARE(dialog->L_L[1]->text(), QString("English"));
            // Slots count from 1 and the array from 0: slot 2 is L_L[1], "English". Checking the
            // name first keeps a changed order from choosing the wrong language unnoticed.
            QCOMPARE(dialog->L_L[slot - 1]->text(), name);
            QTest::mouseClick(dialog->L_L[slot - 1], Qt::LeftButton);
            dialog->Btn_OK->click();
        });
        auto* options = qobject_cast<QAbstractButton*>(program_->Main_Window->Widget_Of(program_->Main.Btn_Opz));
        QVERIFY(options);
        options->click();
    }
};

QTEST_MAIN(Tst_Install)
#include "tst_install.moc"

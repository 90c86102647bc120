// A new user's first configuration, made entirely through the running program's widgets, offscreen: the
// files it leaves must pass the command-line check, and the objects map must place every sentence where
// bank.bin tells the device to.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QScrollArea>
#include <QtTest>

#include <memory>
#include <optional>

#include "comm/UParGen.h"
#include "common/UComon_Files.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Set_Access.h"
#include "outputs/USaveBincc.h"
#include "ui/widgets/Qt_Grid_View.h"
#include "ui/windows/Qt_Profinet_File_Name.h"
#include "ui/Qt_Program.h"
#include "Ui_Test_Support.h"

namespace {

// The rows the user fills in the sentence table, top to bottom. DBT's fields name fewer bytes than the device
// stores for it, so the block behind it shows whether the map follows the image's positions.
struct TRow_Input {
    const char* Sentence;
    const char* Channel;
    int Index;  // 0: the sentence has no Index
};
constexpr TRow_Input Rows[] = {
    {"GGA", "RS232", 0},
    {"DBT", "RS485 / RS422", 0},
    {"HDT", "RS232", 0},
    {"XDR", "RS232", 2},
};
constexpr const char* Channel_Names[] = {"RS232", "RS485 / RS422", "RS485 2"};  // by the image's channel code

// bank.bin as the device reads it: the record, then one 12-byte entry per stored sentence.
constexpr size_t Table_Offset = 2048, Entry_Size = 12, Count_Offset = 0x25C;
struct TBank_Row {
    int Sentence, Position, Channel, Index;
};

unsigned Little_Endian(const std::string& bytes, size_t at, size_t width)
{
    unsigned value = 0;
    for (size_t b = 0; b < width; ++b) value |= unsigned(static_cast<unsigned char>(bytes[at + b])) << (8 * b);
    return value;
}

std::optional<std::vector<TBank_Row>> Bank_Rows(const std::string& bytes)
{
    if (bytes.size() < Table_Offset) return std::nullopt;
    const size_t count = Little_Endian(bytes, Count_Offset, 4);
    if (bytes.size() < Table_Offset + count * Entry_Size) return std::nullopt;
    std::vector<TBank_Row> rows;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = Table_Offset + k * Entry_Size;
        rows.push_back({int(Little_Endian(bytes, at, 2)), int(Little_Endian(bytes, at + 2, 2)),
                        int(Little_Endian(bytes, at + 4, 1)), int(Little_Endian(bytes, at + 8, 1))});
    }
    return rows;
}

// One line of the objects map: its byte numbers and the columns that name the sentence.
struct TMap_Line {
    std::vector<int> Bytes;
    QString Sentence, Serial, Mnemonic;
};

std::optional<std::vector<TMap_Line>> Map_Lines(const std::string& text)
{
    QStringList lines = QString::fromLatin1(text).split("\r\n");
    if (lines.size() < 2 || lines.takeFirst() != "Byte; Sentence; Field; Serial; Mnemonic;" || lines.takeLast() != "")
        return std::nullopt;
    std::vector<TMap_Line> parsed;
    for (const QString& line : lines) {
        const QStringList cols = line.split(';');
        if (cols.size() != 6) return std::nullopt;
        TMap_Line l{{}, cols[1], cols[3], cols[4]};
        for (const QString& b : cols[0].split('-')) {
            bool ok = false;
            l.Bytes.push_back(b.toInt(&ok));
            if (!ok) return std::nullopt;
        }
        parsed.push_back(l);
    }
    return parsed;
}

// A block is a run of lines of one sentence on one port; the test's sentences all differ.
struct TMap_Block {
    int Start;
    QString Sentence, Serial;
};

bool Starts_Block(const std::vector<TMap_Line>& lines, size_t i)
{
    if (i == 0) return true;
    const TMap_Line &l = lines[i], &before = lines[i - 1];
    return l.Sentence != before.Sentence || l.Serial != before.Serial || l.Mnemonic != before.Mnemonic;
}

std::vector<TMap_Block> Map_Blocks(const std::vector<TMap_Line>& lines)
{
    std::vector<TMap_Block> blocks;
    for (size_t i = 0; i < lines.size(); ++i)
        if (Starts_Block(lines, i)) blocks.push_back({lines[i].Bytes.front(), lines[i].Sentence, lines[i].Serial});
    return blocks;
}

// Picks item from a list that is open or opening, with the mouse, scrolled into view first.
void Click_Item(QComboBox* list, const char* item)
{
    QVERIFY(list);
    QPointer<QAbstractItemView> view = list->view();
    QTRY_VERIFY(view->isVisible());
    const int row = list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, item);
    const QModelIndex index = view->model()->index(row, list->modelColumn());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view || !view->isVisible());
}

// Double-clicks the table's cell, as the user opens its editor.
QWidget* Open_Cell(TQt_Grid_View* grid, int col, int row)
{
    const QModelIndex index = grid->Cell_Index(col, row);
    grid->scrollTo(index);
    // The events of a real double click; QTest's own sends the second press alone.
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    return grid->indexWidget(index);
}

void Pick_Cell(TQt_Grid_View* grid, int col, int row, const char* item)
{
    Click_Item(qobject_cast<QComboBox*>(Open_Cell(grid, col, row)), item);
    QTRY_VERIFY(!grid->indexWidget(grid->Cell_Index(col, row)));
}

void Type_Cell(TQt_Grid_View* grid, int col, int row, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(Open_Cell(grid, col, row));
    QVERIFY(edit);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void Type_Over(QLineEdit* edit, const char* text)
{
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

}  // namespace

class Tst_End_To_End : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(exe_dir_.emplace().isValid());
        Reset_Hooks(true);
        // Never the maker's host: a loopback port that answers nothing.
        program_ = std::make_unique<TQt_Program>(Exe_Dir(), "127.0.0.1:9");
        program_->Main_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->Main_Window.get()));
    }
    void cleanup()
    {
        program_.reset();
        exe_dir_.reset();
    }

    void first_configuration_checks_and_its_map_matches_bank_bin()
    {
        TFTesseleFirmWare& m = program_->Main;
        Through<TQt_New_Project>(m.Btn_New, [](TQt_New_Project& w) {
            QTest::keyClicks(w.E_New_Proj, "Plant A");
            QTest::keyClick(w.E_New_Proj, Qt::Key_Enter);
        });
        QCOMPARE(program_->Workspace.Project_Name, std::string("Plant A"));

        Through<TQt_ParGen>(m.Btn_Prm_Gen, [](TQt_ParGen& w) {
            Type_Over(qobject_cast<QLineEdit*>(w.Field("E_PROFINET_Num_Byte")), "128");
            QWidget* rs485_2 = w.Field("CB_RS485_2_Enable");
            w.Panel_Group->ensureWidgetVisible(rs485_2);
            QTest::mouseClick(rs485_2, Qt::LeftButton, {}, QPoint(8, rs485_2->height() / 2));  // on the box
            auto* baud = qobject_cast<QComboBox*>(w.Field("CB_RS232_Baud"));
            QVERIFY(baud);
            w.Panel_Group->ensureWidgetVisible(baud);
            QTest::keyClick(baud, Qt::Key_F4);
            Click_Item(baud, "9600");
            QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
        });
        TComm_Settings saved;
        QCOMPARE(Load_ParGen(program_->Workspace.File_ParGen, saved).status, TXml_Load::Ok);
        QCOMPARE(saved.PROFINET_NUM_BYTES, std::string("128"));
        QVERIFY(!saved.RS485_2_ENABLE);
        QCOMPARE(saved.RS232_BAUDRATE, Baud_to_Index("9600"));

        Through<TQt_Set_Access>(m.Btn_NMEA0183_Access, [](TQt_Set_Access& w) {
            for (int r = 0; r < int(std::size(Rows)); ++r) {
                Pick_Cell(w.sga, Col_Sentence, r + 1, Rows[r].Sentence);
                auto* channels = qobject_cast<QComboBox*>(Open_Cell(w.sga, Col_Serial_Channel, r + 1));
                QVERIFY(channels);
                QCOMPARE(channels->count(), 2);  // the disabled port is no longer offered
                Click_Item(channels, Rows[r].Channel);
                if (Rows[r].Index) Type_Cell(w.sga, Col_Index, r + 1, std::to_string(Rows[r].Index).c_str());
            }
            QCOMPARE(w.L_Usage->text(), QString("PROFINET data used: 91 of 128 bytes"));
            QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
        });

        const std::string map = Join_Path(Exe_Dir(), "plant_a_map.csv");
        TQt_Save_Dialog::Script().Choices = {map};
        Click(m.Btn_PROFINET_Map);
        QCOMPARE(TQt_Save_Dialog::Script().Requests.size(), size_t(1));
        QVERIFY(File_Exists(map));

        // The save dialog gives the folder; the file keeps its composed name.
        const std::string gsdml_dir = Join_Path(Exe_Dir(), "window_gsdml");
        QVERIFY(QDir().mkpath(Q(gsdml_dir)));
        TQt_Save_Dialog::Script().Choices = {Join_Path(gsdml_dir, "chosen.xml")};
        Through<TQt_Profinet_File_Name>(m.Btn_PROFINET_XML,
                                        [](TQt_Profinet_File_Name& w) { QTest::mouseClick(w.Btn_OK, Qt::LeftButton); });
        const std::optional<std::string> gsdml = Only_Gsdml_In(gsdml_dir);
        QVERIFY(gsdml);

        const std::string bank = Bank_File_Path(program_->Workspace);
        bool written_before_the_window = false;
        Through<TQt_Boot>(m.Btn_CreateBin, [&](TQt_Boot& w) {
            written_before_the_window = File_Exists(bank);
            QTest::mouseClick(w.Btn_Cancel, Qt::LeftButton);
        });
        QVERIFY(written_before_the_window);
        QCOMPARE(Shown_Texts(), std::vector<std::string>{});

        program_->Main_Window->close();  // keeps "Plant A" as the active configuration for the command line
        Expect_Cli_Check_Passes();
        Expect_Map_Matches_Bank(Read_File(map), Read_File(bank));
        Expect_Cli_Writes_The_Same_Gsdml(Read_File(*gsdml));
    }

private:
    std::optional<QTemporaryDir> exe_dir_;
    std::unique_ptr<TQt_Program> program_;

    std::string Exe_Dir() const { return S(exe_dir_->path()); }

    void Click(const TControl& button) const
    {
        auto* b = qobject_cast<QAbstractButton*>(program_->Main_Window->Widget_Of(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks the main window's step and acts on the window it opens, which act must close; a window left
    // open is closed here, so a failed step shows instead of hanging.
    template <class TWindow>
    void Through(const TControl& step, std::function<void(TWindow&)> act)
    {
        bool opened = false, left_open = false;
        On_Next_Modal([&](QWidget* w) {
            if (auto* window = dynamic_cast<TWindow*>(w)) {
                opened = true;
                act(*window);
            }
            left_open = w->isVisible();
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && left_open) dialog->done(QDialog::Rejected);
        });
        Click(step);
        QVERIFY(opened);
        QVERIFY(!left_open);
        QCOMPARE(Shown_Texts(), std::vector<std::string>{});
    }

    void Expect_Cli_Check_Passes() const
    {
        QProcess cli;
        cli.start(RO40210_CLI_PATH, {"--workspace", Q(Exe_Dir()), "check"});
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    }

    // The command line writes of the same configuration the GSDML file that the windows wrote.
    void Expect_Cli_Writes_The_Same_Gsdml(const std::optional<std::string>& from_window) const
    {
        QVERIFY(from_window);
        const std::string out = Join_Path(Exe_Dir(), "cli_gsdml");
        QVERIFY(QDir().mkpath(Q(out)));
        QProcess cli;
        cli.start(RO40210_CLI_PATH, {"--workspace", Q(Exe_Dir()), "gsdml", "-o", Q(out)});
        QVERIFY(cli.waitForFinished(120000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        const std::optional<std::string> written = Only_Gsdml_In(out);
        QVERIFY(written);
        QVERIFY(Read_File(*written) == from_window);
    }

    // The path of the one GSDML file in dir.
    static std::optional<std::string> Only_Gsdml_In(const std::string& dir)
    {
        const QStringList found = QDir(Q(dir)).entryList({"GSDML-*.xml"}, QDir::Files);
        if (found.size() != 1) return std::nullopt;
        return Join_Path(dir, S(found.front()));
    }

    static void Expect_Map_Matches_Bank(const std::optional<std::string>& map, const std::optional<std::string>& bank)
    {
        QVERIFY(map && bank);
        const auto entries = Bank_Rows(*bank);
        QVERIFY(entries);
        QCOMPARE(entries->size(), std::size(Rows));
        const auto lines = Map_Lines(*map);
        QVERIFY2(lines, map->c_str());
        // Within a block each field directly follows the one before; a block never reaches into the next
        // (it may end short of it: some sentences store more bytes than their fields name).
        int next = 0;
        for (size_t i = 0; i < lines->size(); ++i) {
            const std::vector<int>& bytes = (*lines)[i].Bytes;
            if (Starts_Block(*lines, i)) QVERIFY(bytes.front() >= next);
            else QCOMPARE(bytes.front(), next);
            for (size_t b = 1; b < bytes.size(); ++b) QCOMPARE(bytes[b], bytes[b - 1] + 1);
            next = bytes.back() + 1;
        }
        const std::vector<TMap_Block> blocks = Map_Blocks(*lines);
        QCOMPARE(blocks.size(), entries->size());
        for (size_t k = 0; k < blocks.size(); ++k) {
            const TBank_Row& e = (*entries)[k];
            QCOMPARE(e.Sentence, Find_Sentence(Rows[k].Sentence));
            QCOMPARE(e.Index, Rows[k].Index);
            QVERIFY(e.Channel >= 0 && e.Channel < int(std::size(Channel_Names)));
            QCOMPARE(blocks[k].Start, e.Position);
            QCOMPARE(blocks[k].Sentence, QString(Rows[k].Sentence));
            QCOMPARE(blocks[k].Serial, QString(Channel_Names[e.Channel]));
            QCOMPARE(blocks[k].Serial, QString(Rows[k].Channel));
        }
    }
};

QTEST_MAIN(Tst_End_To_End)
#include "tst_end_to_end.moc"

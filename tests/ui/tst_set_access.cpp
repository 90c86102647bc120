// The sentence access table window driven through its widgets, offscreen, in a configuration of the test's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "comm/UParGen.h"
#include "common/UComon_Files.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"
#include "ui/widgets/Qt_Grid_View.h"
#include "ui/services/Qt_Message_Box.h"
#include "ui/windows/Qt_Set_Access.h"
#include "Ui_Test_Support.h"

Q_DECLARE_METATYPE(TAnswer)

namespace {

TAccess_Row Row(const char* sentence, const char* serial, const char* mnemonic = "", const char* enable = "Y")
{
    TAccess_Row r;
    r.Has_Enable = true;
    r.Enable = enable;
    r.Sentence = sentence;
    r.Serial_Channel = serial;
    r.Mnemonic = mnemonic;
    return r;
}

// A configuration folder with its ParGen.xml and, when rows are given, its access file; the window over them.
struct TSetup : TConf_Folder {
    TRow_Clipboard Clipboard;
    std::unique_ptr<TFNMEA_0183_Set_Access> Logic;
    std::unique_ptr<TQt_Set_Access> Window;

    explicit TSetup(const std::vector<TAccess_Row>& rows = {}, const TComm_Settings& pargen = TComm_Settings{})
        : TConf_Folder(pargen)
    {
        Workspace.File_NMEA_Access = In_Folder("NMEA_0183_Set_Access.xml");
        if (!rows.empty()) QVERIFY(Save_Access_File(rows, Workspace.File_NMEA_Access));
        Logic = std::make_unique<TFNMEA_0183_Set_Access>(Workspace, Lang, Clipboard, Box);
        Logic->FormCreate();  // at start-up, before any window is made
        Window = std::make_unique<TQt_Set_Access>(*Logic);
    }
    TQt_Grid_View* Grid() const { return Window->sga; }
    const std::string& Cell(int col, int row) const { return Logic->sga.Cell(col, row); }
    std::vector<std::string> Column(int col, int rows) const
    {
        std::vector<std::string> texts;
        for (int r = 1; r <= rows; ++r) texts.push_back(Cell(col, r));
        return texts;
    }
    std::string File() const { return Read_File(Workspace.File_NMEA_Access).value_or("(none)"); }
    QString Usage_Text() const { return Window->L_Usage->text(); }

    void Select(int col, int row) const { Grid()->setCurrentIndex(Grid()->Cell_Index(col, row)); }
    // Opens the cell's editor as a double click or F2 does.
    QWidget* Open(int col, int row) const
    {
        Select(col, row);
        Grid()->edit(Grid()->Cell_Index(col, row));
        return Grid()->indexWidget(Grid()->Cell_Index(col, row));
    }
    QComboBox* Open_List(int col, int row) const { return qobject_cast<QComboBox*>(Open(col, row)); }
    void Pick(int col, int row, const char* item) const { Choose(Open_List(col, row), item); }
    static void Choose(QComboBox* list, const char* item)
    {
        QVERIFY(list);
        const int i = list->findText(item);
        QVERIFY2(i >= 0, item);
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
    }
    void Type(int col, int row, const char* text) const
    {
        auto* edit = qobject_cast<QLineEdit*>(Open(col, row));
        QVERIFY(edit);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
};

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// A click on the check box drawn in the cell.
void Click_Check(TQt_Grid_View* grid, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.rect = grid->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}

bool Same_Row(const TAccess_Row& a, const TAccess_Row& b)
{
    return a.Enable == b.Enable && a.Sentence == b.Sentence && a.Index == b.Index &&
           a.Serial_Channel == b.Serial_Channel && a.Mnemonic == b.Mnemonic;
}

}  // namespace

class Tst_Set_Access : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TQt_Message_Box::Script() = {};
        TQt_Message_Box::Script().On = true;
    }

    // The Monitor button stands in the strip after the row buttons, clear of OK and Cancel, and opens the
    // monitor while the table stays open.
    void the_monitor_button_opens_the_monitor()
    {
        TSetup s;
        int opened = 0;
        s.Logic->Open_Monitor = [&] { ++opened; };
        Run_Modal(*s.Window, [&] {
            QAbstractButton* monitor = s.Window->Btn_Monitor;
            QCOMPARE(monitor->text(), Q(s.Lang[881]));
            QVERIFY(monitor->isVisible());
            QVERIFY(monitor->geometry().left() > s.Window->Btn_PasteRow->geometry().right());
            QVERIFY(monitor->geometry().right() < s.Window->Btn_OK->geometry().left());
            QVERIFY(monitor->geometry().right() < s.Window->Btn_Cancel->geometry().left());
            QTest::mouseClick(monitor, Qt::LeftButton);
            QCOMPARE(opened, 1);
            QVERIFY(s.Window->isVisible());
        });
    }

    void drop_downs_and_enable_fill_rows_that_ok_saves()
    {
        TSetup s;
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            QComboBox* sentences = s.Open_List(Col_Sentence, 1);
            QVERIFY(sentences);
            QCOMPARE(sentences->count(), 59);
            QVERIFY(!sentences->isEditable());
            TSetup::Choose(sentences, "GGA");
            QComboBox* channels = s.Open_List(Col_Serial_Channel, 1);
            QVERIFY(channels);
            QCOMPARE(Items(channels), (QStringList{"RS232", "RS485 / RS422", "RS485 2"}));
            TSetup::Choose(channels, "RS485 2");
            s.Type(Col_Mnemonic, 1, "Bridge GPS");
            s.Pick(Col_Sentence, 2, "RMC");
            s.Pick(Col_Serial_Channel, 2, "RS232");
            Click_Check(s.Grid(), s.Grid()->Cell_Index(Col_Enable, 2));
            QCOMPARE(s.Cell(Col_Enable, 2), std::string("N"));
            s.Click(s.Window->Btn_OK);
        });
        QCOMPARE(result, TModal_Result::OK);
        QVERIFY(Shown_Texts().empty());
        const TAccess_File saved = Read_Access_File(s.Workspace.File_NMEA_Access);
        QCOMPARE(saved.Rows.size(), size_t(2));
        QVERIFY(Same_Row(saved.Rows[0], Row("GGA", "RS485 2", "Bridge GPS")));
        QVERIFY(Same_Row(saved.Rows[1], Row("RMC", "RS232", "", "N")));
    }

    void serial_channels_offered_are_the_enabled_ports()
    {
        TComm_Settings pargen;
        pargen.RS485_1_ENABLE = false;
        TSetup s({Row("GGA", "RS485 / RS422")}, pargen);
        Run_Modal(*s.Window, [&] {
            QComboBox* channels = s.Open_List(Col_Serial_Channel, 1);
            QVERIFY(channels);
            QCOMPARE(Items(channels), (QStringList{"RS232", "RS485 2"}));
            // Leaving the list without a pick keeps the loaded channel, though it is no longer offered.
            s.Select(Col_Mnemonic, 1);
            QVERIFY(!s.Grid()->indexWidget(s.Grid()->Cell_Index(Col_Serial_Channel, 1)));
            QCOMPARE(s.Cell(Col_Serial_Channel, 1), std::string("RS485 / RS422"));
        });
    }

    void index_cell_follows_the_sentence_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<bool>("editable");
        QTest::newRow("XDR") << QStringList{"XDR"} << true;
        QTest::newRow("$PJELA") << QStringList{"$PJELA"} << true;
        QTest::newRow("GGA") << QStringList{"GGA"} << false;
        QTest::newRow("XDR, then GGA") << QStringList{"XDR", "GGA"} << false;
    }
    void index_cell_follows_the_sentence()
    {
        QFETCH(QStringList, picks);
        QFETCH(bool, editable);
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
            QVERIFY(!s.Open(Col_Index, 1));
            for (const QString& pick : picks) s.Pick(Col_Sentence, 1, pick.toUtf8().constData());
            if (!editable) QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
            QCOMPARE(s.Open(Col_Index, 1) != nullptr, editable);
        });
    }

    void row_buttons_ask_and_move_rows()
    {
        TSetup s({Row("GGA", "RS232", "a"), Row("RMC", "RS232", "b"), Row("VTG", "RS232", "c")});
        const TLang_Strings& t = s.Lang;
        auto& answers = TQt_Message_Box::Script().Answers;
        using V = std::vector<std::string>;
        Run_Modal(*s.Window, [&] {
            s.Select(Col_Sentence, 1);
            s.Click(s.Window->Btn_PasteRow);  // nothing copied yet
            s.Select(Col_Sentence, 2);
            answers = {TAnswer::No};
            s.Click(s.Window->Btn_DelRow);
            QCOMPARE(s.Column(Col_Sentence, 4), (V{"GGA", "RMC", "VTG", ""}));
            answers = {TAnswer::Yes};
            s.Click(s.Window->Btn_DelRow);
            QCOMPARE(s.Column(Col_Sentence, 4), (V{"GGA", "VTG", "", ""}));
            s.Select(Col_Mnemonic, 1);
            s.Click(s.Window->Btn_InsRow);
            QCOMPARE(s.Column(Col_Sentence, 4), (V{"", "GGA", "VTG", ""}));
            QCOMPARE(s.Column(Col_Enable, 1), V{"Y"});
            s.Select(Col_Sentence, 2);
            s.Click(s.Window->Btn_CopyRow);
            s.Select(Col_Sentence, 1);
            s.Click(s.Window->Btn_PasteRow);  // an empty row asks nothing
            QCOMPARE(s.Column(Col_Mnemonic, 3), (V{"a", "a", "c"}));
            s.Select(Col_Sentence, 3);
            answers = {TAnswer::No};
            s.Click(s.Window->Btn_PasteRow);
            QCOMPARE(s.Column(Col_Sentence, 3), (V{"GGA", "GGA", "VTG"}));
            answers = {TAnswer::Yes};
            s.Click(s.Window->Btn_PasteRow);
            QCOMPARE(s.Column(Col_Sentence, 3), (V{"GGA", "GGA", "GGA"}));
        });
        QCOMPARE(Shown_Texts(), (V{t[902], t[627] + "2", t[627] + "2", t[900], t[900]}));
    }

    void enter_walks_cells_only_with_the_preference_data()
    {
        QTest::addColumn<bool>("jump");
        QTest::addColumn<bool>("in_editor");  // Enter pressed in the cell's open editor after typing "x"
        QTest::addColumn<int>("from_col");
        QTest::addColumn<int>("from_row");
        QTest::addColumn<int>("to_col");
        QTest::addColumn<int>("to_row");
        QTest::newRow("on: next column") << true << false << int(Col_Sentence) << 1 << int(Col_Index) << 1;
        QTest::newRow("on: last column") << true << false << int(Col_Mnemonic) << 1 << int(Col_Enable) << 2;
        QTest::newRow("on: last cell") << true << false << int(Col_Mnemonic) << 100 << int(Col_Enable) << 1;
        QTest::newRow("off") << false << false << int(Col_Sentence) << 1 << int(Col_Sentence) << 1;
        QTest::newRow("on: in an editor") << true << true << int(Col_Mnemonic) << 1 << int(Col_Enable) << 2;
        QTest::newRow("off: in an editor") << false << true << int(Col_Mnemonic) << 1 << int(Col_Mnemonic) << 1;
    }
    void enter_walks_cells_only_with_the_preference()
    {
        QFETCH(bool, jump);
        QFETCH(bool, in_editor);
        QFETCH(int, from_col);
        QFETCH(int, from_row);
        QFETCH(int, to_col);
        QFETCH(int, to_row);
        TSetup s;
        Run_Modal(*s.Window, [&] {
            s.Workspace.Enable_Jump_Field_Tables = jump;  // read when the key comes
            if (in_editor) {
                s.Type(from_col, from_row, "x");
                QCOMPARE(s.Cell(from_col, from_row), std::string("x"));
            } else {
                s.Select(from_col, from_row);
                QTest::keyClick(s.Grid(), Qt::Key_Return);
            }
            QCOMPARE(s.Grid()->currentIndex(), s.Grid()->Cell_Index(to_col, to_row));
            QCOMPARE(std::pair(s.Logic->sga.Col(), s.Logic->sga.Row()), std::pair(to_col, to_row));
            QVERIFY(s.Window->isVisible());
        });
    }

    void usage_bar_follows_every_change()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QCOMPARE(s.Usage_Text(), QString("PROFINET data used: 0 of 1439 bytes"));
            s.Pick(Col_Sentence, 1, "GGA");
            s.Pick(Col_Serial_Channel, 1, "RS232");
            QCOMPARE(s.Usage_Text(), QString("PROFINET data used: 39 of 1439 bytes"));
            Click_Check(s.Grid(), s.Grid()->Cell_Index(Col_Enable, 1));
            QCOMPARE(s.Usage_Text(), QString("PROFINET data used: 0 of 1439 bytes"));
            Click_Check(s.Grid(), s.Grid()->Cell_Index(Col_Enable, 1));
            s.Select(Col_Sentence, 1);
            TQt_Message_Box::Script().Answers = {TAnswer::Yes};
            s.Click(s.Window->Btn_DelRow);
            QCOMPARE(s.Usage_Text(), QString("PROFINET data used: 0 of 1439 bytes"));
        });
    }

    void usage_bar_fill_and_text_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("over");
        QTest::newRow("exactly full") << "39" << false;
        QTest::newRow("overfull") << "10" << true;
    }
    void usage_bar_fill_and_text()
    {
        QFETCH(QString, size);
        QFETCH(bool, over);
        TComm_Settings pargen;
        pargen.PROFINET_NUM_BYTES = S(size);
        TSetup s({Row("GGA", "RS232")}, pargen);
        // A translation may hold "%": the bar shows the text as it stands.
        s.Lang.Set(631, "Uso %p% PROFINET: ");
        Run_Modal(*s.Window, [&] {
            TUsage_Bar* bar = s.Window->L_Usage;
            QCOMPARE(bar->text(), "Uso %p% PROFINET: 39" + Q(s.Lang[632]) + size + Q(s.Lang[633]));
            // The whole bar is filled; near its left end the fill's own colour shows.
            const QColor fill = bar->grab().toImage().pixelColor(6, bar->height() / 2);
            QCOMPARE(fill, over ? TUsage_Bar::Warning : bar->palette().color(QPalette::Highlight));
        });
    }

    void ok_beyond_the_data_size_asks_first_data()
    {
        QTest::addColumn<TAnswer>("answer");
        QTest::newRow("no") << TAnswer::No;
        QTest::newRow("yes") << TAnswer::Yes;
    }
    void ok_beyond_the_data_size_asks_first()
    {
        QFETCH(TAnswer, answer);
        TComm_Settings pargen;
        pargen.PROFINET_NUM_BYTES = "10";
        TSetup s({Row("GGA", "RS232")}, pargen);
        const std::string before = s.File();
        bool stayed_open = false;
        const TModal_Result result = Run_Modal(*s.Window, [&] {
            QCOMPARE(s.Usage_Text(), QString("PROFINET data used: 39 of 10 bytes"));
            s.Type(Col_Mnemonic, 1, "mast");
            TQt_Message_Box::Script().Answers = {answer};
            s.Click(s.Window->Btn_OK);
            stayed_open = s.Window->isVisible();
        });
        QCOMPARE(Shown_Texts(), std::vector<std::string>{s.Lang[634]});
        QCOMPARE(stayed_open, answer == TAnswer::No);
        QCOMPARE(result, answer == TAnswer::Yes ? TModal_Result::OK : TModal_Result::Cancel);
        if (answer == TAnswer::No) {
            QCOMPARE(s.File(), before);
        } else {
            const TAccess_File saved = Read_Access_File(s.Workspace.File_NMEA_Access);
            QCOMPARE(saved.Rows.size(), size_t(1));
            QVERIFY(Same_Row(saved.Rows[0], Row("GGA", "RS232", "mast")));
        }
    }

    void unreadable_project_file_closes_the_window_at_once_data()
    {
        QTest::addColumn<bool>("broken_pargen");
        QTest::newRow("ParGen.xml") << true;
        QTest::newRow("NMEA_0183_Set_Access.xml") << false;
    }
    void unreadable_project_file_closes_the_window_at_once()
    {
        QFETCH(bool, broken_pargen);
        TSetup s({Row("GGA", "RS232")});
        const std::string broken = "<NMEA_0183><NMEA_Listener>";
        const std::string& path = broken_pargen ? s.Workspace.File_ParGen : s.Workspace.File_NMEA_Access;
        Write(path, broken);
        const std::string access_before = s.File();
        // Should the window stay open, this closes it so the failure shows instead of a hang.
        bool left_open = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            left_open = s.Window->isVisible();
            s.Window->done(QDialog::Accepted);
        });
        guard.start(5000);
        const TModal_Result result = s.Window->Show_Modal();
        QVERIFY(!left_open);
        QCOMPARE(result, TModal_Result::Cancel);
        QCOMPARE(TQt_Message_Box::Script().Shown.size(), size_t(1));
        QCOMPARE(TQt_Message_Box::Script().Shown[0].Kind, TQt_Message_Box::TKind::Error);
        QCOMPARE(s.File(), access_before);
    }

    void escape_on_an_open_list_closes_its_editor_and_keeps_the_cell()
    {
        TSetup s({Row("XDR", "RS232")});
        Run_Modal(*s.Window, [&] {
            const QModelIndex cell = s.Grid()->Cell_Index(Col_Sentence, 1);
            QComboBox* list = s.Open_List(Col_Sentence, 1);
            QVERIFY(list);
            QTRY_VERIFY(list->view()->isVisible());
            QTest::keyClick(list->view(), Qt::Key_Escape);
            QTRY_VERIFY(!s.Grid()->indexWidget(cell));
            QVERIFY(s.Window->isVisible());
            // The next arrow key walks the table; it does not pick the next sentence.
            QTest::keyClick(s.Grid(), Qt::Key_Down);
            QCOMPARE(s.Cell(Col_Sentence, 1), std::string("XDR"));
            QCOMPARE(s.Grid()->currentIndex(), s.Grid()->Cell_Index(Col_Sentence, 2));
        });
    }

    void ctrl_tab_leaves_the_table_and_tab_walks_its_cells_data()
    {
        QTest::addColumn<bool>("in_editor");
        QTest::newRow("on a cell") << false;
        QTest::newRow("in a cell's editor") << true;
    }
    void ctrl_tab_leaves_the_table_and_tab_walks_its_cells()
    {
        QFETCH(bool, in_editor);
        TSetup s({Row("GGA", "RS232", "a"), Row("RMC", "RS232", "b")});
        Run_Modal(*s.Window, [&] {
            QVERIFY(QTest::qWaitForWindowActive(s.Window.get()));
            TQt_Grid_View* grid = s.Grid();
            s.Select(Col_Serial_Channel, 2);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Tab);
            QCOMPARE(grid->currentIndex(), grid->Cell_Index(Col_Mnemonic, 2));
            QVERIFY(grid->hasFocus());
            QWidget* at = in_editor ? s.Open(Col_Mnemonic, 2) : grid;
            QVERIFY(at);
            QTest::keyClick(at, Qt::Key_Tab, Qt::ControlModifier);
            QWidget* after = QApplication::focusWidget();
            QVERIFY(after && after != grid && !grid->isAncestorOf(after));
            QCOMPARE(grid->currentIndex(), grid->Cell_Index(Col_Mnemonic, 2));
            // The row buttons act on the row the table left.
            TQt_Message_Box::Script().Answers = {TAnswer::Yes};
            s.Click(s.Window->Btn_DelRow);
            QCOMPARE(s.Column(Col_Sentence, 2), (std::vector<std::string>{"GGA", ""}));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QWidget* before = QApplication::focusWidget();
            QVERIFY(before && before != grid && before != after && !grid->isAncestorOf(before));
        });
    }

    void the_table_opens_at_row_one_and_a_refusal_shows_its_row()
    {
        std::vector<TAccess_Row> rows(98, Row("GGA", "RS232", "", "N"));
        rows.push_back(Row("GGA", "RS999"));
        TSetup s(rows);
        auto in_view = [&](int row) {
            return s.Grid()->viewport()->rect().contains(s.Grid()->visualRect(s.Grid()->Cell_Index(Col_Enable, row)));
        };
        Run_Modal(*s.Window, [&] {
            QVERIFY(in_view(1));
            s.Select(Col_Mnemonic, 100);
            QTRY_VERIFY(!in_view(1));
        });
        Run_Modal(*s.Window, [&] {
            QCOMPARE(s.Grid()->currentIndex(), s.Grid()->Cell_Index(Col_Enable, 1));
            QTRY_VERIFY(in_view(1));
            s.Click(s.Window->Btn_OK);
            QVERIFY(s.Window->isVisible());
            QCOMPARE(s.Grid()->currentIndex(), s.Grid()->Cell_Index(Col_Serial_Channel, 99));
            QTRY_VERIFY(in_view(99));
        });
        QCOMPARE(Shown_Texts(), std::vector<std::string>{s.Lang[623] + "99" + s.Lang[625]});
    }

    void row_numbers_stay_while_the_cells_scroll_sideways()
    {
        TSetup s;
        Run_Modal(*s.Window, [&] {
            TQt_Grid_View* grid = s.Grid();
            QScrollBar* across = grid->horizontalScrollBar();
            grid->setColumnWidth(Col_Sentence, 400);  // wider than the design: now the cells scroll sideways
            QTRY_VERIFY(across->maximum() > 0);
            across->setValue(across->maximum());
            // At the left edge of the first row: the row numbers, as wide as designed.
            const int edge = grid->frameWidth() + 5;
            QHeaderView* numbers = grid->verticalHeader();
            QCOMPARE(grid->childAt(edge, grid->horizontalHeader()->height() + edge), numbers->viewport());
            QCOMPARE(numbers->width(), 40);
            QCOMPARE(numbers->model()->headerData(numbers->logicalIndexAt(5), Qt::Vertical).toString(), QString("1"));
        });
    }

    void header_hints_and_double_click_fit_data()
    {
        QTest::addColumn<bool>("auto_size");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void header_hints_and_double_click_fit()
    {
        QFETCH(bool, auto_size);
        TSetup s;
        Run_Modal(*s.Window, [&] {
            QAbstractItemModel* model = s.Grid()->model();
            QCOMPARE(model->headerData(Col_Sentence, Qt::Horizontal, Qt::ToolTipRole).toString(), Q(s.Lang[620]));
            QCOMPARE(model->headerData(Col_N, Qt::Horizontal, Qt::ToolTipRole).toString(), QString());
            QCOMPARE(model->data(s.Grid()->Cell_Index(Col_Sentence, 1), Qt::ToolTipRole).toString(), QString());
            s.Workspace.Double_Click_Auto_Size = auto_size;  // read when the click comes
            QHeaderView* header = s.Grid()->horizontalHeader();
            QCOMPARE(header->sectionSize(Col_Serial_Channel), 120);
            const QPoint inside(header->sectionViewportPosition(Col_Serial_Channel) + 30, header->height() / 2);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, inside);
            QCOMPARE(header->sectionSize(Col_Serial_Channel) < 120, auto_size);
            // The header cell of the row numbers is the corner above them.
            QHeaderView* numbers = s.Grid()->verticalHeader();
            auto* corner = s.Grid()->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(corner);
            QTest::mouseDClick(corner, Qt::LeftButton);
            QCOMPARE(numbers->width() == numbers->sizeHint().width(), auto_size);
        });
    }
};

QTEST_MAIN(Tst_Set_Access)
#include "tst_set_access.moc"

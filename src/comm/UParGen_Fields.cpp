// The controls of the communication settings window, built panel by panel and row by row.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "comm/UParGen_Fields.h"

namespace {

using Kind = TParGen_Control_Kind;

// Describes the controls of the settings window as one flat table, built on first use and constant
// afterwards. Build_Controls starts each panel and adds its rows; the builder turns a row into one
// or more controls, placed by the row counter and tied to their ParGen.xml elements. The order of
// the table matters: a control's index is its identity in the window, and the dot key walks the
// byte fields in this order.
constexpr int Label_Left = 14, Label_Width = 170;
constexpr int Field_Left = 191, Field_Width = 238;
// The step leaves a gap of 61 - 55 = 6 between byte fields, just the width of the dot. The fourth
// field ends at 191 + 3 * 61 + 55 = 429, level with the wide fields, 191 + 238.
constexpr int Byte_Width = 55, Byte_Step = 61;
constexpr int Dot_Width = 6;
constexpr int Check_Width = Field_Left + Field_Width - Label_Left;
constexpr int First_Row_Top = 9, Row_Step = 28;
// Centres a label of height 13 on an edit of height 21: (21 - 13) / 2 = 4.
constexpr int Label_Drop = 4;
constexpr int Edit_Height = 21, Check_Height = 17, Pick_Height = 22, Label_Height = 13;

const char* const Byte_Suffix[4] = {"1", "2", "3", "4"};

// Appends the controls of one panel row by row.
class TControl_Builder {
public:
    // Keeps a reference, so the vector must outlive the builder.
    explicit TControl_Builder(std::vector<TParGen_Control_Def>& defs) : defs_(defs) {}

    // Has to come before the rows of a panel, since the row counter starts again at the top with
    // it.
    void Start_Panel(int panel) { panel_ = panel; row_ = 0; }

    void Text_Row(const std::string& label, int label_text, const std::string& edit, int hint, const std::string& element,
                  int max_length = 0, bool lower_case = false)
    {
        Add_Label(label, label_text);
        // The reference from Add holds only until the next Add, because the vector may move its
        // contents as it grows. That is why the label is added first.
        TParGen_Control_Def& d = Add(edit, Kind::Text_Edit, Field_Left, Field_Width, Edit_Height);
        d.Hint_Index = hint;
        d.Element = Find_ParGen_Element(element);
        d.Max_Length = max_length;
        d.Lower_Case = lower_case;
        ++row_;
    }

    void Check_Row(const std::string& name, int text, int hint, const std::string& element)
    {
        Add_Check(name, text, hint, element, Check_Width);
        ++row_;
    }

    void Pick_Row(const std::string& label, int label_text, const std::string& pick, int hint, const std::string& element)
    {
        Add_Label(label, label_text);
        TParGen_Control_Def& d = Add(pick, Kind::Pick_List, Field_Left, Field_Width, Pick_Height);
        d.Hint_Index = hint;
        d.Element = Find_ParGen_Element(element);
        ++row_;
    }

    // Left column: a label, or a check box when check_element is given.
    struct TAddress {
        std::string Left_Name;
        int Left_Text;
        const char* Check_Element;  // nullptr: the left control is a label
        int Check_Hint;
        std::string Byte_Prefix;    // the byte fields are this followed by 1..4
        // Hint of byte 1; bytes 2 to 4 use the three indexes after it.
        int First_Hint;
        std::string First_Element;  // byte 1; bytes 2-4 follow it in the element table
        // Rows with the same number let the dot key run on from one row into the next.
        int Chain;
        bool Off_With_DHCP;
    };
    void Address_Row(const TAddress& a)
    {
        // The narrower Label_Width ends the check box at 14 + 170 = 184, before the first byte
        // field at 191.
        if (a.Check_Element)
            Add_Check(a.Left_Name, a.Left_Text, a.Check_Hint, a.Check_Element, Label_Width).Off_With_DHCP = a.Off_With_DHCP;
        else
            Add_Label(a.Left_Name, a.Left_Text);
        const TParGen_Element* first = Find_ParGen_Element(a.First_Element);
        for (int b = 0; b < 4; ++b) {
            if (b > 0) {
                // The prefix loses its first letter, so "E_PROFINET_IP" gives "L_PROFINET_IP_Dot1"
                // to "L_PROFINET_IP_Dot3". The first dot sits at 191 + 61 - 6 = 246, right where
                // byte field 1 ends.
                TParGen_Control_Def& dot = Add("L" + a.Byte_Prefix.substr(1) + "_Dot" + Byte_Suffix[b - 1], Kind::Label,
                                               Field_Left + b * Byte_Step - Dot_Width, Dot_Width, Label_Height, Label_Drop);
                dot.Fixed_Caption = ".";
            }
            TParGen_Control_Def& d = Add(a.Byte_Prefix + Byte_Suffix[b], Kind::Byte_Edit, Field_Left + b * Byte_Step,
                                         Byte_Width, Edit_Height);
            d.Hint_Index = a.First_Hint + b;
            // Steps through the element table, so it depends on the four bytes being adjacent
            // there.
            d.Element = first + b;
            d.Chain = a.Chain;
            d.Off_With_DHCP = a.Off_With_DHCP;
        }
        ++row_;
    }

private:
    TParGen_Control_Def& Add(const std::string& name, Kind kind, int left, int width, int height, int drop = 0)
    {
        TParGen_Control_Def d;
        d.Name = name;
        d.Kind = kind;
        d.Panel = panel_;
        d.Left = left;
        // Relative to the panel body: in row 1 an edit starts at 9 + 28 = 37 and its label, with
        // the drop, at 41.
        d.Top = First_Row_Top + row_ * Row_Step + drop;
        d.Width = width;
        d.Height = height;
        defs_.push_back(std::move(d));
        return defs_.back();
    }
    void Add_Label(const std::string& name, int text)
    {
        Add(name, Kind::Label, Label_Left, Label_Width, Label_Height, Label_Drop).Text_Index = text;
    }
    TParGen_Control_Def& Add_Check(const std::string& name, int text, int hint, const std::string& element, int width)
    {
        TParGen_Control_Def& d = Add(name, Kind::Check_Box, Label_Left, width, Check_Height);
        d.Text_Index = text;
        d.Hint_Index = hint;
        d.Element = Find_ParGen_Element(element);
        return d;
    }

    std::vector<TParGen_Control_Def>& defs_;
    int panel_ = 0;
    int row_ = 0;
};

// The three serial panels differ only in their names and the first index of their texts.
struct TSerial_Panel {
    const char* Prefix;          // controls CB_<prefix>_Enable ..., elements <prefix>_ENABLE ...
    int First_Caption;           // enable box, then the labels of baud rate, parity and stop bits
    int First_Hint;              // in the same order
};
constexpr TSerial_Panel Serial_Panels[] = {
    {"RS232", 428, 432},
    {"RS485_1", 437, 441},
    {"RS485_2", 446, 450},
};
struct TSerial_Pick {
    const char* Control_Suffix;
    const char* Element_Suffix;
};
// The order must match that of the captions and hints, which are found by counting along this
// list. For RS232 parity is second: caption 428 + 2 = 430, hint 432 + 2 = 434.
constexpr TSerial_Pick Serial_Picks[] = {{"Baud", "BAUDRATE"}, {"Parity", "PARITY"}, {"Stop_Bits", "STOP_BITS"}};

// Separate numbers keep the dot key from passing from the last DNS byte into the PROFINET address.
constexpr int Chain_DNS = 0, Chain_PROFINET = 1;

std::vector<TParGen_Control_Def> Build_Controls()
{
    std::vector<TParGen_Control_Def> defs;
    TControl_Builder b(defs);

    b.Start_Panel(0);
    b.Text_Row("L_EthConn_Device_Name", 1122, "E_EthConn_Device_Name", 1123, "Eth_Conn_Device_Name", 31);
    b.Check_Row("CB_EthConn_En_DHCP_Cable", 1124, 1125, "Eth_Conn_DHCP_Cable");
    b.Check_Row("CB_EthConn_En_DHCP_WiFi", 1126, 1127, "Eth_Conn_DHCP_WiFi");
    b.Check_Row("CB_EthConn_Enable_DNS", 1128, 1129, "Eth_Conn_Enable_DNS");
    b.Address_Row({"L_EthConn_Pri_DNS", 1130, nullptr, -1, "E_EthConn_Pri_DNS_IP", 1131, "Eth_Conn_Primary_DNS1", Chain_DNS, false});
    b.Address_Row({"L_EthConn_Sec_DNS", 1135, nullptr, -1, "E_EthConn_Sec_DNS_IP", 1136, "Eth_Conn_Secondary_DNS1", Chain_DNS, false});

    b.Start_Panel(1);
    b.Address_Row({"L_PROFINET_IP", 407, nullptr, -1, "E_PROFINET_IP", 412, "PROFINET_IP1", Chain_PROFINET, true});
    b.Address_Row({"L_PROFINET_SM", 408, nullptr, -1, "E_PROFINET_SM", 416, "PROFINET_SM1", Chain_PROFINET, true});
    // The check box takes the place of the label and sets PROFINET_EN_GAT, which also decides
    // whether Controllo_Dati checks these four bytes.
    b.Address_Row({"CB_PROFINET_EN_GAT", 409, "PROFINET_EN_GAT", 424, "E_PROFINET_GAT", 420, "PROFINET_GAT1", Chain_PROFINET, true});
    // The typing limit is the same constant that Controllo_Dati tests.
    b.Text_Row("L_PROFINET_Name_Station", 410, "E_PROFINET_Name_Station", 425, "PROFINET_NAME_STATION", Station_Name_Max, true);
    b.Text_Row("L_PROFINET_Num_Byte", 411, "E_PROFINET_Num_Byte", 426, "PROFINET_NUM_BYTES");

    // Panels 0 and 1 are done above; the serial ones become 2, 3 and 4, which must match their
    // places in ParGen_Panels.
    int panel = 2;
    for (const TSerial_Panel& p : Serial_Panels) {
        b.Start_Panel(panel++);
        const std::string cb = std::string("CB_") + p.Prefix + "_";
        const std::string el = std::string(p.Prefix) + "_";
        b.Check_Row(cb + "Enable", p.First_Caption, p.First_Hint, el + "ENABLE");
        // Index 0 of the captions and hints belongs to the enable box, so the lists start at 1.
        int n = 1;
        for (const TSerial_Pick& k : Serial_Picks) {
            b.Pick_Row(std::string("L_") + p.Prefix + "_" + k.Control_Suffix, p.First_Caption + n,
                       cb + k.Control_Suffix, p.First_Hint + n, el + k.Element_Suffix);
            ++n;
        }
    }
    return defs;
}

}  // namespace

const std::vector<TParGen_Control_Def>& ParGen_Controls()
{
    // Built once, on the first call. Callers may keep indexes and pointers into it, since it does
    // not change afterwards.
    static const std::vector<TParGen_Control_Def> defs = Build_Controls();
    return defs;
}

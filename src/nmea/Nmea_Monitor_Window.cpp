// The monitor window's handlers: ports started and stopped, logs recorded and played, rows and preview refreshed.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Monitor_Window.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "comm/UParGen.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "nmea/Nmea_Port_Settings.h"
#include "platform/Path_Text.h"

namespace {

constexpr int State_Texts = 1200;      // the texts of the row states, in their order
constexpr int No_Bytes_Texts = 1211;   // + the reason: its text
constexpr int Row_Header_Texts[] = {888, 889, 890, 891, 892, 1228, 893, 1224, 894, 895};
constexpr int Field_Header_Texts[] = {1206, 890, 1207, 1230, 1208, 1231};
// As the dialogs show it (text 1221 ends with it), so the filter reads as one.
constexpr const char* Log_Pattern = "*.nmea *.log *.txt";

std::string Rate_Text(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", rate);
    return text;
}

std::string Bytes_Text(int first, int last) { return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last); }

// path with " name" before its extension: one log a port when several are recorded.
std::string Path_For_Port(const std::string& path, const std::string& name)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const size_t at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, at) + " " + name + path.substr(at);
}

std::string Utc_Now()
{
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    return text;
}

}  // namespace

struct TMonitor_Window::TLive_Port {
    TLive_Port(int channel, std::string device, TSerial_Settings settings)
        : Line(Port_Names[static_cast<size_t>(channel)], channel), Device(std::move(device)), Settings(settings)
    {
    }
    TLine_Monitor Line;
    std::string Device;
    TSerial_Settings Settings;
    std::unique_ptr<TPort_Reader> Reader;
};

TMonitor_Window::TMonitor_Window(const TWorkspace& ws, const TLang_Strings& lang, IClock& clock, ISerial_Opener& opener,
                                 IMessage_Box& box, ISave_Dialog& save, IOpen_Dialog& open, ISentence_Table_Adder& adder)
    : ws_(ws), lang_(lang), clock_(clock), opener_(opener), box_(box), save_(save), open_(open), adder_(adder)
{
    Set_Lang();
}

TMonitor_Window::~TMonitor_Window() = default;

void TMonitor_Window::Set_Lang()
{
    using W = TMonitor_Window;
    static const TText_Assign<W> texts[] = {
        {&W::Btn_Start, &TControl::Caption, 882}, {&W::Btn_Stop, &TControl::Caption, 883},
        {&W::Btn_Record, &TControl::Caption, 884}, {&W::Btn_Play, &TControl::Caption, 885},
        {&W::Btn_Add, &TControl::Caption, 886},   {&W::Tab_Lines, &TControl::Caption, 881},
        {&W::Tab_Preview, &TControl::Caption, 887}, {&W::Chk_Realtime, &TControl::Caption, 1229},
        {&W::Lbl_No_ParGen, &TControl::Caption, 897}, {&W::Lbl_Device, &TControl::Caption, 898},
        {&W::Lbl_Baud, &TControl::Caption, 899},    {&W::Lbl_Parity, &TControl::Caption, 1222},
        {&W::Lbl_Stop_Bits, &TControl::Caption, 1223}, {&W::Lbl_Lines, &TControl::Caption, 1235},
    };
    Form.Caption = lang_[881];
    for (const auto& t : texts) (this->*t.Control).*t.Property = lang_[t.Index];
    Row_Header.clear();
    for (int i : Row_Header_Texts) Row_Header.push_back(lang_[i]);
    Field_Header.clear();
    for (int i : Field_Header_Texts) Field_Header.push_back(lang_[i]);
}

void TMonitor_Window::FormShow()
{
    files_ = std::make_unique<TProject_Files>(ws_);
    config_ = Read_Monitor_Config(*files_);
    const TComm_Settings comm = config_.Has_ParGen ? Read_ParGen(Xml_Root(files_->ParGen)) : TComm_Settings{};
    std::vector<std::string> devices = {""};
    if (auto listed = opener_.List())
        for (const TSerial_Port_Info& p : listed.value()) devices.push_back(p.Name);
    else
        Lbl_Status.Caption = listed.error();
    for (size_t k = 0; k < Ports.size(); ++k) {
        TMonitor_Port_Controls& p = Ports[k];
        const TSerial_Settings s = Port_Serial_Settings(comm, static_cast<int>(k));
        p.Lbl_Port.Caption = Port_Names[k];
        p.Cmb_Device.Items = devices;
        p.Cmb_Device.Item_Index = 0;
        p.Cmb_Baud.Items.assign(Baud_Items.begin(), Baud_Items.end());
        p.Cmb_Baud.Item_Index = static_cast<int>(std::find(Baud_Items.begin(), Baud_Items.end(), std::to_string(s.Baud)) - Baud_Items.begin());
        p.Cmb_Parity.Items.assign(Parity_Items.begin(), Parity_Items.end());
        p.Cmb_Parity.Item_Index = static_cast<int>(s.Parity);
        p.Cmb_Stop_Bits.Items.assign(Stop_Bits_Items.begin(), Stop_Bits_Items.end());
        p.Cmb_Stop_Bits.Item_Index = s.Stop_Bits - 1;
    }
    Lbl_No_ParGen.Visible = !config_.Has_ParGen;
    Refresh();
}

TSerial_Settings TMonitor_Window::Settings_Of(int port) const
{
    const TMonitor_Port_Controls& p = Ports[static_cast<size_t>(port)];
    TSerial_Settings s;
    s.Baud = Int_Or_Default(Baud_Items[static_cast<size_t>(std::clamp(p.Cmb_Baud.Item_Index, 0, 7))], 4800);
    s.Parity = static_cast<TSerial_Parity>(std::clamp(p.Cmb_Parity.Item_Index, 0, 2));
    s.Stop_Bits = p.Cmb_Stop_Bits.Item_Index == 1 ? 2 : 1;
    return s;
}

void TMonitor_Window::Btn_StartClick()
{
    Stop_Reading();
    playback_.reset();
    played_line_.reset();
    live_.clear();
    for (size_t k = 0; k < Ports.size(); ++k) {
        const TControl& device = Ports[k].Cmb_Device;
        if (device.Item_Index <= 0 || device.Item_Index >= static_cast<int>(device.Items.size())) continue;
        const std::string& name = device.Items[static_cast<size_t>(device.Item_Index)];
        auto port = opener_.Open(name, Settings_Of(static_cast<int>(k)));
        if (!port) {
            box_.Show_Error(lang_[1227] + port.error());
            continue;
        }
        auto live = std::make_unique<TLive_Port>(static_cast<int>(k), name, Settings_Of(static_cast<int>(k)));
        live->Reader = std::make_unique<TPort_Reader>(std::move(port).value(), clock_);
        live_.push_back(std::move(live));
    }
    Lbl_Status.Caption.clear();
    started_ms_ = clock_.Now_Ms();
    Refresh();
}

void TMonitor_Window::Stop_Reading()
{
    for (auto& live : live_) {
        if (!live->Reader) continue;
        live->Reader->Drain(live->Line);
        live->Reader.reset();
        live->Line.Finish(clock_.Now_Ms());
    }
    for (auto& live : live_)
        if (TResult<> recorded = live->Line.Stop_Recording(); !recorded) box_.Show_Error(lang_[1219] + recorded.error());
}

void TMonitor_Window::Btn_StopClick()
{
    Stop_Reading();
    Refresh();
}

void TMonitor_Window::Btn_RecordClick()
{
    const bool recording = std::any_of(live_.begin(), live_.end(), [](const auto& l) { return l->Line.Recording(); });
    if (recording) {
        for (auto& live : live_)
            if (TResult<> recorded = live->Line.Stop_Recording(); !recorded) box_.Show_Error(lang_[1219] + recorded.error());
        return Refresh();
    }
    const std::optional<std::string> path = save_.Execute({lang_[1221], Log_Pattern, ws_.Project_Dir, "line.nmea"});
    if (!path) return;
    size_t reading = 0;
    for (const auto& live : live_) reading += live->Reader != nullptr;
    for (auto& live : live_) {
        if (!live->Reader) continue;
        const std::string file_path = reading == 1 ? *path : Path_For_Port(*path, live->Line.Name());
        auto file = TStreamed_Writer::Create(file_path);
        if (!file) {
            box_.Show_Error(lang_[1219] + file.error());
            continue;
        }
        live->Line.Start_Recording(std::make_unique<TLog_Recorder>(
            std::move(file).value(), TLog_Header{live->Line.Name(), live->Device, live->Settings, Utc_Now()}, clock_.Now_Ms()));
    }
    Refresh();
}

void TMonitor_Window::Btn_PlayClick()
{
    const std::optional<std::string> path = open_.Execute({lang_[1221], Log_Pattern, ws_.Project_Dir, ""});
    if (!path) return;
    auto reader = TStreamed_Reader::Open(*path);
    if (!reader) return box_.Show_Error(lang_[1220] + reader.error());
    Stop_Reading();
    live_.clear();
    played_line_ = std::make_unique<TLine_Monitor>(Utf8_Of_Path(Path_Of_Utf8(*path).filename()), -1);
    playback_ = std::make_unique<TLog_Playback>(std::make_unique<TLog_Player>(std::move(reader).value()),
                                                Chk_Realtime.Checked, clock_.Now_Ms());
    Lbl_Status.Caption = lang_[1225] + *path;
    started_ms_ = clock_.Now_Ms();
    Tick();
}

void TMonitor_Window::Tick()
{
    for (auto& live : live_)
        if (live->Reader && !live->Reader->Drain(live->Line)) {
            Lbl_Status.Caption = lang_[1218] + live->Reader->Ended();
            live->Reader.reset();
            if (TResult<> recorded = live->Line.Stop_Recording(); !recorded) box_.Show_Error(lang_[1219] + recorded.error());
        }
    if (playback_) {
        const bool more = playback_->Advance(*played_line_, clock_.Now_Ms(), Lines_Per_Tick);
        played_line_->Set_Channel(Port_Code(playback_->Player().Port()));
        played_now_ = Chk_Realtime.Checked ? clock_.Now_Ms() : playback_->Fed_Time_Ms();
        if (!more) playback_.reset();
    }
    Refresh();
}

void TMonitor_Window::Select_Row(int row)
{
    Selected_Row = row >= 0 && row < static_cast<int>(Rows.size()) ? row : -1;
    Refresh();
}

void TMonitor_Window::Btn_AddClick()
{
    if (Selected_Row < 0 || Rows[static_cast<size_t>(Selected_Row)].State != TRow_State::Not_Configured) return;
    const int channel = row_lines_[static_cast<size_t>(Selected_Row)]->Channel();
    adder_.Add_Sentence(Rows[static_cast<size_t>(Selected_Row)].Sentence, Port_Names[static_cast<size_t>(std::max(channel, 0))]);
}

void TMonitor_Window::FormClose()
{
    Stop_Reading();
    playback_.reset();
}

void TMonitor_Window::Show_Buttons()
{
    const bool reading = std::any_of(live_.begin(), live_.end(), [](const auto& l) { return l->Reader != nullptr; });
    const bool recording = std::any_of(live_.begin(), live_.end(), [](const auto& l) { return l->Line.Recording(); });
    Btn_Start.Enabled = !reading;
    Btn_Stop.Enabled = reading;
    Btn_Record.Enabled = reading;
    Btn_Record.Checked = recording;
    for (TMonitor_Port_Controls& p : Ports)
        for (TControl* c : {&p.Cmb_Device, &p.Cmb_Baud, &p.Cmb_Parity, &p.Cmb_Stop_Bits}) c->Enabled = !reading;
    Btn_Add.Enabled = Selected_Row >= 0 && Rows[static_cast<size_t>(Selected_Row)].State == TRow_State::Not_Configured;
}

void TMonitor_Window::Refresh_Rows(uint64_t now)
{
    std::vector<std::pair<const TLine_Monitor*, uint64_t>> lines;
    for (const auto& live : live_) lines.emplace_back(&live->Line, now);
    if (played_line_) lines.emplace_back(played_line_.get(), played_now_);
    Rows.clear();
    row_lines_.clear();
    Selected_Lines.clear();
    for (const auto& [line, at] : lines)
        for (const TMonitor_Row& r : line->Rows(config_, at)) {
            TMonitor_Row_View v;
            v.Port = line->Channel() >= 0 ? Port_Names[static_cast<size_t>(line->Channel())] : line->Name();
            v.Talker = r.Talker;
            v.Sentence = r.Sentence;
            v.State = r.State;
            v.State_Text = lang_[State_Texts + static_cast<int>(r.State)];
            if (const TSentence_Stats* s = r.Stats) {
                v.Count = std::to_string(s->Count);
                v.Checksum_Errors = std::to_string(s->Checksum_Errors);
                v.Malformed = std::to_string(s->Malformed);
                v.Rate = Rate_Text(s->Rate());
                v.Interval = s->Last_Interval_Ms ? std::to_string(s->Last_Interval_Ms) : "";
                if (!s->Recent.Empty()) v.Last_Line = Printable_Text(s->Recent.Last().Text);
                if (static_cast<int>(Rows.size()) == Selected_Row)
                    for (const TRaw_Line& l : s->Recent.Lines())
                        Selected_Lines.push_back(std::to_string(l.Time_Ms - std::min(l.Time_Ms, started_ms_)) + " ms  " +
                                                 Printable_Text(l.Text));
            }
            Rows.push_back(std::move(v));
            row_lines_.push_back(line);
        }
    if (Selected_Row >= static_cast<int>(Rows.size())) Selected_Row = -1;
}

void TMonitor_Window::Refresh_Preview()
{
    Byte_Grid.clear();
    Field_Table.clear();
    if (!files_) return;
    const auto last_fields = [this](int number, int channel) -> std::optional<std::string> {
        const TSentence_Stats* last = nullptr;
        const auto consider = [&](const TLine_Monitor& line) {
            if (line.Channel() >= 0 && line.Channel() != channel) return;
            for (const TSentence_Stats& s : line.Statistics().Sentences())
                if (s.Number == number && s.Count > 0 && (!last || s.Last_Ms > last->Last_Ms)) last = &s;
        };
        for (const auto& live : live_) consider(live->Line);
        if (played_line_) consider(*played_line_);
        if (!last) return std::nullopt;
        return last->Last_Fields;
    };
    const TInput_Preview preview = Build_Input_Preview(*files_, last_fields);
    if (preview.Error) {
        Lbl_Status.Caption = *preview.Error;
        return;
    }
    Byte_Grid.resize(static_cast<size_t>(std::max(preview.Data_Size, preview.Used_Bytes)));
    for (size_t i = 0; i < preview.Fields.size(); ++i) {
        const TPreview_Field& f = preview.Fields[i];
        for (int b = f.First_Byte; b <= f.Last_Byte; ++b) {
            TPreview_Byte& cell = Byte_Grid[static_cast<size_t>(b)];
            cell.Row = f.Row;
            if (!f.Unused) cell.Field = static_cast<int>(i);
            cell.Past_Data_Size = b >= preview.Data_Size;
            cell.Overlap = f.Overlap;
        }
        TPreview_Field_View v{Bytes_Text(f.First_Byte, f.Last_Byte), f.Sentence, f.Unused ? lang_[1209] : f.Field, f.Kind, "", "", f.Row};
        v.Raw = f.Source == TRaw_Source::Received ? Printable_Text(f.Raw)
                : f.Source == TRaw_Source::Not_Received ? lang_[1216]
                : f.Unused ? "" : lang_[1217];
        if (f.Past_Data_Size) v.Note = lang_[1210];
        if (f.Overlap) v.Note += (v.Note.empty() ? "" : ", ") + lang_[1211];
        Field_Table.push_back(std::move(v));
    }
    for (const TPreview_Row& r : preview.Rows)
        if (r.Reason != TNo_Bytes_Reason::None)
            Field_Table.push_back({"", Printable_Text(r.Sentence), Printable_Text(r.Channel), "", "",
                                   lang_[No_Bytes_Texts + static_cast<int>(r.Reason)], -1});
}

void TMonitor_Window::Refresh()
{
    Refresh_Rows(clock_.Now_Ms());
    Refresh_Preview();
    Show_Buttons();
}

// The GSDML document: its template, the project values put in, and the save step.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UProfinetXML.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"

namespace {

// One line of the document: its nesting depth (one tab per level) and its text, where the
// placeholders @VENDOR_ID@, @DEVICE_ID@, @STATION@, @INPUT_LENGTH@ and @OUTPUT_LENGTH@ take the values.
struct TGSDML_Line {
    // The number of tabs that GSDML_Document writes before Text, from 0 for the root element to 11
    // inside the menu items. Nothing derives it from the tags, so a line moved to another level
    // needs its depth changed by hand.
    int Depth;
    // Points to a string literal, so the table owns no memory. It holds neither the indentation
    // nor the line end; GSDML_Document adds both.
    const char* Text;
};

// The lines are written in table order, so the XML declaration has to stay first. The raw literals
// keep the quotes and the backslashes of the schema path as they are. The vendor and device IDs
// fill DeviceIdentity, the station name fills two attributes of the DeviceAccessPointItem, and the
// two lengths fill the DataItem lines of the module. A TextId used in the upper part is looked up
// among the Text entries of ExternalTextList, so a key has to be renamed or added in both places.
const TGSDML_Line GSDML_Template[] = {
    {0, R"x(<?xml version="1.0" encoding="UTF-8"?>)x"},
    {0, R"x(<!-- A fieldbus integration example. -->)x"},
    {0, R"x(<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\xsd\GSDML-DeviceProfile-v2.31.xsd">)x"},
    {1, R"x(<ProfileHeader>)x"},
    {2, R"x(<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>)x"},
    {2, R"x(<ProfileRevision>1.00</ProfileRevision>)x"},
    {2, R"x(<ProfileName>Device Profile for PROFINET Devices</ProfileName>)x"},
    {2, R"x(<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>)x"},
    {2, R"x(<ProfileClassID>Device</ProfileClassID>)x"},
    {2, R"x(<ISO15745Reference>)x"},
    {3, R"x(<ISO15745Part>4</ISO15745Part>)x"},
    {3, R"x(<ISO15745Edition>1</ISO15745Edition>)x"},
    {3, R"x(<ProfileTechnology>GSDML</ProfileTechnology>)x"},
    {2, R"x(</ISO15745Reference>)x"},
    {1, R"x(</ProfileHeader>)x"},
    {1, R"x(<ProfileBody>)x"},
    {2, R"x(<DeviceIdentity VendorID="@VENDOR_ID@" DeviceID="@DEVICE_ID@">)x"},
    {3, R"x(<InfoText TextId="IDT_INFO_Device"/>)x"},
    {3, R"x(<VendorName Value="Korvane"/>)x"},
    {2, R"x(</DeviceIdentity>)x"},
    {2, R"x(<DeviceFunction>)x"},
    {3, R"x(<Family MainFamily="Gateway" ProductFamily="RA40210"/>)x"},
    {2, R"x(</DeviceFunction>)x"},
    {2, R"x(<ApplicationProcess>)x"},
    {3, R"x(<DeviceAccessPointList>)x"},
    {4, R"x(<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..4" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="@STATION@" DNS_CompatibleName="@STATION@" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">)x"},
    {5, R"x(<ModuleInfo>)x"},
    {6, R"x(<Name TextId="IDT_NAME_DAP1"/>)x"},
    {6, R"x(<InfoText TextId="IDT_INFO_DAP1"/>)x"},
    {6, R"x(<VendorName Value="Korvane"/>)x"},
    {6, R"x(<OrderNumber Value="RA40210-A1"/>)x"},
    {5, R"x(</ModuleInfo>)x"},
    {5, R"x(<SubslotList>)x"},
    {6, R"x(<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>)x"},
    {6, R"x(<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>)x"},
    {6, R"x(<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>)x"},
    {6, R"x(<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>)x"},
    {5, R"x(</SubslotList>)x"},
    {5, R"x(<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>)x"},
    {5, R"x(<UseableModules>)x"},
    {6, R"x(<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>)x"},
    {5, R"x(</UseableModules>)x"},
    {5, R"x(<VirtualSubmoduleList>)x"},
    {6, R"x(<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000">)x"},
    {7, R"x(<IOData IOPS_Length="1" IOCS_Length="1"/>)x"},
    {7, R"x(<ModuleInfo>)x"},
    {8, R"x(<Name TextId="IDT_NAME_VS1"/>)x"},
    {8, R"x(<InfoText TextId="IDT_INFO_VS1"/>)x"},
    {7, R"x(</ModuleInfo>)x"},
    {6, R"x(</VirtualSubmoduleItem>)x"},
    {5, R"x(</VirtualSubmoduleList>)x"},
    {5, R"x(<SystemDefinedSubmoduleList>)x"},
    {6, R"x(<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">)x"},
    {7, R"x(<ApplicationRelations>)x"},
    {8, R"x(<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>)x"},
    {7, R"x(</ApplicationRelations>)x"},
    {6, R"x(</InterfaceSubmoduleItem>)x"},
    {6, R"x(<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)x"},
    {6, R"x(<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)x"},
    {5, R"x(</SystemDefinedSubmoduleList>)x"},
    {5, R"x(<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->)x"},
    {5, R"x(<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->)x"},
    {4, R"x(</DeviceAccessPointItem>)x"},
    {3, R"x(</DeviceAccessPointList>)x"},
    {3, R"x(<ModuleList>)x"},
    {4, R"x(<!-- The "normal" module carrying the FAP. -->)x"},
    {4, R"x(<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">)x"},
    {5, R"x(<ModuleInfo>)x"},
    {6, R"x(<Name TextId="IDT_NAME_M1"/>)x"},
    {6, R"x(<InfoText TextId="IDT_INFO_M1"/>)x"},
    {6, R"x(<OrderNumber Value="12345-0040-M"/>)x"},
    {5, R"x(</ModuleInfo>)x"},
    {5, R"x(<VirtualSubmoduleList>)x"},
    {6, R"x(<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001">)x"},
    {7, R"x(<IOData IOPS_Length="1" IOCS_Length="1">)x"},
    {8, R"x(<Input><DataItem DataType="OctetString" Length="@INPUT_LENGTH@" TextId="IDT_Input_1"/></Input>)x"},
    {8, R"x(<Output><DataItem DataType="OctetString" Length="@OUTPUT_LENGTH@" TextId="IDT_Output_1"/></Output>)x"},
    {7, R"x(</IOData>)x"},
    {7, R"x(<RecordDataList>)x"},
    {8, R"x(<ParameterRecordDataItem Index="128" Length="2">)x"},
    {9, R"x(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)x"},
    {9, R"x(<Const ByteOffset="0" Data="0x00,0x00"/>)x"},
    {9, R"x(<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>)x"},
    {9, R"x(<MenuList>)x"},
    {10, R"x(<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">)x"},
    {11, R"x(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)x"},
    {11, R"x(<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>)x"},
    {10, R"x(</MenuItem>)x"},
    {10, R"x(<MenuItem ID="IDT_NAME_M1_Base_Parameters">)x"},
    {11, R"x(<Name TextId="IDT_NAME_M1_Base_Parameters"/>)x"},
    {11, R"x(<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>)x"},
    {10, R"x(</MenuItem>)x"},
    {9, R"x(</MenuList>)x"},
    {8, R"x(</ParameterRecordDataItem>)x"},
    {7, R"x(</RecordDataList>)x"},
    {7, R"x(<ModuleInfo>)x"},
    {8, R"x(<Name TextId="IDT_NAME_M1"/>)x"},
    {8, R"x(<InfoText TextId="IDT_INFO_M1"/>)x"},
    {7, R"x(</ModuleInfo>)x"},
    {6, R"x(</VirtualSubmoduleItem>)x"},
    {5, R"x(</VirtualSubmoduleList>)x"},
    {4, R"x(</ModuleItem>)x"},
    {3, R"x(</ModuleList>)x"},
    {3, R"x(<ValueList>)x"},
    {4, R"x(<ValueItem ID="IDV_reaction_to_cpu_stop">)x"},
    {5, R"x(<Assignments>)x"},
    {6, R"x(<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>)x"},
    {6, R"x(<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>)x"},
    {6, R"x(<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>)x"},
    {5, R"x(</Assignments>)x"},
    {4, R"x(</ValueItem>)x"},
    {3, R"x(</ValueList>)x"},
    {3, R"x(<CategoryList>)x"},
    {4, R"x(<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">)x"},
    {5, R"x(<InfoText TextId="IDT_INFO_DI"/>)x"},
    {4, R"x(</CategoryItem>)x"},
    {4, R"x(<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">)x"},
    {5, R"x(<InfoText TextId="IDT_INFO_DO"/>)x"},
    {4, R"x(</CategoryItem>)x"},
    {3, R"x(</CategoryList>)x"},
    {3, R"x(<ExternalTextList>)x"},
    {4, R"x(<PrimaryLanguage>)x"},
    {5, R"x(<Text TextId="IDT_INFO_Device" Value="Korvane Gateways"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_DAP1" Value="NMEA0183"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_DAP1" Value="PROFINET NMEA 0183 Adapter"/>)x"},
    {5, R"x(<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>)x"},
    {5, R"x(<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>)x"},
    {5, R"x(<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>)x"},
    {5, R"x(<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>)x"},
    {5, R"x(<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>)x"},
    {5, R"x(<Text TextId="IDT_REF_Power" Value="Percent power"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_IS" Value="I"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_PS1" Value="P1"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_PS2" Value="P2"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_M1" Value="Module"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_M1" Value="device NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_FAP" Value="FAP for NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_FAP" Value="Description of FAP for NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>)x"},
    {5, R"x(<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_M_PB1" Value="NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_M_PB1" Value="Description of NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_S_PB1" Value="Module of a NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_PB_Input" Value="Digital input NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_PB_InputBit0" Value="Digital input bit NMEA 0183"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>)x"},
    {5, R"x(<Text TextId="IDT_Input_1" Value="Input byte"/>)x"},
    {5, R"x(<Text TextId="IDT_Output_1" Value="Output word"/>)x"},
    {5, R"x(<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>)x"},
    {5, R"x(<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>)x"},
    {5, R"x(<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>)x"},
    {5, R"x(<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>)x"},
    {5, R"x(<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>)x"},
    {5, R"x(<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>)x"},
    {5, R"x(<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>)x"},
    {5, R"x(<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>)x"},
    {4, R"x(</PrimaryLanguage>)x"},
    {3, R"x(</ExternalTextList>)x"},
    {2, R"x(</ApplicationProcess>)x"},
    {1, R"x(</ProfileBody>)x"},
    {0, R"x(</ISO15745Profile>)x"},
};

// Pairs a marker with the text that replaces it. Append_Filled takes the first pair that matches,
// so no token may be the start of another; the closing "@" of each token in GSDML_Document ensures
// that.
struct TPlaceholder {
    // A view that owns nothing: its characters must outlive the pair, as the string literals in
    // GSDML_Document do.
    std::string_view Token;
    std::string Value;  // already escaped
};

// One pass over the line, so a value that happens to look like a placeholder stays as it is. Every placeholder
// begins with "@": the text between two of them is copied whole.
void Append_Filled(std::string& out, std::string_view line, const std::vector<TPlaceholder>& values)
{
    // Index of the first character of the line not yet handled. Each round moves it past some
    // text, a lone "@" or a whole token, which ends the loop as long as no Token is empty; an
    // empty one would match at each "@" without moving on.
    size_t i = 0;
    while (i < line.size()) {
        // Without a further "@", find returns npos, and min turns that into the line's length, so
        // the rest is copied and the loop ends. For L="@INPUT_LENGTH@" the first round finds
        // position 3, copies L=" and puts the value in; the 14 characters of the token move i to
        // 17, and the second round copies the closing quote.
        const size_t at = std::min(line.find('@', i), line.size());
        out.append(line.substr(i, at - i));
        i = at;
        if (i == line.size()) break;
        const auto hit = std::find_if(values.begin(), values.end(),
                                      [&](const TPlaceholder& p) { return line.substr(i).starts_with(p.Token); });
        // An "@" that starts no known token is ordinary text. Only that one character is copied,
        // so a token right behind it is still found: in "@@STATION@" the first "@" stays and the
        // rest is replaced.
        if (hit == values.end()) {
            out += '@';
            ++i;
        } else {
            out += hit->Value;
            // Skips the token by its own length in the line; the length of the value plays no
            // part, as the value went to out only.
            i += hit->Token.size();
        }
    }
}

}  // namespace

// Collects the project values for the document from the file Workspace.File_ParGen. It does not
// fail by itself: the outcome of the load goes back in Load, and whatever could not be read keeps
// the value TGSDML_Settings starts with. The caller has to look at Load before using the rest, as
// GSDML_Write does.
TGSDML_Settings GSDML_Read_Settings(const TWorkspace& Workspace)
{
    TGSDML_Settings s;
    std::string name;
    pugi::xml_document doc;
    s.Load = Load_Xml(Workspace.File_ParGen, doc);
    // The root is touched only after a successful load. With any other status the station name and
    // the input length stay at their starting values.
    if (s.Load.status == TXml_Load::Ok) {
        pugi::xml_node root = Xml_Root(doc);
        // A missing element and an empty one are treated alike: both give an empty name, which the
        // check below then ignores.
        name = Xml_Child_Text(root, "PROFINET_NAME_STATION").value_or("");
        s.Input_Length = Profinet_Size(root);
    }
    // Overwrites the starting name only with a real one, so a project without a station name does
    // not blank the two attributes that @STATION@ fills.
    if (!name.empty()) s.Station_Name = name;
    return s;
}

// Builds the whole document in memory and touches no file. The station name must have passed
// Xml_Can_Hold first, as it does in GSDML_Write: XML 1.0 forbids most control characters even as
// character references, so escaping cannot make every text storable.
std::string GSDML_Document(const TGSDML_Settings& settings)
{
    // Escaping happens once here, before the line loop, because the values land inside quoted
    // attributes, where a quote or an ampersand would break the markup. The lengths need none,
    // since std::to_string yields only digits and perhaps a minus sign. A new placeholder in the
    // template needs its pair here, or its token is written out literally.
    const std::vector<TPlaceholder> values = {
        {"@VENDOR_ID@", Xml_Escape(Build_Settings::Vendor_ID)},
        {"@DEVICE_ID@", Xml_Escape(Build_Settings::Device_ID)},
        {"@STATION@", Xml_Escape(settings.Station_Name)},
        {"@INPUT_LENGTH@", std::to_string(settings.Input_Length)},
        {"@OUTPUT_LENGTH@", std::to_string(settings.Output_Length)},
    };
    // The UTF-8 byte order mark. It agrees with the encoding named in the XML declaration and may
    // stand before it, while other text there would make the document malformed.
    std::string out = "\xEF\xBB\xBF";
    for (const TGSDML_Line& line : GSDML_Template) {
        // Appends Depth copies of the tab, none for 0. Depth must not be negative, since the cast
        // would turn -1 into an enormous count.
        out.append(static_cast<size_t>(line.Depth), '\t');
        Append_Filled(out, line.Text, values);
        // Each line ends in CR LF, the last one included, whatever the platform.
        out += "\r\n";
    }
    return out;
}

// Reads the project, checks the values and only then writes, so a project that cannot be read or a
// name that cannot be stored leaves the file at path untouched. The result carries the failure for
// the caller to show; nothing is reported to the user here.
TXml_Written GSDML_Write(const TWorkspace& Workspace, const std::string& path)
{
    TGSDML_Settings settings = GSDML_Read_Settings(Workspace);
    // Only Error stops the export. Any other status goes on, and if it is not Ok the document is
    // made from the starting values of TGSDML_Settings.
    if (settings.Load.status == TXml_Load::Error) return TFailure<TXml_Write_Failure>{settings.Load.error};
    // The station name is the one value of the file: the same check as every other XML file's values.
    if (!Xml_Can_Hold(settings.Station_Name))
        return TFailure<TXml_Write_Failure>{TXml_Write_Failure::Unsavable("PROFINET_NAME_STATION")};
    return Xml_Written(Write_File_Atomic(path, GSDML_Document(settings)));
}

TProfinetXML::TProfinetXML(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, ISave_Dialog& Save_Dialog,
                           IMessage_Box& Message_Box)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Save_Dialog(Save_Dialog), Message_Box(Message_Box)
{
}

std::optional<std::string> TProfinetXML::GSDML_Save(const std::string& FileName)
{
    TSave_Request request{"PROFINET XML (*.xml)", FileName, Workspace.Project_Dir, FileName, Lang_Strings[951]};
    std::optional<std::string> chosen = Save_Dialog.Execute(request);
    if (!chosen) return std::nullopt;
    // Only the folder of the choice counts; the name stays the composed one.
    std::string folder = From_Path(To_Path(*chosen).parent_path());
    std::string target = Join_Path(folder.empty() ? "." : folder, FileName);
    if (File_Exists(target) && Message_Box.Confirm_Destructive(Lang_Strings[903]) != TAnswer::Yes) return std::nullopt;
    if (TXml_Written written = GSDML_Write(Workspace, target); !written) {
        Message_Box.Show_Error(Write_Failure_Text(Lang_Strings, written.error()));
        return std::nullopt;
    }
    return target;
}

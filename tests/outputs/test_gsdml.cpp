// Tests of the GSDML file: the document byte for byte, its values, and where and when it is saved.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "Build_Settings.h"
#include "outputs/Outputs_Test_Support.h"
#include "outputs/UProfinetXML.h"
#include "support/Test_Fakes.h"

namespace {

// The document for station devicename1 and 200 input bytes, lines ended by LF and indented by one tab per
// level; the identifiers are the build settings.
const char* const Expected_Devicename1_200 = R"~(<?xml version="1.0" encoding="UTF-8"?>
<!-- A fieldbus integration example. -->
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\xsd\GSDML-DeviceProfile-v2.31.xsd">
	<ProfileHeader>
		<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
		<ProfileRevision>1.00</ProfileRevision>
		<ProfileName>Device Profile for PROFINET Devices</ProfileName>
		<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>
		<ProfileClassID>Device</ProfileClassID>
		<ISO15745Reference>
			<ISO15745Part>4</ISO15745Part>
			<ISO15745Edition>1</ISO15745Edition>
			<ProfileTechnology>GSDML</ProfileTechnology>
		</ISO15745Reference>
	</ProfileHeader>
	<ProfileBody>
		<DeviceIdentity VendorID="@VENDOR_ID@" DeviceID="@DEVICE_ID@">
			<InfoText TextId="IDT_INFO_Device"/>
			<VendorName Value="Korvane"/>
		</DeviceIdentity>
		<DeviceFunction>
			<Family MainFamily="Gateway" ProductFamily="RA40210"/>
		</DeviceFunction>
		<ApplicationProcess>
			<DeviceAccessPointList>
				<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..4" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="devicename1" DNS_CompatibleName="devicename1" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">
					<ModuleInfo>
						<Name TextId="IDT_NAME_DAP1"/>
						<InfoText TextId="IDT_INFO_DAP1"/>
						<VendorName Value="Korvane"/>
						<OrderNumber Value="RA40210-A1"/>
					</ModuleInfo>
					<SubslotList>
						<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>
						<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>
						<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>
						<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>
					</SubslotList>
					<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>
					<UseableModules>
						<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>
					</UseableModules>
					<VirtualSubmoduleList>
						<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000">
							<IOData IOPS_Length="1" IOCS_Length="1"/>
							<ModuleInfo>
								<Name TextId="IDT_NAME_VS1"/>
								<InfoText TextId="IDT_INFO_VS1"/>
							</ModuleInfo>
						</VirtualSubmoduleItem>
					</VirtualSubmoduleList>
					<SystemDefinedSubmoduleList>
						<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">
							<ApplicationRelations>
								<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>
							</ApplicationRelations>
						</InterfaceSubmoduleItem>
						<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
						<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
					</SystemDefinedSubmoduleList>
					<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->
					<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->
				</DeviceAccessPointItem>
			</DeviceAccessPointList>
			<ModuleList>
				<!-- The "normal" module carrying the FAP. -->
				<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">
					<ModuleInfo>
						<Name TextId="IDT_NAME_M1"/>
						<InfoText TextId="IDT_INFO_M1"/>
						<OrderNumber Value="12345-0040-M"/>
					</ModuleInfo>
					<VirtualSubmoduleList>
						<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001">
							<IOData IOPS_Length="1" IOCS_Length="1">
								<Input><DataItem DataType="OctetString" Length="200" TextId="IDT_Input_1"/></Input>
								<Output><DataItem DataType="OctetString" Length="1" TextId="IDT_Output_1"/></Output>
							</IOData>
							<RecordDataList>
								<ParameterRecordDataItem Index="128" Length="2">
									<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
									<Const ByteOffset="0" Data="0x00,0x00"/>
									<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>
									<MenuList>
										<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">
											<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
											<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>
										</MenuItem>
										<MenuItem ID="IDT_NAME_M1_Base_Parameters">
											<Name TextId="IDT_NAME_M1_Base_Parameters"/>
											<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
										</MenuItem>
									</MenuList>
								</ParameterRecordDataItem>
							</RecordDataList>
							<ModuleInfo>
								<Name TextId="IDT_NAME_M1"/>
								<InfoText TextId="IDT_INFO_M1"/>
							</ModuleInfo>
						</VirtualSubmoduleItem>
					</VirtualSubmoduleList>
				</ModuleItem>
			</ModuleList>
			<ValueList>
				<ValueItem ID="IDV_reaction_to_cpu_stop">
					<Assignments>
						<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>
						<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>
						<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>
					</Assignments>
				</ValueItem>
			</ValueList>
			<CategoryList>
				<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">
					<InfoText TextId="IDT_INFO_DI"/>
				</CategoryItem>
				<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">
					<InfoText TextId="IDT_INFO_DO"/>
				</CategoryItem>
			</CategoryList>
			<ExternalTextList>
				<PrimaryLanguage>
					<Text TextId="IDT_INFO_Device" Value="Korvane Gateways"/>
					<Text TextId="IDT_NAME_DAP1" Value="NMEA0183"/>
					<Text TextId="IDT_INFO_DAP1" Value="PROFINET NMEA 0183 Adapter"/>
					<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>
					<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>
					<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>
					<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>
					<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>
					<Text TextId="IDT_REF_Power" Value="Percent power"/>
					<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>
					<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>
					<Text TextId="IDT_NAME_IS" Value="I"/>
					<Text TextId="IDT_NAME_PS1" Value="P1"/>
					<Text TextId="IDT_NAME_PS2" Value="P2"/>
					<Text TextId="IDT_NAME_M1" Value="Module"/>
					<Text TextId="IDT_INFO_M1" Value="device NMEA 0183"/>
					<Text TextId="IDT_NAME_FAP" Value="FAP for NMEA 0183"/>
					<Text TextId="IDT_INFO_FAP" Value="Description of FAP for NMEA 0183"/>
					<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>
					<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>
					<Text TextId="IDT_NAME_M_PB1" Value="NMEA 0183"/>
					<Text TextId="IDT_INFO_M_PB1" Value="Description of NMEA 0183"/>
					<Text TextId="IDT_NAME_S_PB1" Value="Module of a NMEA 0183"/>
					<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a NMEA 0183"/>
					<Text TextId="IDT_PB_Input" Value="Digital input NMEA 0183"/>
					<Text TextId="IDT_PB_InputBit0" Value="Digital input bit NMEA 0183"/>
					<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>
					<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>
					<Text TextId="IDT_Input_1" Value="Input byte"/>
					<Text TextId="IDT_Output_1" Value="Output word"/>
					<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>
					<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>
					<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>
					<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>
					<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>
					<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>
					<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>
					<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>
					<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>
					<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>
				</PrimaryLanguage>
			</ExternalTextList>
		</ApplicationProcess>
	</ProfileBody>
</ISO15745Profile>
)~";

std::string Replace_All(std::string s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

std::string Expected_Document()
{
    std::string text = Replace_All(Expected_Devicename1_200, "@VENDOR_ID@", Build_Settings::Vendor_ID);
    text = Replace_All(text, "@DEVICE_ID@", Build_Settings::Device_ID);
    return "\xEF\xBB\xBF" + Replace_All(text, "\n", "\r\n");
}

class GSDML : public testing::Test {
protected:
    TTemp_Dir dir;
    TWorkspace ws = Project_Workspace(dir);
    TLang_Strings texts;
    TFake_Save_Dialog dialog;
    TFake_Message_Box boxes;
    void SetUp() override { Load_Default_Strings(texts); }
    void ParGen(const std::vector<std::pair<std::string, std::string>>& elements)
    {
        Write_Test_File(ws.File_ParGen, ParGen_Xml(elements));
    }
    std::string Written(const std::string& path)
    {
        EXPECT_TRUE(GSDML_Write(ws, path));
        return Read_File(path).value_or("");
    }
};

}  // namespace

TEST_F(GSDML, DocumentByteForByte)
{
    ParGen({{"PROFINET_NAME_STATION", "devicename1"}, {"PROFINET_NUM_BYTES", "200"}});
    EXPECT_EQ(Written(dir / "g.xml"), Expected_Document());
}

TEST_F(GSDML, WellFormedWithTheValuesInPlace)
{
    ParGen({{"PROFINET_NAME_STATION", "a&lt;b&gt;&amp;\"c'"}, {"PROFINET_NUM_BYTES", "200"}});
    std::string text = Written(dir / "g.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << text;
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "ISO15745Profile");
    pugi::xml_node dap = root.select_node("//DeviceAccessPointItem").node();
    EXPECT_STREQ(dap.attribute("ImplementationType").value(), "a<b>&\"c'");
    EXPECT_STREQ(dap.attribute("DNS_CompatibleName").value(), "a<b>&\"c'");
    EXPECT_STREQ(root.select_node("//Input/DataItem").node().attribute("Length").value(), "200");
    EXPECT_STREQ(root.select_node("//Output/DataItem").node().attribute("Length").value(), "1");
    pugi::xml_node io = root.select_node("//IOConfigData").node();
    EXPECT_EQ(std::string(io.attribute("MaxInputLength").value()) + "/" + io.attribute("MaxOutputLength").value() + "/" +
                  io.attribute("MaxDataLength").value(),
              "1440/1440/2880");
    EXPECT_EQ(root.select_nodes("//PrimaryLanguage/Text").size(), 40u);
}

TEST_F(GSDML, SettingsAndTheirStartingValues)
{
    struct Case {
        const char* pargen;  // nullptr: no file
        std::string station;
        int input;
    } cases[] = {
        {nullptr, "RA40210", 1439},
        {"<Par_Gen><PROFINET_NUM_BYTES>12</PROFINET_NUM_BYTES></Par_Gen>", "RA40210", 12},
        {"<Par_Gen><PROFINET_NAME_STATION></PROFINET_NAME_STATION><PROFINET_NUM_BYTES>x</PROFINET_NUM_BYTES></Par_Gen>",
         "RA40210", 1439},
        {"<!-- c --><Par_Gen><PROFINET_NAME_STATION>@INPUT_LENGTH@</PROFINET_NAME_STATION></Par_Gen>", "@INPUT_LENGTH@", 1439},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(To_Path(ws.File_ParGen));
        if (c.pargen) Write_Test_File(ws.File_ParGen, c.pargen);
        TGSDML_Settings s = GSDML_Read_Settings(ws);
        EXPECT_EQ(s.Station_Name, c.station) << (c.pargen ? c.pargen : "no file");
        EXPECT_EQ(s.Input_Length, c.input) << (c.pargen ? c.pargen : "no file");
        EXPECT_EQ(s.Output_Length, 1);
        // A value that looks like a placeholder is written as it stands.
        std::string doc = GSDML_Document(s);
        EXPECT_NE(doc.find("ImplementationType=\"" + c.station + "\""), std::string::npos);
    }
}

TEST_F(GSDML, MalformedParGenWritesNothing)
{
    Write_Test_File(ws.File_ParGen, "<Par_Gen><PROFINET_NUM_BYTES>1</Par_Gen>");
    EXPECT_FALSE(GSDML_Write(ws, dir / "g.xml"));
    EXPECT_FALSE(File_Exists(dir / "g.xml"));
}

TEST_F(GSDML, SaveUsesOnlyTheChosenFolder)
{
    ASSERT_TRUE(Create_Dir(dir / "out"));
    dialog.Answer = Join_Path(dir / "out", "typed-other.xml");
    TProfinetXML(ws, texts, dialog, boxes).GSDML_Save("G-1.xml");
    ASSERT_EQ(dialog.Requests.size(), 1u);
    const TSave_Request& r = dialog.Requests[0];
    EXPECT_EQ(r.Filter_Description, "PROFINET XML (*.xml)");
    EXPECT_EQ(r.Filter_Pattern, "G-1.xml");
    EXPECT_EQ(r.File_Name, "G-1.xml");
    EXPECT_EQ(r.Initial_Dir, ws.Project_Dir);
    EXPECT_EQ(r.Title, "Save the GSDML file");
    EXPECT_TRUE(File_Exists(Join_Path(dir / "out", "G-1.xml")));
    EXPECT_FALSE(File_Exists(Join_Path(dir / "out", "typed-other.xml")));
    EXPECT_TRUE(boxes.Questions.empty());
    EXPECT_TRUE(boxes.Errors.empty());
}

TEST_F(GSDML, SaveAsksBeforeReplacing)
{
    for (TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
        const std::string target = dir / "G.xml";
        Write_Test_File(target, "old");
        dialog.Answer = target;
        boxes.Answers = {answer};
        boxes.Questions.clear();
        TProfinetXML(ws, texts, dialog, boxes).GSDML_Save("G.xml");
        EXPECT_EQ(boxes.Questions, std::vector<std::string>{texts[903]});
        EXPECT_EQ(boxes.Defaults.back(), TAnswer::No);
        EXPECT_EQ(Read_File(target).value_or("") == "old", answer == TAnswer::No);
    }
}

TEST_F(GSDML, SaveCancelledOrFailedWritesNothing)
{
    dialog.Answer = std::nullopt;
    TProfinetXML(ws, texts, dialog, boxes).GSDML_Save("G.xml");
    EXPECT_FALSE(File_Exists(dir / "G.xml"));
    EXPECT_TRUE(boxes.Errors.empty());

    dialog.Answer = Join_Path(dir / "no-such-folder", "G.xml");
    TProfinetXML(ws, texts, dialog, boxes).GSDML_Save("G.xml");
    EXPECT_EQ(boxes.Errors.size(), 1u);
}

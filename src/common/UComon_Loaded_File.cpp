#include "common/UComon_Loaded_File.h"

#include "common/UComon_Files.h"
#include "platform/Folder_Lock.h"

void TLoaded_File::Remember(const std::string& path, const TXml_Load& load)
{
    path_ = path;
    if (load.status == TXml_Load::Missing) bytes_.reset();
    else bytes_ = load.bytes;
}

bool TLoaded_File::Changed() const
{
    const TFile_Read now = Read_File(path_, Max_Xml_File_Size);
    if (now.Fault == TFile_Read::Missing) return bytes_.has_value();
    return now.Fault != TFile_Read::None || !bytes_ || now.Bytes != *bytes_;
}

TGuarded_Save Save_Loaded_File(const TLoaded_File& loaded, IMessage_Box& box, const std::string& question,
                               const std::function<TXml_Written()>& save)
{
    const std::string folder = From_Path(To_Path(loaded.Path()).parent_path());
    {
        const TFolder_Lock lock(folder);
        if (!loaded.Changed()) return {false, save()};
    }
    if (box.Confirm(question, false) != TAnswer::Yes) return {true, std::nullopt};
    const TFolder_Lock lock(folder);
    return {false, save()};
}

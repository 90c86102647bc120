// Reading and writing files in pieces through the standard streams, the written one renamed into place whole.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Streamed_File.h"

#include <filesystem>
#include <random>

#include "platform/Path_Text.h"
#include "platform/Temporary_Name.h"

namespace fs = std::filesystem;

TResult<std::unique_ptr<TStreamed_Reader>> TStreamed_Reader::Open(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(Path_Of_Utf8(path), ec)) return Failure(path + ": no such file");
    auto reader = std::make_unique<TStreamed_Reader>();
    reader->in_.open(Path_Of_Utf8(path), std::ios::binary);
    if (!reader->in_) return Failure(path + ": cannot be opened");
    return reader;
}

size_t TStreamed_Reader::Read(char* buffer, size_t capacity)
{
    in_.read(buffer, static_cast<std::streamsize>(capacity));
    return static_cast<size_t>(in_.gcount());
}

TResult<std::unique_ptr<TStreamed_Writer>> TStreamed_Writer::Create(const std::string& path)
{
    std::random_device random;
    const std::string name = Utf8_Of_Path(Path_Of_Utf8(path).filename());
    const std::string part = Utf8_Of_Path(Path_Of_Utf8(Folder_Of(path)) /
                                          Path_Of_Utf8("." + name + ".part-" + std::to_string(random())));
    std::unique_ptr<TStreamed_Writer> writer(new TStreamed_Writer(path, part));
    writer->out_.open(Path_Of_Utf8(part), std::ios::binary | std::ios::trunc);
    if (!writer->out_) return Failure(path + ": cannot be written");
    return writer;
}

TStreamed_Writer::~TStreamed_Writer()
{
    if (committed_) return;
    out_.close();
    std::error_code ec;
    fs::remove(Path_Of_Utf8(part_), ec);
}

bool TStreamed_Writer::Write(std::string_view bytes)
{
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out_);
}

TResult<> TStreamed_Writer::Commit()
{
    out_.close();
    std::error_code ec;
    if (out_.fail()) return Failure(path_ + ": cannot be written");
    fs::rename(Path_Of_Utf8(part_), Path_Of_Utf8(path_), ec);
    if (ec) return Failure(path_ + ": " + ec.message());
    committed_ = true;
    return {};
}

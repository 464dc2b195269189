// Whole files by UTF-8 names, through std::filesystem and a binary stream.
#include "platform/common/utf8_files.h"

#include <filesystem>
#include <fstream>

// `bytes` keeps its old contents when the file is missing, not a regular file or too large, and is
// emptied when the read itself fails.
FileRead ReadWholeUtf8File(const std::string& name, size_t mostBytes, std::vector<uint8_t>* bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (!fs::exists(status)) {
        return FileRead::Missing;
    }
    const uintmax_t size = fs::is_regular_file(status) ? fs::file_size(name, error) : 0;
    if (!fs::is_regular_file(status) || error) {
        return FileRead::Unreadable;
    }
    if (size > mostBytes) {
        return FileRead::TooLarge;
    }
    std::ifstream in(name, std::ios::binary);
    bytes->resize(static_cast<size_t>(size));
    // A file that shrank after its size was taken fails here, since a short read sets failbit; an
    // empty file reads zero bytes and is Ok.
    if (!in || !in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) {
        bytes->clear();
        return FileRead::Unreadable;
    }
    return FileRead::Ok;
}

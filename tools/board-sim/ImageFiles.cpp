/*
 * Loads ROM images from disk into a RomDevice and writes a device's contents back out. Each
 * function returns an empty string on success and a message naming the path otherwise. Save writes
 * a sibling ".part" file and renames it over the target, so the target never holds a partial
 * image.
 */
#include "ImageFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace fenro::boardsim {

namespace {

// Reads errno, so it must be called straight after the call that failed.
std::string Describe(const std::string& path, const char* what) {
    return "'" + path + "': " + what + " (" + std::strerror(errno) + ")";
}

} // namespace

std::string ImageFiles::Load(RomDevice& device, const std::string& path) {
    std::error_code ec;
    // Missing paths, folders and lookup errors all give false here without throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return "'" + path + "' is not a readable file";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Describe(path, "cannot open");
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Reaching end of file is not an error; only badbit marks a failed read.
    if (in.bad()) {
        return Describe(path, "cannot read");
    }
    // A false return is reported as a size mismatch, e.g. a 300-byte file for the 256-byte
    // K556RT4.
    if (!device.Load(bytes)) {
        return "'" + path + "' has " + std::to_string(bytes.size()) + " bytes, but " +
               std::string(device.Type().name) + " holds " + std::to_string(device.Size());
    }
    return {};
}

std::string ImageFiles::CheckWritable(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (std::filesystem::is_directory(target, ec)) {
        return "'" + path + "' is a folder";
    }
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "image.bin" has no parent, so the current folder is checked.
    if (folder.empty()) {
        folder = ".";
    }
    // The folder must be writable, not the file, because Save creates a new file there and renames
    // it.
    if (!std::filesystem::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0) {
        return "cannot write into the folder of '" + path + "'";
    }
    return {};
}

std::string ImageFiles::Save(const RomDevice& device, const std::string& path) {
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        return Describe(temporary, "cannot create");
    }
    const auto& cells = device.Contents();
    const bool written = std::fwrite(cells.data(), 1, cells.size(), out) == cells.size();
    // fclose runs even after a short write, and its failure also counts, since buffered bytes are
    // flushed there.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        const std::string error = Describe(temporary, "cannot write");
        std::remove(temporary.c_str());
        return error;
    }
    // The temporary file sits in the same folder, so the rename replaces the target in one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = Describe(path, "cannot replace");
        std::remove(temporary.c_str());
        return error;
    }
    return {};
}

} // namespace fenro::boardsim

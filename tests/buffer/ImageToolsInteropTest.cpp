// The codec against independent tools: srec_cat (package srecord), objcopy (binutils), crc32
// (libarchive-zip-perl) and sha1sum (coreutils). Bytes and address ranges are compared, never the texts:
// each tool chooses its own record lengths and headers. A test skips when its tool is not installed.
#include "RandomBytes.h"
#include "TempDir.h"
#include "buffer/Crc32.h"
#include "buffer/ImageChecksums.h"
#include "buffer/Sha1.h"
#include "formats/ImageFileCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Asks the shell's command -v with all output discarded; exit status 0 means the tool is on PATH.
bool HasTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// GTEST_SKIP returns from the enclosing function, so this macro skips the whole test only when
// used directly in a test body.
#define REQUIRE_TOOL(name)                                                                                   \
    if (!HasTool(name)) {                                                                                    \
        GTEST_SKIP() << name << " is not installed (scripts/install-deps.sh installs it)";                   \
    }

// stderr is merged into stdout so the tool's complaints show in the log. An ASSERT in a void
// helper returns only from the helper, so the calling test keeps running after a failed command.
void RunTool(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

// Collects the command's stdout in 256-byte chunks. If the pipe cannot be opened, the result is
// empty, which then fails the caller's comparison.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
            text += chunk;
        }
        ::pclose(pipe);
    }
    return text;
}

struct Loaded {
    ImageFileCodec::Decoded decoded;
    Bytes image = Bytes(ImageBuffer::kSize);
};

Loaded Load(const std::string& path, std::uint8_t gap = 0xFF) {
    Loaded loaded;
    loaded.decoded = ImageFileCodec::Decode(TempDir::Read(path), std::nullopt, gap,
                                            std::span<std::uint8_t, ImageBuffer::kSize>(loaded.image));
    return loaded;
}

// Every byte below the load offset must hold the gap value, the data must follow at the offset,
// and the size must be offset plus the data length.
void ExpectImage(const Loaded& loaded, ImageFormat format, std::size_t offset, const Bytes& bytes,
                 std::uint8_t gap) {
    ASSERT_FALSE(loaded.decoded.error) << loaded.decoded.error->line << ": " << loaded.decoded.error->fault;
    EXPECT_EQ(loaded.decoded.format, format);
    ASSERT_EQ(loaded.decoded.size, offset + bytes.size());
    EXPECT_TRUE(std::all_of(loaded.image.begin(), loaded.image.begin() + static_cast<std::ptrdiff_t>(offset),
                            [gap](std::uint8_t b) { return b == gap; }));
    EXPECT_TRUE(
        std::equal(bytes.begin(), bytes.end(), loaded.image.begin() + static_cast<std::ptrdiff_t>(offset)));
}

struct ToolCase {
    const char* name;
    const char* tool;
    const char* command; // %IN% the binary, %OUT% the record file, %OFF% the load address
    ImageFormat format;
};

const ToolCase kWriters[] = {
    {"srec_cat -intel", "srec_cat", "srec_cat %IN% -binary -offset %OFF% -o %OUT% -intel",
     ImageFormat::IntelHex},
    {"srec_cat -motorola", "srec_cat", "srec_cat %IN% -binary -offset %OFF% -o %OUT% -motorola",
     ImageFormat::SRecord},
    {"srec_cat -motorola S3", "srec_cat",
     "srec_cat %IN% -binary -offset %OFF% -o %OUT% -motorola -address-length=4", ImageFormat::SRecord},
    {"objcopy -O ihex", "objcopy", "objcopy -I binary -O ihex --change-addresses %OFF% %IN% %OUT%",
     ImageFormat::IntelHex},
    {"objcopy -O srec", "objcopy", "objcopy -I binary -O srec --change-addresses %OFF% %IN% %OUT%",
     ImageFormat::SRecord},
};

// Replaces the first occurrence of each placeholder. %IN% and %OUT% must be present, since a
// missing one makes find return npos and replace throw. %OFF% is optional because reader commands
// take no load address.
std::string Fill(std::string command, const std::string& in, const std::string& out, std::size_t offset) {
    const auto put = [&command](const std::string& key, const std::string& value) {
        command.replace(command.find(key), key.size(), value);
    };
    put("%IN%", in);
    put("%OUT%", out);
    if (command.find("%OFF%") != std::string::npos) {
        put("%OFF%", std::to_string(offset));
    }
    return command;
}

TEST(ImageToolsInterop, FilesWrittenByOtherToolsLoadToTheSameBytesAndRange) {
    for (const ToolCase& c : kWriters) {
        // GTEST_SKIP returns from the test, so the first missing tool also skips every table row
        // after it.
        if (!HasTool(c.tool)) {
            GTEST_SKIP() << c.tool << " is not installed (scripts/install-deps.sh installs it)";
        }
        // Offset 0x1234 tests a load address that is not a multiple of 16. 16 bytes at 0xFFF0 end
        // exactly at FFFF.
        for (const auto& [size, offset] : {std::pair<std::size_t, std::size_t>{1, 0},
                                           {17, 0},
                                           {2048, 0},
                                           {65536, 0},
                                           {300, 0x1234},
                                           {16, 0xFFF0}}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << size << " bytes at " << offset);
            TempDir dir;
            const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size + offset));
            TempDir::Write(dir / "in.bin", bytes);
            RunTool(Fill(c.command, dir / "in.bin", dir / "out.txt", offset));
            // Gap 0x5A differs from the default 0xFF and from zero, so the bytes below the offset
            // show that Decode filled them.
            ExpectImage(Load(dir / "out.txt", 0x5A), c.format, offset, bytes, 0x5A);
        }
    }
}

TEST(ImageToolsInterop, OurFilesConvertBackToTheSameBytesThroughOtherTools) {
    const struct {
        const char* name;
        const char* tool;
        const char* command;
        ImageFormat format;
    } readers[] = {
        {"srec_cat -intel", "srec_cat", "srec_cat %IN% -intel -o %OUT% -binary", ImageFormat::IntelHex},
        {"srec_cat -motorola", "srec_cat", "srec_cat %IN% -motorola -o %OUT% -binary", ImageFormat::SRecord},
        {"objcopy -I ihex", "objcopy", "objcopy -I ihex -O binary %IN% %OUT%", ImageFormat::IntelHex},
        {"objcopy -I srec", "objcopy", "objcopy -I srec -O binary %IN% %OUT%", ImageFormat::SRecord},
    };
    for (const auto& c : readers) {
        if (!HasTool(c.tool)) {
            GTEST_SKIP() << c.tool << " is not installed (scripts/install-deps.sh installs it)";
        }
        for (const std::size_t size : {1u, 15u, 16u, 17u, 2048u, 65536u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << size << " bytes");
            TempDir dir;
            const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size));
            TempDir::Write(dir / "ours.txt", ImageFileCodec::Encode(c.format, bytes));
            // Our files always start at address 0, so the binary each tool writes must equal the
            // input from its first byte.
            RunTool(Fill(c.command, dir / "ours.txt", dir / "back.bin", 0));
            EXPECT_EQ(TempDir::Read(dir / "back.bin"), bytes);
        }
    }
}

TEST(ImageToolsInterop, Crc32AndSha1MatchTheCommandLineTools) {
    REQUIRE_TOOL("crc32");
    REQUIRE_TOOL("sha1sum");
    // Lengths around SHA-1's 64-byte blocks and its 56-byte padding limit, and a whole 64 KiB image.
    for (const std::size_t size : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 2048u, 65536u}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size) + 7);
        TempDir::Write(dir / "image.bin", bytes);
        char crc[9];
        // %08x keeps leading zeros, to match the eight digits crc32 prints before anything else.
        std::snprintf(crc, sizeof crc, "%08x", Crc32::Of(bytes));
        EXPECT_EQ(Output("crc32 " + (dir / "image.bin")).substr(0, 8), crc);
        std::string sha;
        for (const std::uint8_t byte : Sha1::Of(bytes)) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", byte);
            sha += pair;
        }
        // sha1sum prints 40 lowercase hex digits followed by the file name, so only that prefix is
        // compared.
        EXPECT_EQ(Output("sha1sum " + (dir / "image.bin")).substr(0, 40), sha);
    }
}

TEST(ImageToolsInterop, K556RT4LowNibbleChecksumsAreThoseOfItsNibbleFile) {
    REQUIRE_TOOL("crc32");
    REQUIRE_TOOL("sha1sum");
    // A K556RT4 dump whose high bits hold anything, and by hand the file a ROM collection keeps of it.
    Bytes dump(256);
    Bytes nibbles(256);
    for (std::size_t i = 0; i < dump.size(); ++i) {
        // Multiplying by 0x9D and XOR-ing with 0xA5 sets high bits in many bytes, so the
        // low-nibble sums must differ from the whole-byte ones.
        dump[i] = static_cast<std::uint8_t>((i * 0x9D) ^ 0xA5);
        nibbles[i] = static_cast<std::uint8_t>(dump[i] % 16);
    }
    TempDir dir;
    TempDir::Write(dir / "prom.bin", nibbles);
    // Passing true asks for the low-nibble checksums as well; ImageChecksums::Of(dump) alone gives
    // none, as checked at the end.
    const ImageChecksums sums = ImageChecksums::Of(dump, true);
    ASSERT_TRUE(sums.lowNibbles);
    std::string line = Output("crc32 " + (dir / "prom.bin")).substr(0, 8) + " " +
                       Output("sha1sum " + (dir / "prom.bin")).substr(0, 40);
    for (char& c : line) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(line, "01BEFFD1 C16B403D5863FF2469F4AC445C1FDC33C5C17F10");
    // substr(9) skips the eight CRC digits and the space, leaving the SHA-1 digits.
    EXPECT_TRUE(sums.Line().ends_with("  low-nibble CRC-32 01BEFFD1  low-nibble SHA-1 " + line.substr(9)))
        << sums.Line();
    EXPECT_NE(sums.crc32, 0x01BEFFD1u); // the whole bytes give another figure
    EXPECT_FALSE(ImageChecksums::Of(dump).lowNibbles);
}

} // namespace
} // namespace fenro::test

/*
 * Checks the image codec, which writes a byte image as Intel HEX, S-record or raw binary text and
 * reads such text back. Encode writes the records. Detect picks a format from the first non-blank
 * line. Decode writes a caller-supplied buffer of exactly ImageBuffer::kSize bytes and returns the
 * format, the size, the data extent or a fault naming a line. ForFileName and ForName map names to
 * formats. Most cases go through Load, which leaves the format to detection. Table-driven cases
 * loop under SCOPED_TRACE, so a failure names its row.
 */
#include "formats/ImageFileCodec.h"

#include "RandomBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies each char into one byte, because Decode and Detect take bytes while the encoder and the
// literal records are strings.
Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Pairs a decode result with the buffer it filled. The image is value-initialised to kSize zero
// bytes, so the buffer handed to Decode has the exact length its fixed-extent span needs.
struct Loaded {
    ImageFileCodec::Decoded decoded;
    Bytes image = Bytes(ImageBuffer::kSize);
};

// Passing std::nullopt as the format makes Decode detect it from the content. The gap value
// defaults to 0xFF and is what addresses below the highest written one get when no record sets
// them.
Loaded Load(const Bytes& file, std::uint8_t gap = 0xFF) {
    Loaded loaded;
    loaded.decoded = ImageFileCodec::Decode(file, std::nullopt, gap,
                                            std::span<std::uint8_t, ImageBuffer::kSize>(loaded.image));
    return loaded;
}

TEST(ImageFileCodec, RoundTripsKeepEveryByteAndTheSize) {
    for (const ImageFormat format : {ImageFormat::IntelHex, ImageFormat::SRecord}) {
        // Sizes 15, 16 and 17 sit around the 16-byte record length the writer uses. Size 65536
        // covers every address up to FFFF. Size 0 must come back with no error and size 0.
        for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 2048u, 65536u}) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << ", size " << size);
            // Seeding RandomBytes with the size gives each case the same bytes on every run.
            const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size));
            const Loaded loaded = Load(Text(ImageFileCodec::Encode(format, bytes)));
            // gtest evaluates the streamed message only when the assertion fails, that is when
            // error holds a value, so dereferencing it here never touches an empty optional.
            ASSERT_FALSE(loaded.decoded.error) << loaded.decoded.error->fault;
            EXPECT_EQ(loaded.decoded.format, format);
            EXPECT_EQ(loaded.decoded.size, size);
            // Only the first size bytes are compared, because size, not the buffer length, tells
            // how much was loaded.
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), loaded.image.begin()));
        }
    }
}

TEST(ImageFileCodec, WritersMakeSixteenByteRecordsWithCrLfAndTheirFrames) {
    Bytes bytes(17);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    // Each HEX record is count, address, type, data and a checksum that brings the byte sum to
    // zero mod 256. For the second record, 01+00+10+00+10 = 0x21, so the checksum is 0x100-0x21 =
    // 0xDF. The 17th byte spills into a record of its own at 0010, and :00000001FF ends the file.
    EXPECT_EQ(ImageFileCodec::Encode(ImageFormat::IntelHex, bytes),
              ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
              ":0100100010DF\r\n"
              ":00000001FF\r\n");
    // S-record checksums are the ones' complement of the byte sum from the count on. For
    // S104001010, 04+00+10+10 = 0x24, giving 0xDB. The count 04 is two address bytes, one data
    // byte and the checksum. The S0 header carries no data, S5 holds the two data records counted,
    // and S9 gives start address 0.
    EXPECT_EQ(ImageFileCodec::Encode(ImageFormat::SRecord, bytes),
              "S0030000FC\r\n"
              "S1130000000102030405060708090A0B0C0D0E0F74\r\n"
              "S104001010DB\r\n"
              "S5030002FA\r\n"
              "S9030000FC\r\n");
    EXPECT_EQ(ImageFileCodec::Encode(ImageFormat::Binary, bytes), std::string(bytes.begin(), bytes.end()));
}

TEST(ImageFileCodec, GapsTakeTheGapValueAndTheSizeIsOnePastTheHighestAddress) {
    // Every case places 11 22 at 0004 and 33 at 0010, in a different framing: plain offsets, HEX
    // linear (type 04) and segment (type 02) base records of 0, or S2 and S3 records whose wider
    // addresses have zero high bytes, ended by S8. The highest address is 0x10, so the size is
    // 0x11 and the extent runs from 4 to 0x10.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"Intel HEX, plain offsets", ":020004001122C7\n:0100100033BC\n:00000001FF\n"},
        {"Intel HEX, linear and segment records of base 0",
         ":020000040000FA\n:020004001122C7\n:020000020000FC\n:0100100033BC\n:00000001FF\n"},
        {"S-record, S1", "S10500041122C3\nS104001033B8\nS9030000FC\n"},
        {"S-record, S2 and S3", "S2060000041122 C2\nS30600000010 33B6\nS804000000FB\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // Spaces are stripped before decoding, so they never reach the parser.
        std::erase(text, ' '); // the spaces above only show the fields
        // A gap of 0xA5, rather than the default 0xFF or the buffer's zero, shows both gaps that
        // were left unfilled and gaps filled with the wrong value.
        const Loaded loaded = Load(Text(text), 0xA5);
        ASSERT_FALSE(loaded.decoded.error)
            << loaded.decoded.error->line << ": " << loaded.decoded.error->fault;
        EXPECT_EQ(loaded.decoded.size, 0x11u);
        EXPECT_EQ(loaded.decoded.extent, (DataExtent{4, 0x10}));
        // Bytes 0-3 and 6-0x0F are expected to hold the gap value, and only the three data bytes
        // differ.
        Bytes expected(0x11, 0xA5);
        expected[4] = 0x11;
        expected[5] = 0x22;
        expected[0x10] = 0x33;
        EXPECT_EQ(Bytes(loaded.image.begin(), loaded.image.begin() + 0x11), expected);
    }
}

TEST(ImageFileCodec, LowerCaseLfOnlyBlankLinesAndTrailingSpacesAreRead) {
    // Lower-case hex digits, LF-only ends, blank and whitespace-only lines, and trailing spaces or
    // tabs must all be read. Size 6 is one past the data at 0004-0005.
    const Loaded hex = Load(Text("\r\n  \n:020004001122c7  \r\n\n:00000001ff\t\n\n"));
    ASSERT_FALSE(hex.decoded.error) << hex.decoded.error->fault;
    EXPECT_EQ(hex.decoded.format, ImageFormat::IntelHex);
    EXPECT_EQ(hex.decoded.size, 6u);
    // srec_cat ends without S9 when it knows no start address.
    const Loaded srec = Load(Text("s10500041122c3 \n"));
    ASSERT_FALSE(srec.decoded.error) << srec.decoded.error->fault;
    EXPECT_EQ(srec.decoded.format, ImageFormat::SRecord);
    EXPECT_EQ(srec.decoded.size, 6u);
    // A byte-order mark, blanks before a record and lone CRs (old Mac tools).
    const Loaded marked = Load(Text("\xEF\xBB\xBF\r  :020004001122C7\r\t:00000001FF\r"));
    ASSERT_FALSE(marked.decoded.error) << marked.decoded.error->fault;
    EXPECT_EQ(marked.decoded.size, 6u);
    // Reading a data byte back shows that the record after the mark and the leading blanks was
    // actually parsed, not only accepted.
    EXPECT_EQ(marked.image[5], 0x22);
}

TEST(ImageFileCodec, TheExtentRunsFromTheLowestToTheHighestAddressWithData) {
    // The extent is the inclusive range of the lowest and highest addresses that got data,
    // whatever the record order: a record at E000 that comes after one at FFFE-FFFF still gives
    // E000-FFFF. A binary of 3 bytes spans 0-2. A file with no data, including an empty binary,
    // has no extent.
    const struct {
        const char* name;
        std::string text;
        std::optional<DataExtent> extent;
    } cases[] = {
        {"records at the top", ":02FFFE001122CE\n:01E00000AA75\n:00000001FF\n", DataExtent{0xE000, 0xFFFF}},
        {"one byte", "S1040100AA50\n", DataExtent{0x100, 0x100}},
        {"no data records", ":00000001FF\n", std::nullopt},
        {"binary", "\x01\x02\x03", DataExtent{0, 2}},
        {"empty binary", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = Load(Text(c.text));
        ASSERT_FALSE(loaded.decoded.error) << loaded.decoded.error->fault;
        EXPECT_EQ(loaded.decoded.extent, c.extent);
    }
}

TEST(DataExtent, NamesItsRangeAndTheAlignedWindowThatHoldsIt) {
    // AlignedWindow(size) returns the start of the one size-aligned window of that size that holds
    // the whole extent, or nullopt if none does. For {0x01F0, 0x020F} with size 0x200, 0x01F0
    // falls in 0x0000-0x01FF but 0x020F in 0x0200-0x03FF, so no single window fits. Text prints
    // four hex digits joined by an en dash, or a single address when both ends are equal.
    const struct {
        DataExtent extent;
        std::uint32_t size;
        std::optional<std::uint32_t> window;
        const char* text;
    } cases[] = {
        {{0xE000, 0xFFFF}, 0x2000, 0xE000, "0xE000\u20130xFFFF"},
        {{0x0200, 0x02FF}, 0x200, 0x200, "0x0200\u20130x02FF"},
        {{0x0000, 0x1FFF}, 0x800, std::nullopt, "0x0000\u20130x1FFF"}, // four devices' worth
        {{0x01F0, 0x020F}, 0x200, std::nullopt, "0x01F0\u20130x020F"}, // straddles a boundary
        {{0x0100, 0x0100}, 0x100, 0x100, "0x0100"},
        {{0x0000, 0x00FF}, 0x100, 0x0, "0x0000\u20130x00FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.extent.AlignedWindow(c.size), c.window);
        EXPECT_EQ(c.extent.Text(), c.text);
    }
    // RangeText takes a start and a length, so 0x800 bytes from 0 end at 0x07FF.
    EXPECT_EQ(DataExtent::RangeText(0, 0x800), "0x0000\u20130x07FF");
}

TEST(ImageFileCodec, TheShapeOfTheFirstLineMakesAFileHexOrSRecord) {
    // Detection skips an optional UTF-8 byte-order mark, blank lines and leading blanks, then
    // judges only the first line. A colon or an S with a digit, followed by printable text, is a
    // record even if damaged. A lone S, SA, NUL or other control bytes, a partial mark, empty
    // input, or any other first line make the file binary.
    const struct {
        std::string file;
        ImageFormat format;
    } cases[] = {
        {":00000001FF\r\n", ImageFormat::IntelHex},
        {"\n\n:00000001FF", ImageFormat::IntelHex},
        {"S9030000FC\r\n", ImageFormat::SRecord},
        // A damaged record is still a record: the decoder reports it instead of loading the text as bytes.
        {":00000001FE\r\n", ImageFormat::IntelHex}, // wrong checksum
        {":01000001FF\r\n", ImageFormat::IntelHex}, // length does not match its byte count
        {":000\r\n", ImageFormat::IntelHex},        // odd digit count
        {"S9030000FD\r\n", ImageFormat::SRecord},
        {"S4030000FC\r\n", ImageFormat::SRecord},               // reserved type
        {"\xEF\xBB\xBF:00000001FF\r\n", ImageFormat::IntelHex}, // UTF-8 byte-order mark
        {"\xEF\xBB\xBFS0030000FC\n", ImageFormat::SRecord},
        {" \t:00000001FF \r", ImageFormat::IntelHex}, // blanks around it, a lone CR ending it
        {"\r\r\n:00000001FF\r:00000001FF", ImageFormat::IntelHex},
        {":\x01\x02\x03 binary", ImageFormat::Binary},
        {"S\r\n", ImageFormat::Binary},
        {"SA030000FC\r\n", ImageFormat::Binary},
        {std::string("S1\x00\x00\r\n", 6), ImageFormat::Binary},
        {"\xEF\xBB\xBF\x00\x01", ImageFormat::Binary},
        {"\xEF\xBB:00000001FF", ImageFormat::Binary},
        {"", ImageFormat::Binary},
        {"Hello\n:00000001FF\n", ImageFormat::Binary}, // only the first line counts
    };
    for (const auto& c : cases) {
        // This loop has no SCOPED_TRACE, so streaming the file text names the case that failed.
        EXPECT_EQ(ImageFileCodec::Detect(Text(c.file)), c.format) << c.file;
    }
}

// A text whose first line only starts like a record was once loaded, and burned, as the bytes of its own
// text. A binary that starts the same way but holds other bytes stays binary.
TEST(ImageFileCodec, ATextThatStartsLikeARecordIsOneAndItsDamageNamesItsLine) {
    // A line of 0 marks a case expected to load as binary, with the whole file as its bytes. Any
    // other value is the line the fault must name, and the test checks that fault text and size 0
    // are reported.
    const struct {
        const char* name;
        std::string file;
        ImageFormat format;
        std::size_t line; // of the fault; 0 for a binary, loaded as it is
        const char* fault;
    } cases[] = {
        {"hex: not hex", ":0000000GFF\n:00000001FF\n", ImageFormat::IntelHex, 1, "not pairs of hex digits"},
        {"hex: trailing junk, CR LF", ":0100000011EE;first\r\n:00000001FF\r\n", ImageFormat::IntelHex, 1,
         "not pairs of hex digits"},
        {"hex: a colon alone", ":\r\n:00000001FF\r\n", ImageFormat::IntelHex, 1, "length does not match"},
        {"hex: after blank lines and a byte-order mark", "\xEF\xBB\xBF\r\n\r\n:00000001FF junk\r\n",
         ImageFormat::IntelHex, 3, "not pairs of hex digits"},
        {"hex: DOS end-of-file marks", ":0000000GFF\r\n\x1A\x1A", ImageFormat::IntelHex, 1,
         "not pairs of hex digits"},
        {"srec: garbage after S1", "S1 garbage\r\nS9030000FC\r\n", ImageFormat::SRecord, 1,
         "not pairs of hex digits"},
        {"srec: a tab and junk after a record", "s9030000FC\tend\n", ImageFormat::SRecord, 1,
         "not pairs of hex digits"},
        {"binary: a colon, then control bytes", std::string(":0000000GFF\r\n\x00\x01\x02", 16),
         ImageFormat::Binary, 0, ""},
        {"binary: S and a digit, then a byte above ASCII", "S1 \xFE\xFF\n", ImageFormat::Binary, 0, ""},
        {"binary: text that does not start like a record", "Hello\n:0000000GFF\n", ImageFormat::Binary, 0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = Load(Text(c.file));
        EXPECT_EQ(loaded.decoded.format, c.format);
        if (c.line == 0) {
            ASSERT_FALSE(loaded.decoded.error) << loaded.decoded.error->fault;
            // A binary load reports the file length as its size, since every byte of the text is
            // image data.
            EXPECT_EQ(loaded.decoded.size, c.file.size());
            continue;
        }
        ASSERT_TRUE(loaded.decoded.error);
        EXPECT_EQ(loaded.decoded.error->line, c.line);
        EXPECT_NE(loaded.decoded.error->fault.find(c.fault), std::string::npos)
            << loaded.decoded.error->fault;
        EXPECT_EQ(loaded.decoded.size, 0u);
    }
    // --format bin still takes such a text as its bytes.
    Bytes image(ImageBuffer::kSize);
    const Bytes damaged = Text(":0000000GFF\n");
    // An explicit Binary format bypasses detection, so the same damaged text loads as its 12 raw
    // bytes without error.
    const auto raw = ImageFileCodec::Decode(damaged, ImageFormat::Binary, 0xFF,
                                            std::span<std::uint8_t, ImageBuffer::kSize>(image));
    EXPECT_FALSE(raw.error);
    EXPECT_EQ(raw.size, damaged.size());
}

TEST(ImageFileCodec, EveryFaultNamesItsLine) {
    const struct {
        const char* name;
        std::string text;
        std::size_t line;
        const char* fault;
    } cases[] = {
        {"hex: bad checksum", ":020004001122C7\n:0100100033BD\n:00000001FF\n", 2, "bad checksum"},
        {"hex: bad checksum on line 1", ":020004001122C8\n:00000001FF\n", 1, "bad checksum"},
        {"hex: byte-order mark, bad line 1", "\xEF\xBB\xBF:020004001122C8\r\n:00000001FF\r\n", 1,
         "bad checksum"},
        {"hex: line 1 too short", ":00\n:00000001FF\n", 1, "malformed record"},
        {"hex: lone CRs end lines", ":020004001122C7\r:0100100033BD\r:00000001FF\r", 2, "bad checksum"},
        {"hex: CR LF is one line end", ":020004001122C7\r\n\r\n:0100100033BD\r\n:00000001FF\r\n", 3,
         "bad checksum"},
        {"hex: bad digit", ":020004001122C7\n\n:0100100033XX\n:00000001FF\n", 3, "malformed record"},
        {"hex: odd digit count", ":020004001122C7\n:0100100033BC0\n:00000001FF\n", 2, "malformed record"},
        {"hex: length mismatch", ":020004001122C7\n:02001000337B\n:00000001FF\n", 2, "malformed record"},
        {"hex: not a record", ":020004001122C7\nS9030000FC\n:00000001FF\n", 2, "not an Intel HEX record"},
        {"hex: data above FFFF", ":020004001122C7\n:02FFFF001122CD\n:00000001FF\n", 2, "above FFFF"},
        {"hex: linear base above FFFF", ":020000040001F9\n:0100000011EE\n:00000001FF\n", 2, "above FFFF"},
        {"hex: segment base above FFFF", ":020000021000EC\n:0100000011EE\n:00000001FF\n", 2, "above FFFF"},
        {"hex: data given twice", ":020004001122C7\n:01000500FFFB\n:00000001FF\n", 2, "0005 given twice"},
        {"hex: unknown type", ":020004001122C7\n:00000006FA\n:00000001FF\n", 2, "unknown record type 06"},
        {"hex: address record size", ":0100000400FB\n:00000001FF\n", 1, "malformed record"},
        {"hex: record after the end", ":00000001FF\n:0100000011EE\n", 2, "after the end record"},
        {"hex: no end record", ":020004001122C7\n:0100100033BC\n\n", 3, "no end record"},
        {"srec: bad checksum", "S10500041122C3\nS104001033B9\nS9030000FC\n", 2, "bad checksum"},
        {"srec: bad S0 header", "S0030000FD\nS10500041122C3\nS9030000FC\n", 1, "bad checksum"},
        {"srec: byte-order mark, reserved S4 on line 1", "\xEF\xBB\xBFS4030000FC\nS9030000FC\n", 1,
         "unknown record type S4"},
        {"srec: bad digit", "S10500041122C3\nS1040010ZZB8\nS9030000FC\n", 2, "malformed record"},
        {"srec: length mismatch", "S10500041122C3\nS105001033B7\nS9030000FC\n", 2, "malformed record"},
        {"srec: too short for its address", "S10500041122C3\nS2030000FC\nS9030000FC\n", 2,
         "malformed record"},
        {"srec: reserved S4", "S10500041122C3\nS4030000FC\nS9030000FC\n", 2, "unknown record type S4"},
        {"srec: data above FFFF", "S10500041122C3\nS2050100001FDA\nS9030000FC\n", 2, "above FFFF"},
        {"srec: data given twice", "S10500041122C3\nS10400051FD7\nS9030000FC\n", 2, "0005 given twice"},
        {"srec: count too high", "S10500041122C3\nS5030002FA\nS9030000FC\n", 2, "record count 2 but 1"},
        {"srec: count too low", "S10500041122C3\nS104001033B8\nS5030001FB\nS9030000FC\n", 3,
         "record count 1 but 2"},
        {"srec: record after the end", "S9030000FC\nS10500041122C3\n", 2, "after the end record"},
    };
    // Worked cases: :02FFFF00 puts two bytes at FFFF and 10000, so it is refused. A linear base of
    // 0001 or a segment base of 1000 (times 16) moves address 0 to 0x10000. Bytes at 0004-0005
    // followed by one at 0005 report 0005 given twice. An S5 count of 2 after one data record is
    // too high.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        std::fill(loaded.image.begin(), loaded.image.end(), 0x5C);
        loaded.decoded = ImageFileCodec::Decode(Text(c.text), std::nullopt, 0xFF,
                                                std::span<std::uint8_t, ImageBuffer::kSize>(loaded.image));
        ASSERT_TRUE(loaded.decoded.error);
        EXPECT_EQ(loaded.decoded.error->line, c.line);
        EXPECT_NE(loaded.decoded.error->fault.find(c.fault), std::string::npos)
            << loaded.decoded.error->fault;
        // Even a fault found after good records reports size 0.
        EXPECT_EQ(loaded.decoded.size, 0u);
    }
}

TEST(ImageFileCodec, AGivenFormatOverridesTheContent) {
    const Bytes hex = Text(":0100000011EE\n:00000001FF\n");
    Bytes image(ImageBuffer::kSize);
    const auto out = std::span<std::uint8_t, ImageBuffer::kSize>(image);
    // A given format is used as it is. Binary takes the HEX text as bytes, so image[0] is ':' and
    // the extent spans the whole file.
    const auto raw = ImageFileCodec::Decode(hex, ImageFormat::Binary, 0xFF, out);
    EXPECT_EQ(raw.format, ImageFormat::Binary);
    EXPECT_EQ(raw.size, hex.size());
    EXPECT_EQ(raw.extent, (DataExtent{0, static_cast<std::uint32_t>(hex.size() - 1)}));
    EXPECT_EQ(image[0], ':');
    const auto wrong = ImageFileCodec::Decode(hex, ImageFormat::SRecord, 0xFF, out);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->line, 1u);
}

TEST(ImageFileCodec, OutputFormatFollowsTheExtensionInAnyCase) {
    // Only the last extension of the final path component counts, in any letter case. A .hex
    // directory, a name that is just "hex", or a .bin after .hex all give Binary.
    const struct {
        const char* name;
        ImageFormat format;
    } cases[] = {
        {"a.hex", ImageFormat::IntelHex},  {"/x/A.HEX", ImageFormat::IntelHex},
        {"a.ihx", ImageFormat::IntelHex},  {"a.ihex", ImageFormat::IntelHex},
        {"a.s19", ImageFormat::SRecord},   {"a.SREC", ImageFormat::SRecord},
        {"a.mot", ImageFormat::SRecord},   {"a.bin", ImageFormat::Binary},
        {"hex", ImageFormat::Binary},      {"a.hex.bin", ImageFormat::Binary},
        {"/x.hex/a", ImageFormat::Binary},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageFileCodec::ForFileName(c.name), c.format) << c.name;
    }
    EXPECT_EQ(ImageFileCodec::ForName("ihex"), ImageFormat::IntelHex);
    EXPECT_EQ(ImageFileCodec::ForName("srec"), ImageFormat::SRecord);
    EXPECT_EQ(ImageFileCodec::ForName("bin"), ImageFormat::Binary);
    // ForName knows the format names ihex, srec and bin. "hex" is only a file extension, so it
    // gives nullopt.
    EXPECT_EQ(ImageFileCodec::ForName("hex"), std::nullopt);
}

} // namespace
} // namespace fenro::test

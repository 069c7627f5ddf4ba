/*
 * Translates the texts the core shows by matching each against a fixed list of English texts and
 * printf formats. The first use builds a table that splits the list into exact texts, looked up in
 * a map, and formats, each cut into literal and conversion pieces. TranslateText tries the exact
 * map first, then each format in list order with a backtracking matcher that collects what each
 * conversion stood for. Fill puts those values, in order, into the translated format and sends
 * each %s value through TranslateText again, down to a fixed depth.
 */
#include "catalog/CoreTextFormats.h"

#include <map>
#include <optional>
#include <vector>

// lupdate finds the list below by this marker, in the context it names; the marker leaves the text.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace fenro {

namespace {

// Every text the core and fenro-cli show, in English as they stand (typos included), or as the printf
// format that builds them. A more specific format comes before a more general one it also matches.
constexpr const char* kTexts[] = {
    // Status line
    QT_TRANSLATE_NOOP("CoreTexts", "Idle"),
    QT_TRANSLATE_NOOP("CoreTexts", "Idle."),
    QT_TRANSLATE_NOOP("CoreTexts", "Try connect board..."),
    QT_TRANSLATE_NOOP("CoreTexts", "ROM read..."),
    QT_TRANSLATE_NOOP("CoreTexts", "Compare..."),
    QT_TRANSLATE_NOOP("CoreTexts", "Blank check..."),
    QT_TRANSLATE_NOOP("CoreTexts", "ROM write, DO NOT POWER OFF!"),
    QT_TRANSLATE_NOOP("CoreTexts", "ROM read at: 0x%04X"),
    QT_TRANSLATE_NOOP("CoreTexts", "ROM burn at: 0x%04X"),
    QT_TRANSLATE_NOOP("CoreTexts", "ROM compare at: 0x%04X"),
    QT_TRANSLATE_NOOP("CoreTexts", "ROM blank check at: 0x%04X"),
    QT_TRANSLATE_NOOP("CoreTexts", "FENRO_RESTART was sent."),
    QT_TRANSLATE_NOOP("CoreTexts", "RUN_ADDRESS was sent."),
    QT_TRANSLATE_NOOP("CoreTexts", "ERASE..."),
    // Board connection
    QT_TRANSLATE_NOOP("CoreTexts", "No ports find to connect board!"),
    QT_TRANSLATE_NOOP("CoreTexts", "No port selected to connect board!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Operation cancelled"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't open port!"),
    QT_TRANSLATE_NOOP("CoreTexts", "I/O port"),
    QT_TRANSLATE_NOOP("CoreTexts", "Incorrect board responce!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Board not found!"),
    // Device operations
    QT_TRANSLATE_NOOP("CoreTexts", "Sure?"),
    QT_TRANSLATE_NOOP("CoreTexts", "Unsupported Device!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Do you want burn ROM device with current buffer content?"),
    QT_TRANSLATE_NOOP("CoreTexts", "Compare failed at address %04X: Buffer = %02X ROM = %02X"),
    QT_TRANSLATE_NOOP("CoreTexts", "Compare ROM vs Buffer"),
    QT_TRANSLATE_NOOP("CoreTexts", "Blank check failed at address 0x%04X: Blank = 0x%02X ROM = 0x%02X"),
    QT_TRANSLATE_NOOP("CoreTexts", "Blank check ROM"),
    QT_TRANSLATE_NOOP("CoreTexts", "Burn failed at address = %04X"),
    QT_TRANSLATE_NOOP("CoreTexts", "BURN"),
    QT_TRANSLATE_NOOP("CoreTexts", "Compare process complete! \n ROM content match Buffer."),
    QT_TRANSLATE_NOOP("CoreTexts", "Compapre ROM vs Buffer"),
    QT_TRANSLATE_NOOP("CoreTexts", "Blank check process complete! \n ROM is empty."),
    QT_TRANSLATE_NOOP("CoreTexts", "Burn process complete!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Operation terminated!!!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Timeout"),
    QT_TRANSLATE_NOOP("CoreTexts", "Do you really want ERASE ROM device?"),
    QT_TRANSLATE_NOOP("CoreTexts", "ERASE"),
    QT_TRANSLATE_NOOP("CoreTexts", "ERASE process terminated due to timeout!"),
    QT_TRANSLATE_NOOP("CoreTexts", "ERASE process completed!"),
    QT_TRANSLATE_NOOP("CoreTexts", "ERASE process failed!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Stopped at address = 0x%04X."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "Stray bytes from the board at address %04X: its answers can't be told from "
                      "them. Operation terminated!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Slow pace: the board sends stray bytes"),
    QT_TRANSLATE_NOOP("CoreTexts", "Stop"),
    QT_TRANSLATE_NOOP("CoreTexts", "the image has bits above the low four at %u addresses; a K556RT4 keeps "
                                   "only the low four"),
    QT_TRANSLATE_NOOP(
        "CoreTexts",
        "The buffer holds data up to 0x%04X, beyond the %s's %u bytes: only %s will be burned. Burn anyway?"),
    QT_TRANSLATE_NOOP("CoreTexts", "Burn"),
    // List differences, auto program, verified read
    QT_TRANSLATE_NOOP("CoreTexts", "Auto program"),
    QT_TRANSLATE_NOOP("CoreTexts", "The device already holds the image."),
    QT_TRANSLATE_NOOP("CoreTexts", "The device matches the buffer."),
    QT_TRANSLATE_NOOP("CoreTexts", "%u bytes cannot be burned over what the device holds."),
    QT_TRANSLATE_NOOP("CoreTexts", "Programmed and verified: %d bytes, CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts", "Programmed: %d bytes, CRC-32 %08X."),
    // A K556RT4 holds the image's low nibbles
    QT_TRANSLATE_NOOP("CoreTexts", "Programmed and verified: %d bytes, low-nibble CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts", "Programmed: %d bytes, low-nibble CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "Programmed and verified: %d bytes, low-nibble CRC-32 %08X. The image has bits "
                      "above the low four at %u addresses; a K556RT4 keeps only the low four."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "Programmed: %d bytes, low-nibble CRC-32 %08X. The image has bits above the "
                      "low four at %u addresses; a K556RT4 keeps only the low four."),
    // The summary names only the kinds present, in this order.
    QT_TRANSLATE_NOOP("CoreTexts",
                      "%u of %u bytes differ: %u burnable, %u needs erase, %u cannot be changed"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of %u bytes differ: %u burnable, %u needs erase"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of %u bytes differ: %u burnable, %u cannot be changed"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of %u bytes differ: %u needs erase, %u cannot be changed"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of %u bytes differ: %u burnable"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of %u bytes differ: %u needs erase"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of %u bytes differ: %u cannot be changed"),
    QT_TRANSLATE_NOOP("CoreTexts", "burnable"),
    QT_TRANSLATE_NOOP("CoreTexts", "needs erase"),
    QT_TRANSLATE_NOOP("CoreTexts", "cannot be changed"),
    QT_TRANSLATE_NOOP("CoreTexts", "Address"),
    QT_TRANSLATE_NOOP("CoreTexts", "Buffer"),
    QT_TRANSLATE_NOOP("CoreTexts", "Device"),
    QT_TRANSLATE_NOOP("CoreTexts", "Verified read"),
    QT_TRANSLATE_NOOP("CoreTexts", "Both reads agree: %zu bytes, CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts", "All %zu reads agree: %zu bytes, CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts", "Both reads agree: %zu bytes, low-nibble CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts", "All %zu reads agree: %zu bytes, low-nibble CRC-32 %08X."),
    QT_TRANSLATE_NOOP("CoreTexts", "Reads differ at %u addresses: check the chip's seating and contacts."),
    QT_TRANSLATE_NOOP("CoreTexts", "First"),
    QT_TRANSLATE_NOOP("CoreTexts", "Second"),
    QT_TRANSLATE_NOOP("CoreTexts", "Bits that changed"),
    // Files
    QT_TRANSLATE_NOOP("CoreTexts", "Read File"),
    QT_TRANSLATE_NOOP("CoreTexts", "Compare with File"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't open source file!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Source file is too big!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Overwrite selected file?"),
    QT_TRANSLATE_NOOP("CoreTexts", "File already exist!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't create file to write!"),
    QT_TRANSLATE_NOOP("CoreTexts", "File error!"),
    QT_TRANSLATE_NOOP("CoreTexts", "File write done!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Different size ROM vs FILE!"),
    QT_TRANSLATE_NOOP("CoreTexts", "at address =%04X: Buffer =%02X vs File=%02X"),
    QT_TRANSLATE_NOOP("CoreTexts", "Buffer content is equial File!"),
    QT_TRANSLATE_NOOP("CoreTexts", "BIN to TEXT"),
    QT_TRANSLATE_NOOP("CoreTexts", "TEXT to BIN"),
    QT_TRANSLATE_NOOP("CoreTexts", "Done!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Cant't open destination file!"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't read file %s: nothing has been written to it yet"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't read file %s: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't write file %s: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't load file %s: line %u: %s"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The data in %s lies at %s, beyond the %s's %u bytes. Load it at device address 0?"),
    // A part of split or merge that cannot be opened, then the notes beside a fixed box (longer format first)
    QT_TRANSLATE_NOOP("CoreTexts", "Can't open source file %s: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't open %s: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "a device or socket, not a file"),
    QT_TRANSLATE_NOOP("CoreTexts", "in use (lock file %s)"),
    QT_TRANSLATE_NOOP("CoreTexts", "in use by another program, which holds it locked"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't create %s: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "it is the source file itself"),
    QT_TRANSLATE_NOOP("CoreTexts", "it is one of the source files"),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't name the output of %s: its name is shorter than three characters"),
    QT_TRANSLATE_NOOP("CoreTexts", "standard input"),
    QT_TRANSLATE_NOOP("CoreTexts", "standard output"),
    // Faults of a HEX or S-record file
    QT_TRANSLATE_NOOP("CoreTexts", "not an Intel HEX record"),
    QT_TRANSLATE_NOOP("CoreTexts", "not an S-record"),
    QT_TRANSLATE_NOOP("CoreTexts", "malformed record (not pairs of hex digits)"),
    QT_TRANSLATE_NOOP("CoreTexts", "malformed record (length does not match its byte count)"),
    QT_TRANSLATE_NOOP("CoreTexts", "malformed record (address record without 2 data bytes)"),
    QT_TRANSLATE_NOOP("CoreTexts", "bad checksum"),
    QT_TRANSLATE_NOOP("CoreTexts", "record after the end record"),
    QT_TRANSLATE_NOOP("CoreTexts", "unknown record type S4"),
    QT_TRANSLATE_NOOP("CoreTexts", "unknown record type %02X"),
    QT_TRANSLATE_NOOP("CoreTexts", "no end record (the file is cut short)"),
    QT_TRANSLATE_NOOP("CoreTexts", "data at address %04X given twice"),
    QT_TRANSLATE_NOOP("CoreTexts", "data at address %X, above FFFF"),
    QT_TRANSLATE_NOOP("CoreTexts", "record count %u but %u data records"),
    // Checksums and the hex view
    QT_TRANSLATE_NOOP("CoreTexts", "Checksums"),
    QT_TRANSLATE_NOOP("CoreTexts", "Size: %u bytes (%s)\nCRC-32: %s\nSHA-1: %s\nSum: %s\nLow-nibble CRC-32: "
                                   "%s\nLow-nibble SHA-1: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Size: %u bytes (%s)\nCRC-32: %s\nSHA-1: %s\nSum: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Go to address"),
    QT_TRANSLATE_NOOP("CoreTexts", "Not a hexadecimal address: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "No row of the view holds address %04X."),
    // Editing
    QT_TRANSLATE_NOOP("CoreTexts", "The buffer has changes that are not saved. Discard them?"),
    QT_TRANSLATE_NOOP("CoreTexts", "Paste"),
    QT_TRANSLATE_NOOP("CoreTexts", "Fill"),
    QT_TRANSLATE_NOOP("CoreTexts", "Find"),
    QT_TRANSLATE_NOOP("CoreTexts", "The clipboard holds no hexadecimal bytes to paste."),
    QT_TRANSLATE_NOOP("CoreTexts", "The clipboard holds no hexadecimal bytes to paste: %s."),
    QT_TRANSLATE_NOOP("CoreTexts", "not a hexadecimal byte: %s on line %u"),
    QT_TRANSLATE_NOOP("CoreTexts", "%u of the %u bytes pasted lie past the shown bytes and were left out."),
    QT_TRANSLATE_NOOP("CoreTexts", "Not a hexadecimal byte: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Not a hexadecimal byte sequence: %s"),
    QT_TRANSLATE_NOOP("CoreTexts", "Not found."),
    // Split and merge
    QT_TRANSLATE_NOOP("CoreTexts", "Split image"),
    QT_TRANSLATE_NOOP("CoreTexts", "Merge images"),
    QT_TRANSLATE_NOOP("CoreTexts", "The view shows no bytes to split."),
    QT_TRANSLATE_NOOP("CoreTexts", "The image is empty: nothing to split."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "An image of %u bytes cannot be split into even and odd bytes of one size."),
    QT_TRANSLATE_NOOP("CoreTexts", "Both parts would be written to %s: choose two files."),
    QT_TRANSLATE_NOOP("CoreTexts", "Image split into %s and %s."),
    QT_TRANSLATE_NOOP("CoreTexts", "The files differ in size: %s has %u bytes, %s has %u bytes."),
    QT_TRANSLATE_NOOP("CoreTexts", "Both files are empty: nothing to merge."),
    QT_TRANSLATE_NOOP("CoreTexts", "The merged image would hold %u bytes: more than the buffer's 65536."),
    QT_TRANSLATE_NOOP("CoreTexts", "%s is too big: an image holds at most 65536 bytes."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "dropped the high nibbles of %u bytes; a nibble merge takes only the low four "
                      "bits of each part's bytes"),
    // fenro-cli
    QT_TRANSLATE_NOOP("CoreTexts", "%s is empty: nothing to burn."),
    QT_TRANSLATE_NOOP("CoreTexts", "%s is empty: nothing to compare."),
    QT_TRANSLATE_NOOP("CoreTexts", "the board keeps sending bytes that answer no request; the rest goes one "
                                   "request at a time, each after a quiet moment on the line"),
    // Data beyond the device, refused; the longer forms first
    QT_TRANSLATE_NOOP("CoreTexts",
                      "%s holds data at %s, beyond the %s's %u bytes (--base 0x%04X takes it from "
                      "there)."),
    QT_TRANSLATE_NOOP("CoreTexts", "%s holds data at %s, beyond the %s's %u bytes."),
    QT_TRANSLATE_NOOP("CoreTexts", "%s holds data at %s, outside %s, the %s's %u bytes from --base 0x%04X "
                                   "(--base 0x%04X takes it from there)."),
    QT_TRANSLATE_NOOP("CoreTexts", "%s holds data at %s, outside %s, the %s's %u bytes from --base 0x%04X."),
    QT_TRANSLATE_NOOP("CoreTexts", "[y/N]"),
    QT_TRANSLATE_NOOP("CoreTexts", "yes (--yes)"),
    QT_TRANSLATE_NOOP("CoreTexts", "no (not a terminal; --yes answers Yes)"),
    // The operation log, on standard error
    QT_TRANSLATE_NOOP("CoreTexts",
                      "the operation log %s is locked by another program: lines are added without the lock"),
    // The window's additions
    QT_TRANSLATE_NOOP("CoreTexts", "Only one file can be read into the buffer at a time."),
    QT_TRANSLATE_NOOP("CoreTexts", "A folder cannot be read into the buffer: drop an image file."),
};

// One piece of a listed format: literal text, or a conversion (its letter) and the characters it takes.
struct Piece {
    // Text a literal piece must match exactly, a view into the listed string literal, which lives
    // for the whole run; empty for a conversion piece.
    std::string_view literal;
    // The conversion's letter, one of s, u, d, x or X; 0 marks a literal piece.
    char conversion = 0;
};

// A listed format ready for matching: source is the listed string itself, the key later handed to
// the lookup, and pieces is its cut-up form.
struct Format {
    const char* source;
    std::vector<Piece> pieces;
};

// Where a conversion lies in a text: start is the index of its %, end is one past its letter, so
// in "0x%04X" start is 2 and end is 6.
struct Conversion {
    std::size_t start;
    std::size_t end;
    char letter;
};

// ASCII 0 to 9 only, as the listed formats and the numbers printed into them use.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The first conversion at or after from: %s, %u, %d, %x, %X with a width (%02X) and a length (%04lX,
// %04llX, %zu) before the letter.
std::optional<Conversion> NextConversion(std::string_view text, std::size_t from) {
    // A % followed by anything but a conversion, such as "% " or "%%", is passed over and stays
    // part of the literal text around it.
    for (std::size_t at = text.find('%', from); at != std::string_view::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        // Skips the width: for "%04X" end moves from the 0 past the 4 to the X.
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        // Length prefixes are tried longest first and the empty one last, so "%04llX" gives the
        // letter X; the prefix is dropped, since only the letter decides what a value may hold.
        for (const std::string_view length : {"ll", "l", "z", ""}) {
            const std::size_t letter = end + length.size();
            // The letter must lie inside the text, so a % at the very end, or one followed only by
            // digits, is no conversion.
            if (text.substr(end).starts_with(length) && letter < text.size() &&
                std::string_view("sudxX").find(text[letter]) != std::string_view::npos) {
                // end is one past the letter, so the next search starts right after this
                // conversion.
                return Conversion{at, letter + 1, text[letter]};
            }
        }
    }
    return std::nullopt;
}

// Whether a conversion's value may hold c: %s anything, %u and %d decimal digits, %x and %X hex digits of
// their case.
bool Takes(char conversion, char c) {
    // NextConversion returns only these five letters, so the default case stands for X.
    switch (conversion) {
    case 's':
        return true;
    case 'u':
    case 'd':
        return IsDigit(c);
    case 'x':
        return IsDigit(c) || (c >= 'a' && c <= 'f');
    default:
        return IsDigit(c) || (c >= 'A' && c <= 'F');
    }
}

// Cuts a format into pieces in order, e.g. "%u of %u bytes" into %u, " of ", %u, " bytes". A text
// without conversions gives a single literal piece, which is how Texts tells exact texts from
// formats.
std::vector<Piece> Pieces(std::string_view format) {
    std::vector<Piece> pieces;
    std::size_t at = 0;
    for (auto conversion = NextConversion(format, 0); conversion;
         conversion = NextConversion(format, conversion->end)) {
        // Literal text between the previous conversion and this one; a leading conversion or two
        // adjacent ones add no literal piece.
        if (conversion->start > at) {
            pieces.push_back({format.substr(at, conversion->start - at)});
        }
        pieces.push_back({{}, conversion->letter});
        at = conversion->end;
    }
    // The literal after the last conversion, if any.
    if (at < format.size()) {
        pieces.push_back({format.substr(at)});
    }
    return pieces;
}

// What a text matched of a format: the values of its conversions in order, and a line break that ended
// the text after the format's end.
struct Match {
    // One view into the matched text per conversion, in the format's order; failed tries pop
    // theirs, so after a match exactly one value per conversion remains.
    std::vector<std::string_view> values;
    // Either empty or the single "\n" that followed the format's end.
    std::string_view lineBreak;
};

// Whether pieces[i...] match the text from at to its end. Each conversion takes as much as it can (a %s
// everything up to the last place where the rest still matches, since a path may hold ": " where the
// texts after it do not), then less.
bool Matches(const std::vector<Piece>& pieces, std::size_t i, std::string_view text, std::size_t at,
             Match& match) {
    // All pieces are used: the text must end here, or hold just one line break more. Example: "ROM
    // read at: 0x0100\n" against "ROM read at: 0x%04X" gives the value "0100" and lineBreak "\n".
    if (i == pieces.size()) {
        if (at == text.size()) {
            return true;
        }
        if (at + 1 == text.size() && text[at] == '\n') {
            match.lineBreak = text.substr(at);
            return true;
        }
        return false;
    }
    const Piece& piece = pieces[i];
    // A literal must stand at this point exactly before the rest is tried after it.
    if (piece.conversion == 0) {
        return text.substr(at).starts_with(piece.literal) &&
               Matches(pieces, i + 1, text, at + piece.literal.size(), match);
    }
    // Counts how far the conversion could reach: a %s to the end of the text, a number over its
    // run of allowed digits. The width is not checked, so "0x7" fits %04X as well.
    std::size_t longest = 0;
    while (at + longest < text.size() && Takes(piece.conversion, text[at + longest])) {
        ++longest;
    }
    // A number takes at least one character; a %s may be empty.
    const std::size_t shortest = piece.conversion == 's' ? 0 : 1;
    // The decrement in the test makes the first try the longest and the last the shortest, e.g.
    // lengths 3, 2, 1 for a run of three digits. In "Can't open C:/a: b.bin: in use" against
    // "Can't open %s: %s", the first %s falls back from the whole rest to "C:/a: b.bin", the
    // longest length after which ": " and the rest still match.
    for (std::size_t length = longest + 1; length-- > shortest;) {
        match.values.push_back(text.substr(at, length));
        if (Matches(pieces, i + 1, text, at + length, match)) {
            return true;
        }
        // This length failed further on: its value goes before a shorter one is tried.
        match.values.pop_back();
    }
    return false;
}

// The listed texts sorted for lookup: exact maps each text without conversions to its listed
// string, and formats keeps the others in list order, the order TranslateText tries them in.
struct Table {
    std::map<std::string_view, const char*> exact;
    std::vector<Format> formats;
};

const Table& Texts() {
    // Built on the first call only, once even when several threads call; later calls share it.
    static const Table table = [] {
        Table built;
        for (const char* source : kTexts) {
            std::vector<Piece> pieces = Pieces(source);
            if (pieces.size() == 1 && pieces.front().conversion == 0) {
                // The key views the listed string itself, so the map copies no text.
                built.exact.emplace(source, source);
            } else {
                // List order is kept here because the first matching format wins.
                built.formats.push_back({source, std::move(pieces)});
            }
        }
        return built;
    }();
    return table;
}

// Declared ahead because Fill and TranslateText call each other for %s values.
std::string TranslateText(std::string_view text, const CoreTextFormats::Lookup& lookup, int depth);

// The translated format with its conversions replaced, in order, by what the English text held there.
std::string Fill(std::string_view translated, const Match& match, const CoreTextFormats::Lookup& lookup,
                 int depth) {
    std::string result;
    std::size_t at = 0;
    std::size_t value = 0;
    // Walks the translation's own conversions: the nth of them takes the nth value of the English
    // text whatever its width, so a value goes in as the English text held it, "0100" staying
    // "0100" under a %X.
    for (auto conversion = NextConversion(translated, 0); conversion;
         conversion = NextConversion(translated, conversion->end), ++value) {
        result += translated.substr(at, conversion->start - at);
        // A translation with more conversions than values leaves the extra ones empty; one with
        // fewer drops the unused values.
        const std::string_view english =
            value < match.values.size() ? match.values[value] : std::string_view();
        // A fault or a name inside a text ("... line 3: bad checksum") is itself a listed text.
        result +=
            conversion->letter == 's' ? TranslateText(english, lookup, depth + 1) : std::string(english);
        at = conversion->end;
    }
    // The literal after the last conversion, then the line break the English text ended with.
    result += translated.substr(at);
    result += match.lineBreak;
    return result;
}

// depth counts how many %s values deep the text lies, 0 for the text Translate was given.
std::string TranslateText(std::string_view text, const CoreTextFormats::Lookup& lookup, int depth) {
    const Table& table = Texts();
    // A whole listed text is tried first, at any depth, e.g. "bad checksum" as the last value of
    // "Can't load file %s: line %u: %s".
    if (const auto exact = table.exact.find(text); exact != table.exact.end()) {
        return lookup(exact->second);
    }
    // Formats are matched only at depths 0 to 2; deeper values are translated only as exact texts,
    // which bounds the recursion through Fill.
    if (depth > 2) {
        return std::string(text);
    }
    // The first matching format in list order wins: "Can't open source file a.bin: in use" also
    // fits "Can't open %s: %s" with the value "source file a.bin", so the longer format is listed
    // first.
    for (const Format& format : table.formats) {
        Match match;
        if (!Matches(format.pieces, 0, text, 0, match)) {
            continue;
        }
        // The lookup gets the listed format, not the text, since the format is what the catalog
        // holds.
        const std::string translated = lookup(format.source);
        // Returning here also leaves the %s values inside untranslated, since Fill is not reached.
        if (translated == format.source) {
            return std::string(text); // no translation: the English text stays exactly as it was
        }
        return Fill(translated, match, lookup, depth);
    }
    // No listed text or format fits: the text goes back as given.
    return std::string(text);
}

} // namespace

std::string CoreTextFormats::Translate(std::string_view text, const Lookup& lookup) {
    // An empty lookup can't be called, so the text comes back unchanged; so does an empty text,
    // without any lookup.
    if (!lookup || text.empty()) {
        return std::string(text);
    }
    return TranslateText(text, lookup, 0);
}

std::span<const char* const> CoreTextFormats::Sources() {
    // A span over the static list, so it stays valid for the whole run.
    return kTexts;
}

} // namespace fenro

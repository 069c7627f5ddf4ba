#include "texts/CoreTexts.h"

#include <QHash>
#include <QRegularExpression>
#include <QtGlobal>

#include <vector>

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

// One listed format as a pattern: the literal parts escaped, each conversion a capture.
struct Format {
    const char* source;
    QRegularExpression pattern;
};

const QRegularExpression& Conversion() {
    // %s, %u, %d, %X, %02X, %04lX, %04llX, %zu ...
    static const QRegularExpression conversion(QStringLiteral("%[0-9]*(?:ll|l|z)?[sudxX]"));
    return conversion;
}

QString CaptureFor(QStringView conversion) {
    switch (conversion.back().toLatin1()) {
    case 's':
        return QStringLiteral("([\\s\\S]*)"); // greedy: a path may hold ": ", the texts after it do not
    case 'u':
    case 'd':
        return QStringLiteral("([0-9]+)");
    case 'x':
        return QStringLiteral("([0-9a-f]+)");
    default:
        return QStringLiteral("([0-9A-F]+)");
    }
}

struct Table {
    QHash<QString, const char*> exact;
    std::vector<Format> formats;
};

const Table& Texts() {
    static const Table table = [] {
        Table built;
        for (const char* source : kTexts) {
            const QString text = QString::fromUtf8(source);
            if (!Conversion().match(text).hasMatch()) {
                built.exact.insert(text, source);
                continue;
            }
            QString pattern = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = Conversion().globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                pattern += QRegularExpression::escape(text.mid(at, match.capturedStart() - at));
                pattern += CaptureFor(match.capturedView());
                at = match.capturedEnd();
            }
            pattern += QRegularExpression::escape(text.mid(at)) + QStringLiteral("$");
            built.formats.push_back({source, QRegularExpression(pattern)});
        }
        return built;
    }();
    return table;
}

QString TranslateText(const QString& text, const CoreTexts::Lookup& lookup, int depth);

// The translated format with its conversions replaced, in order, by what the English text held there.
QString Fill(const QString& translated, const QRegularExpressionMatch& match, const CoreTexts::Lookup& lookup,
             int depth) {
    QString result;
    qsizetype at = 0;
    int capture = 1;
    for (auto it = Conversion().globalMatch(translated); it.hasNext(); ++capture) {
        const QRegularExpressionMatch conversion = it.next();
        result += translated.mid(at, conversion.capturedStart() - at);
        const QString value = match.captured(capture);
        // A fault or a name inside a text ("... line 3: bad checksum") is itself a listed text.
        result += conversion.capturedView().back() == QLatin1Char('s')
                      ? TranslateText(value, lookup, depth + 1)
                      : value;
        at = conversion.capturedEnd();
    }
    return result + translated.mid(at);
}

QString TranslateText(const QString& text, const CoreTexts::Lookup& lookup, int depth) {
    const Table& table = Texts();
    if (const auto exact = table.exact.constFind(text); exact != table.exact.constEnd()) {
        return lookup(exact.value());
    }
    if (depth > 2) {
        return text;
    }
    for (const Format& format : table.formats) {
        const QRegularExpressionMatch match = format.pattern.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const QString translated = lookup(format.source);
        if (translated == QString::fromUtf8(format.source)) {
            return text; // no translation: the English text stays exactly as it was
        }
        return Fill(translated, match, lookup, depth);
    }
    return text;
}

} // namespace

std::string CoreTexts::Translate(std::string_view text, const Lookup& lookup) {
    if (!lookup || text.empty()) {
        return std::string(text);
    }
    return TranslateText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), lookup, 0)
        .toStdString();
}

} // namespace fenro

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CFenroDlg</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read to Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write from Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare to Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT to BIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BIN to TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReScan Serial Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn from Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read to buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare to buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Address Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Programmator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data in Buffer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoreTexts</name>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try connect board...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM read...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank check...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM write, DO NOT POWER OFF!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM read at: 0x%04X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM burn at: 0x%04X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM compare at: 0x%04X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM blank check at: 0x%04X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FENRO_RESTART was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RUN_ADDRESS was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No ports find to connect board!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port selected to connect board!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect board responce!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported Device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want burn ROM device with current buffer content?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare failed at address %04X: Buffer = %02X ROM = %02X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare ROM vs Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank check failed at address 0x%04X: Blank = 0x%02X ROM = 0x%02X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank check ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn failed at address = %04X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BURN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare process complete! 
 ROM content match Buffer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compapre ROM vs Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank check process complete! 
 ROM is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn process complete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation terminated!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want ERASE ROM device?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERASE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERASE process terminated due to timeout!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERASE process completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERASE process failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open source file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source file is too big!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite selected file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File already exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create file to write!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File write done!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Different size ROM vs FILE!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at address =%04X: Buffer =%02X vs File=%02X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buffer content is equial File!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BIN to TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT to BIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cant&apos;t open destination file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read file %s: nothing has been written to it yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read file %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write file %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t load file %s: line %u: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an Intel HEX record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an S-record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed record (not pairs of hex digits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed record (length does not match its byte count)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed record (address record without 2 data bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record after the end record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown record type S4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown record type %02X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no end record (the file is cut short)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data at address %04X given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data at address %X, above FFFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record count %u but %u data records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checksums</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: %u bytes (%s)
CRC-32: %s
SHA-1: %s
Sum: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a hexadecimal address: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No row of the view holds address %04X.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s is empty: nothing to burn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s is empty: nothing to compare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the board keeps sending bytes that answer no request; the rest goes one request at a time, as with --paced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[y/N]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes (--yes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no (not a terminal; --yes answers Yes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one file can be read into the buffer at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder cannot be read into the buffer: drop an image file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>No recent files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

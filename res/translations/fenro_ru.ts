<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CFenroDlg</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Read to Buffer</source>
        <translation>Прочитать в буфер</translation>
    </message>
    <message>
        <source>Write from Buffer</source>
        <translation>Записать из буфера</translation>
    </message>
    <message>
        <source>Compare to Buffer</source>
        <translation>Сравнить с буфером</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>TEXT to BIN</source>
        <translation>TEXT в BIN</translation>
    </message>
    <message>
        <source>BIN to TEXT</source>
        <translation>BIN в TEXT</translation>
    </message>
    <message>
        <source>ReScan Serial Ports</source>
        <translation>Обновить список COM-портов</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Микросхема</translation>
    </message>
    <message>
        <source>Burn from Buffer</source>
        <translation>Прошить из буфера</translation>
    </message>
    <message>
        <source>Read to buffer</source>
        <translation>Прочитать в буфер</translation>
    </message>
    <message>
        <source>Blank check</source>
        <translation>Проверка на чистоту</translation>
    </message>
    <message>
        <source>Compare to buffer</source>
        <translation>Сравнить с буфером</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Стереть</translation>
    </message>
    <message>
        <source>Run Address Count</source>
        <translation>Запустить счётчик адреса</translation>
    </message>
    <message>
        <source>Restart Programmator</source>
        <translation>Перезапустить программатор</translation>
    </message>
    <message>
        <source>Connection Port</source>
        <translation>Порт подключения</translation>
    </message>
    <message>
        <source>Select ROM</source>
        <translation>Выбор ПЗУ</translation>
    </message>
    <message>
        <source>Data in Buffer</source>
        <translation>Данные в буфере</translation>
    </message>
    <message>
        <source>Op Type</source>
        <translation>Операция</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Недавние файлы</translation>
    </message>
    <message>
        <source>Operation log…</source>
        <translation>Журнал операций…</translation>
    </message>
</context>
<context>
    <name>CoreTexts</name>
    <message>
        <source>Idle</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Idle.</source>
        <translation>Ожидание.</translation>
    </message>
    <message>
        <source>Try connect board...</source>
        <translation>Подключение к программатору...</translation>
    </message>
    <message>
        <source>ROM read...</source>
        <translation>Чтение ПЗУ...</translation>
    </message>
    <message>
        <source>Compare...</source>
        <translation>Сравнение...</translation>
    </message>
    <message>
        <source>Blank check...</source>
        <translation>Проверка на чистоту...</translation>
    </message>
    <message>
        <source>ROM write, DO NOT POWER OFF!</source>
        <translation>Запись ПЗУ, НЕ ОТКЛЮЧАЙТЕ ПИТАНИЕ!</translation>
    </message>
    <message>
        <source>ROM read at: 0x%04X</source>
        <translation>Чтение ПЗУ: 0x%04X</translation>
    </message>
    <message>
        <source>ROM burn at: 0x%04X</source>
        <translation>Прошивка ПЗУ: 0x%04X</translation>
    </message>
    <message>
        <source>ROM compare at: 0x%04X</source>
        <translation>Сравнение ПЗУ: 0x%04X</translation>
    </message>
    <message>
        <source>ROM blank check at: 0x%04X</source>
        <translation>Проверка ПЗУ на чистоту: 0x%04X</translation>
    </message>
    <message>
        <source>FENRO_RESTART was sent.</source>
        <translation>Команда FENRO_RESTART отправлена.</translation>
    </message>
    <message>
        <source>RUN_ADDRESS was sent.</source>
        <translation>Команда RUN_ADDRESS отправлена.</translation>
    </message>
    <message>
        <source>No ports find to connect board!</source>
        <translation>Не найдено ни одного порта для подключения программатора!</translation>
    </message>
    <message>
        <source>No port selected to connect board!</source>
        <translation>Не выбран порт для подключения программатора!</translation>
    </message>
    <message>
        <source>Operation cancelled</source>
        <translation>Операция отменена</translation>
    </message>
    <message>
        <source>Can&apos;t open port!</source>
        <translation>Не удаётся открыть порт!</translation>
    </message>
    <message>
        <source>I/O port</source>
        <translation>Порт ввода-вывода</translation>
    </message>
    <message>
        <source>Incorrect board responce!</source>
        <translation>Неверный ответ программатора!</translation>
    </message>
    <message>
        <source>Board not found!</source>
        <translation>Программатор не найден!</translation>
    </message>
    <message>
        <source>Sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>Unsupported Device!</source>
        <translation>Микросхема не поддерживается!</translation>
    </message>
    <message>
        <source>Do you want burn ROM device with current buffer content?</source>
        <translation>Прошить микросхему текущим содержимым буфера?</translation>
    </message>
    <message>
        <source>Compare failed at address %04X: Buffer = %02X ROM = %02X</source>
        <translation>Несовпадение по адресу %04X: буфер = %02X ПЗУ = %02X</translation>
    </message>
    <message>
        <source>Compare ROM vs Buffer</source>
        <translation>Сравнение ПЗУ с буфером</translation>
    </message>
    <message>
        <source>Blank check failed at address 0x%04X: Blank = 0x%02X ROM = 0x%02X</source>
        <translation>ПЗУ не чистая по адресу 0x%04X: чистое значение = 0x%02X ПЗУ = 0x%02X</translation>
    </message>
    <message>
        <source>Blank check ROM</source>
        <translation>Проверка ПЗУ на чистоту</translation>
    </message>
    <message>
        <source>Burn failed at address = %04X</source>
        <translation>Ошибка прошивки по адресу = %04X</translation>
    </message>
    <message>
        <source>BURN</source>
        <translation>ПРОШИВКА</translation>
    </message>
    <message>
        <source>Compare process complete! 
 ROM content match Buffer.</source>
        <translation>Сравнение завершено! 
 Содержимое ПЗУ совпадает с буфером.</translation>
    </message>
    <message>
        <source>Compapre ROM vs Buffer</source>
        <translation>Сравнение ПЗУ с буфером</translation>
    </message>
    <message>
        <source>Blank check process complete! 
 ROM is empty.</source>
        <translation>Проверка на чистоту завершена! 
 ПЗУ чистая.</translation>
    </message>
    <message>
        <source>Burn process complete!</source>
        <translation>Прошивка завершена!</translation>
    </message>
    <message>
        <source>Operation terminated!!!</source>
        <translation>Операция прервана!!!</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Время ожидания истекло</translation>
    </message>
    <message>
        <source>Do you really want ERASE ROM device?</source>
        <translation>Действительно стереть микросхему?</translation>
    </message>
    <message>
        <source>ERASE</source>
        <translation>СТИРАНИЕ</translation>
    </message>
    <message>
        <source>ERASE process terminated due to timeout!</source>
        <translation>Стирание прервано: истекло время ожидания!</translation>
    </message>
    <message>
        <source>ERASE process completed!</source>
        <translation>Стирание завершено!</translation>
    </message>
    <message>
        <source>ERASE process failed!</source>
        <translation>Стирание не удалось!</translation>
    </message>
    <message>
        <source>Read File</source>
        <translation>Чтение файла</translation>
    </message>
    <message>
        <source>Compare with File</source>
        <translation>Сравнение с файлом</translation>
    </message>
    <message>
        <source>Can&apos;t open source file!</source>
        <translation>Не удаётся открыть исходный файл!</translation>
    </message>
    <message>
        <source>Source file is too big!</source>
        <translation>Исходный файл слишком велик!</translation>
    </message>
    <message>
        <source>Overwrite selected file?</source>
        <translation>Перезаписать выбранный файл?</translation>
    </message>
    <message>
        <source>File already exist!</source>
        <translation>Файл уже существует!</translation>
    </message>
    <message>
        <source>Can&apos;t create file to write!</source>
        <translation>Не удаётся создать файл для записи!</translation>
    </message>
    <message>
        <source>File error!</source>
        <translation>Ошибка файла!</translation>
    </message>
    <message>
        <source>File write done!</source>
        <translation>Файл записан!</translation>
    </message>
    <message>
        <source>Different size ROM vs FILE!</source>
        <translation>Размеры ПЗУ и файла различаются!</translation>
    </message>
    <message>
        <source>at address =%04X: Buffer =%02X vs File=%02X</source>
        <translation>по адресу =%04X: буфер =%02X, файл =%02X</translation>
    </message>
    <message>
        <source>Buffer content is equial File!</source>
        <translation>Содержимое буфера совпадает с файлом!</translation>
    </message>
    <message>
        <source>BIN to TEXT</source>
        <translation>BIN в TEXT</translation>
    </message>
    <message>
        <source>TEXT to BIN</source>
        <translation>TEXT в BIN</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Готово!</translation>
    </message>
    <message>
        <source>Cant&apos;t open destination file!</source>
        <translation>Не удаётся открыть файл назначения!</translation>
    </message>
    <message>
        <source>Can&apos;t read file %s: nothing has been written to it yet</source>
        <translation>Не удаётся прочитать файл %s: в него ещё ничего не записано</translation>
    </message>
    <message>
        <source>Can&apos;t read file %s: %s</source>
        <translation>Не удаётся прочитать файл %s: %s</translation>
    </message>
    <message>
        <source>Can&apos;t write file %s: %s</source>
        <translation>Не удаётся записать файл %s: %s</translation>
    </message>
    <message>
        <source>Can&apos;t load file %s: line %u: %s</source>
        <translation>Не удаётся загрузить файл %s: строка %u: %s</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>стандартный вывод</translation>
    </message>
    <message>
        <source>not an Intel HEX record</source>
        <translation>не запись Intel HEX</translation>
    </message>
    <message>
        <source>not an S-record</source>
        <translation>не S-запись</translation>
    </message>
    <message>
        <source>malformed record (not pairs of hex digits)</source>
        <translation>повреждённая запись (не пары шестнадцатеричных цифр)</translation>
    </message>
    <message>
        <source>malformed record (length does not match its byte count)</source>
        <translation>повреждённая запись (длина не совпадает с числом байтов)</translation>
    </message>
    <message>
        <source>malformed record (address record without 2 data bytes)</source>
        <translation>повреждённая запись (адресная запись без 2 байтов данных)</translation>
    </message>
    <message>
        <source>bad checksum</source>
        <translation>неверная контрольная сумма</translation>
    </message>
    <message>
        <source>record after the end record</source>
        <translation>запись после завершающей записи</translation>
    </message>
    <message>
        <source>unknown record type S4</source>
        <translation>неизвестный тип записи S4</translation>
    </message>
    <message>
        <source>unknown record type %02X</source>
        <translation>неизвестный тип записи %02X</translation>
    </message>
    <message>
        <source>no end record (the file is cut short)</source>
        <translation>нет завершающей записи (файл обрезан)</translation>
    </message>
    <message>
        <source>data at address %04X given twice</source>
        <translation>данные по адресу %04X заданы дважды</translation>
    </message>
    <message>
        <source>data at address %X, above FFFF</source>
        <translation>данные по адресу %X, выше FFFF</translation>
    </message>
    <message>
        <source>record count %u but %u data records</source>
        <translation>счётчик записей %u, но записей данных %u</translation>
    </message>
    <message>
        <source>Checksums</source>
        <translation>Контрольные суммы</translation>
    </message>
    <message>
        <source>Size: %u bytes (%s)
CRC-32: %s
SHA-1: %s
Sum: %s</source>
        <translation>Размер: %u байт (%s)
CRC-32: %s
SHA-1: %s
Сумма: %s</translation>
    </message>
    <message>
        <source>Go to address</source>
        <translation>Перейти к адресу</translation>
    </message>
    <message>
        <source>Not a hexadecimal address: %s</source>
        <translation>Не шестнадцатеричный адрес: %s</translation>
    </message>
    <message>
        <source>No row of the view holds address %04X.</source>
        <translation>Ни одна строка таблицы не содержит адрес %04X.</translation>
    </message>
    <message>
        <source>%s is empty: nothing to burn.</source>
        <translation>%s пуст: прошивать нечего.</translation>
    </message>
    <message>
        <source>%s is empty: nothing to compare.</source>
        <translation>%s пуст: сравнивать нечего.</translation>
    </message>
    <message>
        <source>the board keeps sending bytes that answer no request; the rest goes one request at a time, as with --paced</source>
        <translation>программатор присылает байты, не отвечающие ни на один запрос; остаток идёт по одному запросу за раз, как с --paced</translation>
    </message>
    <message>
        <source>[y/N]</source>
        <translation>[д/Н]</translation>
    </message>
    <message>
        <source>yes (--yes)</source>
        <translation>да (--yes)</translation>
    </message>
    <message>
        <source>no (not a terminal; --yes answers Yes)</source>
        <translation>нет (не терминал; --yes отвечает «да»)</translation>
    </message>
    <message>
        <source>Only one file can be read into the buffer at a time.</source>
        <translation>В буфер можно прочитать только один файл за раз.</translation>
    </message>
    <message>
        <source>A folder cannot be read into the buffer: drop an image file.</source>
        <translation>Папку нельзя прочитать в буфер: перетащите файл образа.</translation>
    </message>
</context>
<context>
    <name>HexViewMenu</name>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Checksums…</source>
        <translation>Контрольные суммы…</translation>
    </message>
    <message>
        <source>Go to address…</source>
        <translation>Перейти к адресу…</translation>
    </message>
    <message>
        <source>Address (hex):</source>
        <translation>Адрес (hex):</translation>
    </message>
</context>
<context>
    <name>HexViewModel</name>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>No recent files</source>
        <translation>Нет недавних файлов</translation>
    </message>
</context>
<context>
    <name>fenro::OperationLogWindow</name>
    <message>
        <source>Save…</source>
        <translation>Сохранить…</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Operation log</source>
        <translation>Журнал операций</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
</TS>

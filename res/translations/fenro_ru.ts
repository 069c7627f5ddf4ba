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
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>List differences…</source>
        <translation>Список различий…</translation>
    </message>
    <message>
        <source>Auto program…</source>
        <translation>Автопрошивка…</translation>
    </message>
    <message>
        <source>Verified read</source>
        <translation>Чтение с проверкой</translation>
    </message>
    <message>
        <source>Fast pace</source>
        <translation>Быстрый темп</translation>
    </message>
    <message>
        <source>An operation is running. Stop it and close?</source>
        <translation>Идёт операция. Остановить её и закрыть окно?</translation>
    </message>
    <message>
        <source>Stop and close</source>
        <translation>Остановить и закрыть</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Check before burning</source>
        <translation>Проверять перед прошивкой</translation>
    </message>
    <message>
        <source>Verify after burning</source>
        <translation>Сверять после прошивки</translation>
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
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>ERASE...</source>
        <translation>СТИРАНИЕ...</translation>
    </message>
    <message>
        <source>Stopped at address = 0x%04X.</source>
        <translation>Остановлено по адресу = 0x%04X.</translation>
    </message>
    <message>
        <source>Stray bytes from the board at address %04X: its answers can&apos;t be told from them. Operation terminated!</source>
        <translation>Лишние байты от платы по адресу %04X: её ответы от них не отличить. Операция прервана!</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановка</translation>
    </message>
    <message>
        <source>the image has bits above the low four at %u addresses; a K556RT4 keeps only the low four</source>
        <translation>в образе есть биты выше младших четырёх (адресов: %u); K556RT4 хранит только младшие четыре</translation>
    </message>
    <message>
        <source>The buffer holds data up to 0x%04X, beyond the %s&apos;s %u bytes: only %s will be burned. Burn anyway?</source>
        <translation>Данные в буфере доходят до 0x%04X, за пределы %s (%u байт): будет прошито только %s. Всё равно прошить?</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Auto program</source>
        <translation>Автопрошивка</translation>
    </message>
    <message>
        <source>The device already holds the image.</source>
        <translation>Микросхема уже содержит этот образ.</translation>
    </message>
    <message>
        <source>The device matches the buffer.</source>
        <translation>Микросхема совпадает с буфером.</translation>
    </message>
    <message>
        <source>%u bytes cannot be burned over what the device holds.</source>
        <translation>Байтов, которые нельзя прошить поверх содержимого микросхемы: %u.</translation>
    </message>
    <message>
        <source>Programmed and verified: %d bytes, CRC-32 %08X.</source>
        <translation>Прошито и сверено: %d байт, CRC-32 %08X.</translation>
    </message>
    <message>
        <source>Programmed: %d bytes, CRC-32 %08X.</source>
        <translation>Прошито: %d байт, CRC-32 %08X.</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u burnable, %u needs erase, %u cannot be changed</source>
        <translation>Различаются %u из %u байт: можно прошить — %u, нужно стереть — %u, нельзя изменить — %u</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u burnable, %u needs erase</source>
        <translation>Различаются %u из %u байт: можно прошить — %u, нужно стереть — %u</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u burnable, %u cannot be changed</source>
        <translation>Различаются %u из %u байт: можно прошить — %u, нельзя изменить — %u</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u needs erase, %u cannot be changed</source>
        <translation>Различаются %u из %u байт: нужно стереть — %u, нельзя изменить — %u</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u burnable</source>
        <translation>Различаются %u из %u байт: можно прошить — %u</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u needs erase</source>
        <translation>Различаются %u из %u байт: нужно стереть — %u</translation>
    </message>
    <message>
        <source>%u of %u bytes differ: %u cannot be changed</source>
        <translation>Различаются %u из %u байт: нельзя изменить — %u</translation>
    </message>
    <message>
        <source>burnable</source>
        <translation>можно прошить</translation>
    </message>
    <message>
        <source>needs erase</source>
        <translation>нужно стереть</translation>
    </message>
    <message>
        <source>cannot be changed</source>
        <translation>нельзя изменить</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Буфер</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Микросхема</translation>
    </message>
    <message>
        <source>Verified read</source>
        <translation>Чтение с проверкой</translation>
    </message>
    <message>
        <source>Both reads agree: %zu bytes, CRC-32 %08X.</source>
        <translation>Оба чтения совпадают: %zu байт, CRC-32 %08X.</translation>
    </message>
    <message>
        <source>All %zu reads agree: %zu bytes, CRC-32 %08X.</source>
        <translation>Все чтения (%zu) совпадают: %zu байт, CRC-32 %08X.</translation>
    </message>
    <message>
        <source>Reads differ at %u addresses: check the chip&apos;s seating and contacts.</source>
        <translation>Чтения различаются (адресов: %u): проверьте, как микросхема сидит в панели, и её контакты.</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Первое</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Второе</translation>
    </message>
    <message>
        <source>Bits that changed</source>
        <translation>Изменившиеся биты</translation>
    </message>
    <message>
        <source>The data in %s lies at %s, beyond the %s&apos;s %u bytes. Load it at device address 0?</source>
        <translation>Данные в %s лежат по адресам %s, за пределами %s (%u байт). Загрузить их с адреса 0 микросхемы?</translation>
    </message>
    <message>
        <source>Can&apos;t open source file %s: %s</source>
        <translation>Не удаётся открыть исходный файл %s: %s</translation>
    </message>
    <message>
        <source>Can&apos;t open %s: %s</source>
        <translation>Не удаётся открыть %s: %s</translation>
    </message>
    <message>
        <source>a device or socket, not a file</source>
        <translation>это устройство или сокет, а не файл</translation>
    </message>
    <message>
        <source>in use (lock file %s)</source>
        <translation>занят (файл блокировки %s)</translation>
    </message>
    <message>
        <source>in use by another program, which holds it locked</source>
        <translation>занят другой программой, которая его заблокировала</translation>
    </message>
    <message>
        <source>Can&apos;t create %s: %s</source>
        <translation>Не удаётся создать %s: %s</translation>
    </message>
    <message>
        <source>it is the source file itself</source>
        <translation>это сам исходный файл</translation>
    </message>
    <message>
        <source>it is one of the source files</source>
        <translation>это один из исходных файлов</translation>
    </message>
    <message>
        <source>Can&apos;t name the output of %s: its name is shorter than three characters</source>
        <translation>Не удаётся дать имя результату для %s: его имя короче трёх символов</translation>
    </message>
    <message>
        <source>Size: %u bytes (%s)
CRC-32: %s
SHA-1: %s
Sum: %s
Low-nibble CRC-32: %s
Low-nibble SHA-1: %s</source>
        <translation>Размер: %u байт (%s)
CRC-32: %s
SHA-1: %s
Сумма: %s
CRC-32 младших тетрад: %s
SHA-1 младших тетрад: %s</translation>
    </message>
    <message>
        <source>The buffer has changes that are not saved. Discard them?</source>
        <translation>В буфере есть несохранённые изменения. Отбросить их?</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заполнение</translation>
    </message>
    <message>
        <source>The clipboard holds no hexadecimal bytes to paste.</source>
        <translation>В буфере обмена нет шестнадцатеричных байтов для вставки.</translation>
    </message>
    <message>
        <source>The clipboard holds no hexadecimal bytes to paste: %s.</source>
        <translation>В буфере обмена нет шестнадцатеричных байтов для вставки: %s.</translation>
    </message>
    <message>
        <source>not a hexadecimal byte: %s on line %u</source>
        <translation>не шестнадцатеричный байт: %s в строке %u</translation>
    </message>
    <message>
        <source>%u of the %u bytes pasted lie past the shown bytes and were left out.</source>
        <translation>%u из %u вставляемых байт лежат за показанными байтами и пропущены.</translation>
    </message>
    <message>
        <source>Not a hexadecimal byte: %s</source>
        <translation>Не шестнадцатеричный байт: %s</translation>
    </message>
    <message>
        <source>Not a hexadecimal byte sequence: %s</source>
        <translation>Не последовательность шестнадцатеричных байтов: %s</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Не найдено.</translation>
    </message>
    <message>
        <source>Split image</source>
        <translation>Разделение образа</translation>
    </message>
    <message>
        <source>Merge images</source>
        <translation>Объединение образов</translation>
    </message>
    <message>
        <source>The view shows no bytes to split.</source>
        <translation>В таблице нет байтов для разделения.</translation>
    </message>
    <message>
        <source>The image is empty: nothing to split.</source>
        <translation>Образ пуст: разделять нечего.</translation>
    </message>
    <message>
        <source>An image of %u bytes cannot be split into even and odd bytes of one size.</source>
        <translation>Образ из %u байт нельзя разделить на чётные и нечётные байты одного размера.</translation>
    </message>
    <message>
        <source>Both parts would be written to %s: choose two files.</source>
        <translation>Обе части были бы записаны в %s: выберите два файла.</translation>
    </message>
    <message>
        <source>Image split into %s and %s.</source>
        <translation>Образ разделён на %s и %s.</translation>
    </message>
    <message>
        <source>The files differ in size: %s has %u bytes, %s has %u bytes.</source>
        <translation>Размеры файлов различаются: в %s %u байт, в %s %u байт.</translation>
    </message>
    <message>
        <source>Both files are empty: nothing to merge.</source>
        <translation>Оба файла пусты: объединять нечего.</translation>
    </message>
    <message>
        <source>The merged image would hold %u bytes: more than the buffer&apos;s 65536.</source>
        <translation>Объединённый образ занял бы %u байт: больше, чем 65536 байт буфера.</translation>
    </message>
    <message>
        <source>%s is too big: an image holds at most 65536 bytes.</source>
        <translation>%s слишком велик: образ вмещает не более 65536 байт.</translation>
    </message>
    <message>
        <source>dropped the high nibbles of %u bytes; a nibble merge takes only the low four bits of each part&apos;s bytes</source>
        <translation>отброшены старшие полубайты у %u байт; слияние полубайтов берёт из каждого байта частей только младшие четыре бита</translation>
    </message>
    <message>
        <source>the board keeps sending bytes that answer no request; the rest goes one request at a time, each after a quiet moment on the line</source>
        <translation>программатор присылает байты, не отвечающие ни на один запрос; остаток идёт по одному запросу за раз, каждый после паузы на линии</translation>
    </message>
    <message>
        <source>%s holds data at %s, beyond the %s&apos;s %u bytes (--base 0x%04X takes it from there).</source>
        <translation>%s содержит данные по адресам %s, за пределами %s (%u байт); --base 0x%04X возьмёт их оттуда.</translation>
    </message>
    <message>
        <source>%s holds data at %s, beyond the %s&apos;s %u bytes.</source>
        <translation>%s содержит данные по адресам %s, за пределами %s (%u байт).</translation>
    </message>
    <message>
        <source>%s holds data at %s, outside %s, the %s&apos;s %u bytes from --base 0x%04X (--base 0x%04X takes it from there).</source>
        <translation>%s содержит данные по адресам %s, вне %s — области %s (%u байт) от --base 0x%04X; --base 0x%04X возьмёт их оттуда.</translation>
    </message>
    <message>
        <source>%s holds data at %s, outside %s, the %s&apos;s %u bytes from --base 0x%04X.</source>
        <translation>%s содержит данные по адресам %s, вне %s — области %s (%u байт) от --base 0x%04X.</translation>
    </message>
    <message>
        <source>Slow pace: the board sends stray bytes</source>
        <translation>Медленный темп: программатор присылает лишние байты</translation>
    </message>
    <message>
        <source>the operation log %s is locked by another program: lines are added without the lock</source>
        <translation>журнал операций %s заблокирован другой программой: строки добавляются без блокировки</translation>
    </message>
    <message>
        <source>Programmed and verified: %d bytes, low-nibble CRC-32 %08X.</source>
        <translation>Прошито и сверено: %d байт, CRC-32 младших тетрад %08X.</translation>
    </message>
    <message>
        <source>Programmed: %d bytes, low-nibble CRC-32 %08X.</source>
        <translation>Прошито: %d байт, CRC-32 младших тетрад %08X.</translation>
    </message>
    <message>
        <source>Programmed and verified: %d bytes, low-nibble CRC-32 %08X. The image has bits above the low four at %u addresses; a K556RT4 keeps only the low four.</source>
        <translation>Прошито и сверено: %d байт, CRC-32 младших тетрад %08X. В образе есть биты выше младших четырёх (адресов: %u); K556RT4 хранит только младшие четыре.</translation>
    </message>
    <message>
        <source>Programmed: %d bytes, low-nibble CRC-32 %08X. The image has bits above the low four at %u addresses; a K556RT4 keeps only the low four.</source>
        <translation>Прошито: %d байт, CRC-32 младших тетрад %08X. В образе есть биты выше младших четырёх (адресов: %u); K556RT4 хранит только младшие четыре.</translation>
    </message>
    <message>
        <source>Both reads agree: %zu bytes, low-nibble CRC-32 %08X.</source>
        <translation>Оба чтения совпадают: %zu байт, CRC-32 младших тетрад %08X.</translation>
    </message>
    <message>
        <source>All %zu reads agree: %zu bytes, low-nibble CRC-32 %08X.</source>
        <translation>Все чтения (%zu) совпадают: %zu байт, CRC-32 младших тетрад %08X.</translation>
    </message>
</context>
<context>
    <name>DifferencesDialog</name>
    <message>
        <source>Save list…</source>
        <translation>Сохранить список…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Различия</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>&amp;Hex bytes</source>
        <translation>&amp;Шестнадцатеричные байты</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Текст</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
</context>
<context>
    <name>HexEditor</name>
    <message>
        <source>Edit byte</source>
        <translation>Изменить байт</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Fill…</source>
        <translation>Заполнить…</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>Invert bits</source>
        <translation>Инвертировать биты</translation>
    </message>
    <message>
        <source>Swap nibbles</source>
        <translation>Поменять тетрады местами</translation>
    </message>
    <message>
        <source>Keep low nibbles</source>
        <translation>Оставить младшие тетрады</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Найти…</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Найти ранее</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Show text</source>
        <translation>Показывать текст</translation>
    </message>
    <message>
        <source>Byte value (hex):</source>
        <translation>Значение байта (hex):</translation>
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
    <name>ImageSplitCommands</name>
    <message>
        <source>Split image…</source>
        <translation>Разделить образ…</translation>
    </message>
    <message>
        <source>Merge images…</source>
        <translation>Объединить образы…</translation>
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
    <name>fenro::AutoProgramDialog</name>
    <message>
        <source>Erase</source>
        <translation>Стереть</translation>
    </message>
    <message>
        <source>Check that the device can take the image</source>
        <translation>Проверить, что микросхема примет образ</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>Прошить</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Сверить</translation>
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
<context>
    <name>fenro::SplitMergeDialog</name>
    <message>
        <source>Low and high nibbles (two 4-bit PROMs)</source>
        <translation>Младшие и старшие тетрады (два 4-битных ППЗУ)</translation>
    </message>
    <message>
        <source>Even and odd bytes (two chips on a 16-bit bus)</source>
        <translation>Чётные и нечётные байты (две микросхемы на 16-битной шине)</translation>
    </message>
    <message>
        <source>Parts:</source>
        <translation>Части:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Разделить</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>&amp;Low nibbles:</source>
        <translation>&amp;Младшие тетрады:</translation>
    </message>
    <message>
        <source>&amp;Even bytes:</source>
        <translation>&amp;Чётные байты:</translation>
    </message>
    <message>
        <source>&amp;High nibbles:</source>
        <translation>&amp;Старшие тетрады:</translation>
    </message>
    <message>
        <source>&amp;Odd bytes:</source>
        <translation>&amp;Нечётные байты:</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>Двоичные файлы (*.bin)</translation>
    </message>
    <message>
        <source>ROM Images (*.rom)</source>
        <translation>Образы ПЗУ (*.rom)</translation>
    </message>
    <message>
        <source>Intel HEX (*.hex)</source>
        <translation>Intel HEX (*.hex)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
</TS>

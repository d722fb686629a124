// The list part's texts for workbooks, loaded with the workbook module
// (zelvora-sheet.js), as a first visit needs none of them: the download,
// the sheet and the column found, and zelvora-cli's messages about
// workbooks, which join the page's own (texts.js) in each language.
'use strict';

(function () {
  const texts = {
    uk: {
      sheetDownload: 'Завантажити книгу',
      sheetStopped: 'Модуль читання робочих книг зупинився на цій книзі (можливо, вона завелика для пам’яті сторінки): книгу не прочитано.',
      sheetFileColumn: 'Файл «{file}», аркуш «{sheet}», коди в стовпчику {column}',
      sheetFileHeader: 'Файл «{file}», аркуш «{sheet}», коди в стовпчику {column} «{header}»',
      messages: {
        sheetNotWorkbook: 'Цей файл не є робочою книгою, яку можна прочитати (.xlsx, .xlsm, .ods або .xls).',
        sheetDamaged: 'Робочу книгу пошкоджено: її не вдається прочитати.',
        sheetProtected: 'Робочу книгу захищено паролем: зніміть пароль і відкрийте її знову.',
        sheetStrict: 'Робочу книгу збережено у строгому OOXML, який не читається: збережіть її як звичайну книгу Excel (.xlsx).',
        sheetMalformed: 'Частину робочої книги записано з помилками: книгу не прочитано.',
        sheetTooLarge: 'Частина робочої книги розпаковується в набагато більше, ніж містить будь-яка робоча книга: книгу не прочитано.',
        sheetNoSheet: 'У робочій книзі немає аркуша.',
        sheetNoCodes: 'Жоден аркуш не має стовпчика з кодами: ні заголовок, ні вміст жодного стовпчика не схожі на коди.',
        sheetNoRoom: 'На аркуші немає місця для доданих стовпчиків.',
        sheetAsXlsx: 'Робоча книга .xls повертається як .xlsx (її значення, без форматування та формул).',
      },
    },
    ru: {
      sheetDownload: 'Скачать книгу',
      sheetStopped: 'Модуль чтения рабочих книг остановился на этой книге (возможно, она слишком велика для памяти страницы): книга не прочитана.',
      sheetFileColumn: 'Файл «{file}», лист «{sheet}», коды в столбце {column}',
      sheetFileHeader: 'Файл «{file}», лист «{sheet}», коды в столбце {column} «{header}»',
      messages: {
        sheetNotWorkbook: 'Этот файл не является рабочей книгой, которую можно прочитать (.xlsx, .xlsm, .ods или .xls).',
        sheetDamaged: 'Рабочая книга повреждена: её не удаётся прочитать.',
        sheetProtected: 'Рабочая книга защищена паролем: снимите пароль и откройте её снова.',
        sheetStrict: 'Рабочая книга сохранена в строгом OOXML, который не читается: сохраните её как обычную книгу Excel (.xlsx).',
        sheetMalformed: 'Часть рабочей книги записана с ошибками: книга не прочитана.',
        sheetTooLarge: 'Часть рабочей книги распаковывается в гораздо больший объём, чем содержит любая рабочая книга: книга не прочитана.',
        sheetNoSheet: 'В рабочей книге нет листа.',
        sheetNoCodes: 'Ни на одном листе нет столбца с кодами: ни заголовок, ни содержимое ни одного столбца не похожи на коды.',
        sheetNoRoom: 'На листе нет места для добавленных столбцов.',
        sheetAsXlsx: 'Рабочая книга .xls возвращается как .xlsx (её значения, без форматирования и формул).',
      },
    },
    en: {
      sheetDownload: 'Download workbook',
      sheetStopped: 'The workbook reader stopped on this workbook (it may be too large for the page’s memory): the workbook is not read.',
      sheetFileColumn: 'File “{file}”, sheet “{sheet}”, codes in column {column}',
      sheetFileHeader: 'File “{file}”, sheet “{sheet}”, codes in column {column} “{header}”',
      messages: {
        sheetNotWorkbook: 'This file is not a workbook that can be read (.xlsx, .xlsm, .ods or .xls).',
        sheetDamaged: 'The workbook is damaged: it cannot be read.',
        sheetProtected: 'The workbook is password-protected: remove the password and open it again.',
        sheetStrict: 'The workbook is in strict OOXML, which is not read: save it as an ordinary Excel Workbook (.xlsx).',
        sheetMalformed: 'A part of the workbook is malformed: the workbook is not read.',
        sheetTooLarge: 'A part of the workbook unpacks to far more than any workbook holds: the workbook is not read.',
        sheetNoSheet: 'The workbook has no sheet.',
        sheetNoCodes: 'No sheet has a column of codes: neither the header nor the cells of any column look like codes.',
        sheetNoRoom: 'The sheet has no room for the added columns.',
        sheetAsXlsx: 'An .xls workbook comes back as .xlsx (its values, without formatting or formulas).',
      },
    },
  };
  for (const [language, own] of Object.entries(texts)) {
    const {messages, ...rest} = own;
    Object.assign(ZV_TEXTS[language], rest);
    Object.assign(ZV_TEXTS[language].messages, messages);
  }
  // The message's sheet or part, where it names one first, is left out.
  ZV_CLI_MESSAGES.push(
    [/^sheet .*: more than one column holds codes/, 'manyCodeColumns'],
    [/^sheet .*: more than one column's header names codes/,
     'manyCodeHeaders'],
    [/^(?:not a workbook|a zip archive that is not|the package holds no)/,
     'sheetNotWorkbook'],
    [/^the workbook is password-protected/, 'sheetProtected'],
    [/^the workbook is in strict OOXML/, 'sheetStrict'],
    [/\(a zip bomb\)$/, 'sheetTooLarge'],
    [/: (?:malformed XML|a document type declaration)|rows out of order/,
     'sheetMalformed'],
    [/^(?:a damaged zip archive|[^:]*: (?:Zlib|CRC|Read) error)|cannot be read$|missing from the package/,
     'sheetDamaged'],
    [/^the (?:workbook|spreadsheet) has no/, 'sheetNoSheet'],
    [/^no worksheet has a column of codes/, 'sheetNoCodes'],
    [/has no room for|^no room for/, 'sheetNoRoom'],
    [/^an \.xls workbook is written back as \.xlsx/, 'sheetAsXlsx'],
  );
})();

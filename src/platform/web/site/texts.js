//# allFunctionsCalledOnLoad
// (The line above asks the browser to compile every function of the
// program's script as the script streams in, off the page's thread, and to
// keep them in its code cache: most of them run on the way to the dialog,
// and would otherwise be compiled one by one as they are first called.)
// The first part of the page's script: the page's own texts (everything
// outside the dialog and its report box, whose texts are the program's, and
// the list's statuses and sexes, which are zelvora-cli's words), in the
// languages of boot.js, which chooses one.
'use strict';

const ZV_TEXTS = {
  uk: {
    title: 'Zelvora — розшифрування ідентифікаційного коду',
    intro: 'Усе обчислюється на цьому пристрої: жоден код нікуди не надсилається.',
    ended: 'Програму завершено, код виходу {code}.',
    startAgain: 'Запустити знову',
    listHeading: 'Перелік кодів',
    listFailed: 'Не вдалося завантажити перелік кодів (zelvora-list.js заблоковано, відсутній чи пошкоджений). Діалог працює; оновіть сторінку, щоб спробувати ще раз.',
    listHint: 'Вставте стовпчик кодів (наприклад, з електронної таблиці) або перетягніть сюди файл CSV чи робочу книгу (.xlsx, .ods, .xls). F6 переводить фокус між діалогом і переліком.',
    listInput: 'Коди, по одному в рядку',
    listCheck: 'Перевірити',
    listFile: 'Відкрити файл',
    listDownload: 'Завантажити CSV',
    listProgress: 'Перевірено {done} з {total}',
    listSummary: 'Кодів: {total}, дійсних: {valid}',
    listPasted: 'Вставлено рядків: {lines} (у полі не показано)',
    listFileColumn: 'Файл «{file}», коди в стовпчику {column}',
    listFileHeader: 'Файл «{file}», коди в стовпчику {column} «{header}»',
    columnCode: 'Код',
    columnStatus: 'Стан',
    columnBirthDate: 'Дата народження',
    columnSex: 'Стать',
    columnAge: 'Вік',
    nothingToCheck: 'Немає чого перевіряти: вставте коди або відкрийте файл.',
    sheetLoading: 'Завантажується модуль читання робочих книг…',
    sheetFailed: 'Не вдалося завантажити модуль читання робочих книг. Оновіть сторінку й спробуйте знову.',
    messages: {
      noCodeColumn: 'Не знайдено стовпчика з кодами: ні заголовок, ні вміст жодного стовпчика не схожі на коди.',
      manyCodeColumns: 'Коди є в кількох стовпчиках: залиште в таблиці один стовпчик кодів.',
      manyCodeHeaders: 'Заголовки кількох стовпчиків називають коди: залиште один такий стовпчик.',
      openQuote: 'Лапки, відкриті в рядку {line}, ніде не закрито: решту таблиці повернуто без доданих стовпчиків.',
      other: 'Помилка: {message}',
    },
  },
  ru: {
    title: 'Zelvora — расшифровка идентификационного кода',
    intro: 'Всё вычисляется на этом устройстве: ни один код никуда не отправляется.',
    ended: 'Программа завершена, код выхода {code}.',
    startAgain: 'Запустить снова',
    listHeading: 'Список кодов',
    listFailed: 'Не удалось загрузить список кодов (zelvora-list.js заблокирован, отсутствует или повреждён). Диалог работает; обновите страницу, чтобы попробовать ещё раз.',
    listHint: 'Вставьте столбец кодов (например, из электронной таблицы) или перетащите сюда файл CSV или рабочую книгу (.xlsx, .ods, .xls). F6 переводит фокус между диалогом и списком.',
    listInput: 'Коды, по одному в строке',
    listCheck: 'Проверить',
    listFile: 'Открыть файл',
    listDownload: 'Скачать CSV',
    listProgress: 'Проверено {done} из {total}',
    listSummary: 'Кодов: {total}, действительных: {valid}',
    listPasted: 'Вставлено строк: {lines} (в поле не показаны)',
    listFileColumn: 'Файл «{file}», коды в столбце {column}',
    listFileHeader: 'Файл «{file}», коды в столбце {column} «{header}»',
    columnCode: 'Код',
    columnStatus: 'Статус',
    columnBirthDate: 'Дата рождения',
    columnSex: 'Пол',
    columnAge: 'Возраст',
    nothingToCheck: 'Нечего проверять: вставьте коды или откройте файл.',
    sheetLoading: 'Загружается модуль чтения рабочих книг…',
    sheetFailed: 'Не удалось загрузить модуль чтения рабочих книг. Обновите страницу и попробуйте снова.',
    messages: {
      noCodeColumn: 'Не найден столбец с кодами: ни заголовок, ни содержимое ни одного столбца не похожи на коды.',
      manyCodeColumns: 'Коды есть в нескольких столбцах: оставьте в таблице один столбец кодов.',
      manyCodeHeaders: 'Заголовки нескольких столбцов называют коды: оставьте один такой столбец.',
      openQuote: 'Кавычки, открытые в строке {line}, нигде не закрыты: остаток таблицы возвращён без добавленных столбцов.',
      other: 'Ошибка: {message}',
    },
  },
  en: {
    title: 'Zelvora — taxpayer number decoder',
    intro: 'Everything is worked out on this device: no code is ever sent anywhere.',
    ended: 'The program has ended with exit code {code}.',
    startAgain: 'Start again',
    listHeading: 'List of codes',
    listFailed: 'The list of codes could not be loaded (zelvora-list.js is blocked, missing or damaged). The dialog works; reload the page to try again.',
    listHint: 'Paste a column of codes (from a spreadsheet, say) or drop a CSV file or a workbook (.xlsx, .ods, .xls) here. F6 moves the focus between the dialog and the list.',
    listInput: 'Codes, one per line',
    listCheck: 'Check',
    listFile: 'Open a file',
    listDownload: 'Download CSV',
    listProgress: 'Checked {done} of {total}',
    listSummary: 'Codes: {total}, valid: {valid}',
    listPasted: 'Lines pasted: {lines} (not shown in the box)',
    listFileColumn: 'File “{file}”, codes in column {column}',
    listFileHeader: 'File “{file}”, codes in column {column} “{header}”',
    columnCode: 'Code',
    columnStatus: 'Status',
    columnBirthDate: 'Date of birth',
    columnSex: 'Sex',
    columnAge: 'Age',
    nothingToCheck: 'Nothing to check: paste codes or open a file.',
    sheetLoading: 'Loading the workbook reader…',
    sheetFailed: 'The workbook reader could not be loaded. Reload the page and try again.',
    messages: {
      noCodeColumn: 'No column of codes found: neither the header nor the cells of any column look like codes.',
      manyCodeColumns: 'More than one column holds codes: keep one column of codes in the table.',
      manyCodeHeaders: 'More than one column’s header names codes: keep one such column.',
      openQuote: 'The quote opened on line {line} is never closed: the rest of the table comes back without added columns.',
      other: 'Error: {message}',
    },
  },
};

// zelvora-cli's messages, "zelvora-cli: WHERE: WHAT", as the page says
// them: each known WHAT by its start; any other as zelvora-cli wrote it.
// The options a message may advise are not the page's, so they are left
// out.
const ZV_CLI_MESSAGES = [
  [/^no column holds codes/, 'noCodeColumn'],
  [/^more than one column holds codes/, 'manyCodeColumns'],
  [/^more than one column's header names codes/, 'manyCodeHeaders'],
  [/^the quote opened on this line is never closed/, 'openQuote'],
];

function zvCliMessage(texts, line) {
  const at = /^zelvora-cli: (?:.*?:(\d+): |[^:]*: )?(.*)$/.exec(line);
  const what = at ? at[2] : line;
  for (const [pattern, key] of ZV_CLI_MESSAGES) {
    if (pattern.test(what)) {
      return texts.messages[key].replace('{line}', at && at[1] || '?');
    }
  }
  return zvFill(texts.messages.other, {message: what});
}

// `template` with each of its {name}s replaced by values[name], in one
// pass: a file's name, its cells and zelvora-cli's messages are shown as
// they are, with no "$&" of theirs read as a replacement pattern and no
// "{sheet}" of theirs replaced in turn.
function zvFill(template, values) {
  return template.replace(/\{(\w+)\}/g, (whole, name) =>
      (Object.hasOwn(values, name) ? String(values[name]) : whole));
}


// The first part of the page's script: the marks of its start-up steps and
// the fetch of the program's module, which come before anything else, then
// the page's own texts (everything outside the dialog and its report box,
// whose texts are the program's), in Ukrainian, Russian and English. The
// browser's first language that is one of these chooses; Ukrainian
// otherwise.
'use strict';

// The steps on the way to the dialog are marked (User Timing, kept in the
// page) for the start-up benchmark, which prints when each is reached.
const zvMark = (step) => performance.mark('zelvora ' + step);
zvMark('script');

// The WebAssembly module is fetched and compiled before anything else, so
// that the work overlaps the rest of the page's start.
const zvCompiledModule = fetch('zelvora.wasm')
    .then((response) => response.arrayBuffer())
    .then((bytes) => {
      zvMark('module fetched');
      return WebAssembly.compile(bytes);
    })
    .then((module) => {
      zvMark('module compiled');
      return module;
    });

const ZV_TEXTS = {
  uk: {
    title: 'Zelvora — розшифрування ідентифікаційного коду',
    intro: 'Усе обчислюється на цьому пристрої: жоден код нікуди не надсилається.',
    ended: 'Програму завершено, код виходу {code}.',
    startAgain: 'Запустити знову',
    listHeading: 'Перелік кодів',
    listHint: 'Вставте стовпчик кодів (наприклад, з електронної таблиці) або перетягніть сюди файл CSV.',
    listInput: 'Коди, по одному в рядку',
    listCheck: 'Перевірити',
    listFile: 'Відкрити файл CSV',
    listDownload: 'Завантажити CSV',
    listProgress: 'Перевірено {done} з {total}',
    listSummary: 'Кодів: {total}, дійсних: {valid}',
    columnCode: 'Код',
    columnStatus: 'Стан',
    columnBirthDate: 'Дата народження',
    columnSex: 'Стать',
    columnAge: 'Вік',
    statusNames: {
      'valid': 'дійсний', 'check-digit': 'хибна контрольна цифра',
      'future': 'дата в майбутньому', 'nine-digits': 'дев’ять цифр',
      'passport': 'паспорт або відмова', 'length': 'хибна довжина',
      'not-digits': 'не лише цифри', 'empty': 'порожньо',
    },
  },
  ru: {
    title: 'Zelvora — расшифровка идентификационного кода',
    intro: 'Всё вычисляется на этом устройстве: ни один код никуда не отправляется.',
    ended: 'Программа завершена, код выхода {code}.',
    startAgain: 'Запустить снова',
    listHeading: 'Список кодов',
    listHint: 'Вставьте столбец кодов (например, из электронной таблицы) или перетащите сюда файл CSV.',
    listInput: 'Коды, по одному в строке',
    listCheck: 'Проверить',
    listFile: 'Открыть файл CSV',
    listDownload: 'Скачать CSV',
    listProgress: 'Проверено {done} из {total}',
    listSummary: 'Кодов: {total}, действительных: {valid}',
    columnCode: 'Код',
    columnStatus: 'Статус',
    columnBirthDate: 'Дата рождения',
    columnSex: 'Пол',
    columnAge: 'Возраст',
    statusNames: {
      'valid': 'действителен', 'check-digit': 'неверная контрольная цифра',
      'future': 'дата в будущем', 'nine-digits': 'девять цифр',
      'passport': 'паспорт или отказ', 'length': 'неверная длина',
      'not-digits': 'не только цифры', 'empty': 'пусто',
    },
  },
  en: {
    title: 'Zelvora — taxpayer number decoder',
    intro: 'Everything is worked out on this device: no code is ever sent anywhere.',
    ended: 'The program has ended with exit code {code}.',
    startAgain: 'Start again',
    listHeading: 'List of codes',
    listHint: 'Paste a column of codes (from a spreadsheet, say) or drop a CSV file here.',
    listInput: 'Codes, one per line',
    listCheck: 'Check',
    listFile: 'Open a CSV file',
    listDownload: 'Download CSV',
    listProgress: 'Checked {done} of {total}',
    listSummary: 'Codes: {total}, valid: {valid}',
    columnCode: 'Code',
    columnStatus: 'Status',
    columnBirthDate: 'Date of birth',
    columnSex: 'Sex',
    columnAge: 'Age',
    statusNames: {
      'valid': 'valid', 'check-digit': 'wrong check digit',
      'future': 'date in the future', 'nine-digits': 'nine digits',
      'passport': 'passport or refusal', 'length': 'wrong length',
      'not-digits': 'not only digits', 'empty': 'empty',
    },
  },
};

function zvPageLanguage(languages) {
  for (const tag of languages || []) {
    const language = String(tag).toLowerCase().split('-')[0];
    if (ZV_TEXTS[language]) return language;
  }
  return 'uk';
}

//# allFunctionsCalledOnLoad
// (As in the program's script: every function here runs at the start.)
// The page's first, small script, written into the head of index.html ahead
// of everything it loads, and apart from the program's module so that it
// runs even when that cannot be loaded: it starts fetching and compiling the
// program's WebAssembly at the page's first bytes, inserts the program's
// script, chooses the page's language (the browser's first language that the
// page speaks, Ukrainian otherwise), says that the program is loading, and
// says so in that language when the program's script or its WebAssembly is
// blocked, missing or broken. It runs before the body is parsed: what it
// says goes into the notice once that is there.
'use strict';

// The steps on the way to the dialog are marked (User Timing, kept in the
// page) for the start-up benchmark, which prints when each is reached.
const zvMark = (step) => performance.mark('zelvora ' + step);
zvMark('script');

// What the program's first run needs, as far as it has come: the compiled
// module, and the page's stylesheet loaded (or failed), in whose fonts the
// dialog is measured.
const zvNow = {module: null, styled: false};

// The WebAssembly module is compiled as it arrives, while the page is parsed
// and the program's script is still loading. A server that does not say the
// file is WebAssembly has it compiled once it is whole.
const zvCompiledModule = fetch('zelvora.wasm')
    .then((response) => {
      if (!response.ok) throw new Error('zelvora.wasm: ' + response.status);
      zvMark('module fetched');
      const type = (response.headers.get('Content-Type') || '').split(';')[0];
      if (WebAssembly.compileStreaming && type.trim() === 'application/wasm') {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    })
    .then((module) => {
      zvMark('module compiled');
      zvNow.module = module;
      return module;
    });

// The stylesheet's element comes after this script and its events do not
// bubble: they are caught on their way down.
const zvStyled = new Promise((resolve) => {
  const settle = (event) => {
    const link = event.target;
    if (link instanceof HTMLLinkElement && link.rel === 'stylesheet') {
      zvNow.styled = true;
      resolve();
    }
  };
  document.addEventListener('load', settle, true);
  document.addEventListener('error', settle, true);
});

const ZV_LOAD_TEXTS = {
  uk: {
    loading: 'Програма завантажується…',
    failed: 'Не вдалося завантажити програму (zelvora.js або zelvora.wasm заблоковано, відсутні чи пошкоджені). Оновіть сторінку; якщо не допоможе, перевірте, чи браузер дозволяє JavaScript і WebAssembly.',
  },
  ru: {
    loading: 'Программа загружается…',
    failed: 'Не удалось загрузить программу (zelvora.js или zelvora.wasm заблокированы, отсутствуют или повреждены). Обновите страницу; если не поможет, проверьте, разрешает ли браузер JavaScript и WebAssembly.',
  },
  en: {
    loading: 'The program is loading…',
    failed: 'The program could not be loaded (zelvora.js or zelvora.wasm is blocked, missing or damaged). Reload the page; if that does not help, check that the browser allows JavaScript and WebAssembly.',
  },
};

function zvPageLanguage(languages) {
  for (const tag of languages || []) {
    const language = String(tag).toLowerCase().split('-')[0];
    if (ZV_LOAD_TEXTS[language]) return language;
  }
  return 'uk';
}

// Called by the program's script once it runs, and with the failure when
// its module cannot be made.
const zvLoad = (function () {
  // The longest the page waits unpainted for the program's script.
  const kNoticeWaitMs = 50;
  const language = zvPageLanguage(navigator.languages);
  const texts = ZV_LOAD_TEXTS[language];
  document.documentElement.lang = language;
  let started = false;
  let failure = false;
  let gone = false;
  // The notice as the page's state has it; nothing before the body is
  // parsed, which the "interactive" state says (before the deferred
  // scripts run and before anything is painted from the body).
  const say = () => {
    const notice = document.getElementById('zv-loading');
    if (!notice) return;
    if (gone && !failure) {
      notice.remove();
      return;
    }
    notice.textContent = failure ? texts.failed : texts.loading;
    if (!failure) return;
    notice.hidden = false;
    notice.classList.add('zv-load-failed');
    notice.setAttribute('role', 'alert');
  };
  if (document.readyState === 'loading') {
    document.addEventListener('readystatechange', say, {once: true});
  } else {
    say();
  }
  const failed = () => {
    failure = true;
    say();
  };
  // The program's script, inserted here rather than written in the page, as
  // a page's script would wait for the stylesheet. Its first run shows the
  // dialog at once when all it needs is there, which on a repeat visit it
  // is: the page is not painted until the script has run (or failed), so
  // that the first frame has the dialog, not the notice. A slow line gets
  // the notice all the same, as soon as the stylesheet is in, once a short
  // wait is over.
  const program = document.createElement('script');
  program.src = 'zelvora.js';
  program.setAttribute('blocking', 'render');
  program.addEventListener('error', failed);
  document.head.append(program);
  setTimeout(() => program.removeAttribute('blocking'), kNoticeWaitMs);
  // The script has run by the load event (it holds the event back): a
  // script that has not said it started is broken.
  window.addEventListener('load', () => { if (!started) failed(); });
  return {
    started: () => { started = true; },
    failed: failed,
    // The dialog is to be shown in this task, before any frame is painted:
    // the notice would never be seen, and laying it out would only cost
    // time. A failure shows it again.
    showingDialog: () => {
      const notice = document.getElementById('zv-loading');
      if (notice && !failure) notice.hidden = true;
    },
    shown: () => {
      gone = true;
      say();
    },
  };
})();

// The browser's date facts as page.js keeps them from an earlier visit in
// the same browser and language, read while the page waits for its files:
// the first use of the page's storage is slow.
const zvLocaleKey = 'zelvora-locale ' + navigator.language + ' ' +
    navigator.userAgent;
const zvKeptLocale = (() => {
  try {
    return localStorage.getItem(zvLocaleKey);
  } catch (e) {
    return null;  // no storage
  }
})();

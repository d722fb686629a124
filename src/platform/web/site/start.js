// Starts the page: its texts in the browser's language, the service worker,
// the program (again whenever the user asks, with a fresh module on the
// one compiled WebAssembly module) and the list part.
'use strict';

(function () {
  const language = zvPageLanguage(navigator.languages);
  const texts = ZV_TEXTS[language];
  document.documentElement.lang = language;
  document.title = texts.title;

  const desktop = document.getElementById('zv-desktop');

  const instantiateWasm = (imports, receive) => {
    zvCompiledModule.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => {
          zvMark('instance');
          receive(instance);
        });
    return {};
  };

  // The rest of the page comes once the dialog is up.
  let restOfPage = () => {
    restOfPage = () => {};
    const header = document.createElement('header');
    header.className = 'zv-header';
    const heading = document.createElement('h1');
    heading.textContent = texts.title;
    const intro = document.createElement('p');
    intro.textContent = texts.intro;
    header.append(heading, intro);
    desktop.prepend(header);  // under the dialog where they meet

    // The list part has a module of its own, started when first used.
    new ZelvoraList(document.getElementById('zv-list'), texts, language,
                    () => ZelvoraModule({page: null, noInitialRun: true,
                                         instantiateWasm: instantiateWasm}));
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  };

  const start = () => {
    const page = new ZelvoraPage(desktop, texts, start, () => restOfPage());
    window.zelvoraPage = page;
    ZelvoraModule({page: page, instantiateWasm: instantiateWasm});
  };
  start();
})();

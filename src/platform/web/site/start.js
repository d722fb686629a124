// Starts the page: its texts in the language boot.js chose, the service
// worker, the program (again whenever the user asks, with a fresh module on
// the one compiled WebAssembly module), the list part, and F6, which moves
// the focus between the dialog and the list part as desktop programs
// switch panes (Tab stays inside the dialog, as its dialog manager keeps
// it).
'use strict';

// boot.js inserts this script, which may run before the body is parsed:
// it waits for that, and the program's first run for the stylesheet and the
// compiled module. When all is there, everything up to the dialog shown
// happens in this one task, before the page's first frame.
zvLoad.started();

function zvStart() {
  const language = document.documentElement.lang;
  const texts = ZV_TEXTS[language];
  document.title = texts.title;

  const screen = document.getElementById('zv-screen');
  const desktop = document.getElementById('zv-desktop');
  zvCompiledModule.catch(() => zvLoad.failed());

  const instantiateWasm = (imports, receive) => {
    if (zvNow.module && zvNow.styled) {
      zvLoad.showingDialog();
      let instance;
      try {
        instance = new WebAssembly.Instance(zvNow.module, imports);
      } catch (e) {
        zvLoad.failed();
        return {};
      }
      zvMark('instance');
      return receive(instance);
    }
    Promise.all([
      zvCompiledModule.then((module) => WebAssembly.instantiate(module, imports)),
      zvStyled,
    ]).then(([instance]) => {
      zvMark('instance');
      receive(instance);
    }, () => zvLoad.failed());
    return {};
  };

  // The heading first, so that the desktop has its size before the dialog
  // is centred in it.
  const header = document.createElement('header');
  header.className = 'zv-header';
  const heading = document.createElement('h1');
  heading.textContent = texts.title;
  const intro = document.createElement('p');
  intro.textContent = texts.intro;
  header.append(heading, intro);
  screen.prepend(header);

  let list = null;
  // The rest of the page comes once the dialog is up, the list part's
  // script with it, so that the dialog's first frame does not wait for it.
  let restOfPage = () => {
    restOfPage = () => {};
    zvLoad.shown();

    // The list part has a module of its own, started when first used, and
    // one for workbooks, loaded with the first in a worker; they get only
    // the browser's date facts, for the dates they show.
    const section = document.getElementById('zv-list');
    const listPage = {localeFact: (name) => window.zelvoraPage.localeFact(name)};
    zvLoadScript('zelvora-list.js', () => typeof ZelvoraList === 'function')
        .then(() => {
          list = new ZelvoraList(section, texts, language,
                                 () => ZelvoraModule({page: listPage,
                                                      noInitialRun: true,
                                                      instantiateWasm: instantiateWasm}),
                                 () => window.zelvoraPage.locale);
        })
        .catch(() => {
          // A list part that cannot be loaded says so, in its place.
          list = null;
          const notice = document.createElement('p');
          notice.className = 'zv-load-failed zv-list-failed';
          notice.setAttribute('role', 'alert');
          notice.textContent = texts.listFailed;
          section.removeAttribute('aria-labelledby');
          section.replaceChildren(notice);
          section.hidden = false;
        });
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  };

  // Where the focus last was in each pane, to go back to it.
  let inDesktop = null;
  let inList = null;
  document.addEventListener('focusin', (event) => {
    if (desktop.contains(event.target)) inDesktop = event.target;
    if (list && list.section.contains(event.target)) inList = event.target;
  });
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F6' || event.altKey || event.ctrlKey || event.metaKey ||
        !list || document.querySelector('dialog[open]')) {
      return;  // a modal box keeps the focus
    }
    event.preventDefault();
    if (desktop.contains(document.activeElement)) {
      (inList && inList.isConnected ? inList : list.input).focus();
      return;
    }
    const back = inDesktop && inDesktop.isConnected ? inDesktop :
        desktop.querySelector('[tabindex="0"], button');
    if (back) back.focus();
  });

  const start = () => {
    const page = new ZelvoraPage(desktop, texts, start, () => restOfPage());
    window.zelvoraPage = page;
    // The page calls the program's main itself, once the runtime is up:
    // the runtime's own call ends main by throwing its exit status through
    // the stack, which slowed the start-up, and the program has no exit
    // steps to run.
    ZelvoraModule({page: page, noInitialRun: true,
                   instantiateWasm: instantiateWasm}).then((module) => {
      try {
        module._main(0, 0);
      } catch (e) {
        if (e !== 'unwind') throw e;  // the program left to the page
      }
    });
  };
  start();
}

// Loads the script at `src`, which the page holds no element for; resolves
// once it has run and `ready()` says that it did what it is for (a script
// that fails as it runs still loads), rejects otherwise.
function zvLoadScript(src, ready) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.addEventListener('error', reject);
    script.addEventListener('load', () => (ready() ? resolve() : reject()));
    document.head.append(script);
  });
}

// The list part's section is the body's last element.
if (document.getElementById('zv-list')) {
  zvStart();
} else {
  document.addEventListener('DOMContentLoaded', zvStart, {once: true});
}

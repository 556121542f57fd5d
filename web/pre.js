// The page's side of the game: the save folder kept in IndexedDB, the one-tab lock, and the hooks the
// game calls into (driver answers, errors, save downloads).
Module.preRun = Module.preRun || [];
Module.ivSaveDir = '/save';

// One sync at a time: a sync asked for while one runs is done once it ends, with every callback answered.
(function () {
    var running = false, again = false, waiting = [];
    Module.ivSync = function (done) {
        // A save that could not be read is never written over: this visit's progress is not kept instead.
        // Nor does a tab refused for another one's game write anything: it never read the save.
        if (Module.ivStorageUnread || Module.ivLock === 'taken') {
            if (done) done();
            return;
        }
        if (done) waiting.push(done);
        if (running) {
            again = true;
            return;
        }
        running = true;
        var answered = waiting;
        waiting = [];
        FS.syncfs(false, function (err) {
            running = false;
            if (err) {
                console.warn('Ironvale: the save could not be written to the browser\'s storage', err);
                Module.ivStorageProblem('Progress is not being kept: this browser refused to store the save ' +
                                        '(a private window, or its storage is full). Export it to keep it.');
            } else {
                Module.ivStorageProblem('');
            }
            answered.forEach(function (f) { f(err); });
            if (again) {
                again = false;
                Module.ivSync();
            } else if (waiting.length) {
                Module.ivSync();
            }
        });
    };
})();

Module.preRun.push(function () {
    FS.mkdir(Module.ivSaveDir);
    FS.mount(IDBFS, {}, Module.ivSaveDir);
    addRunDependency('ironvale-save');
    // The save belongs to one tab at a time: a second tab finds the lock taken and leaves the save alone.
    new Promise(function (resolve) {
        if (!navigator.locks) {
            Module.ivLock = 'none';
            resolve();
            return;
        }
        // A tab just closed or reloaded lets go of the lock a moment after it is gone, so the page waits a
        // little for it before it says another tab has the game.
        var waited = new AbortController();
        var timer = setTimeout(function () { waited.abort(); }, 3000);
        navigator.locks.request('ironvale-save', { signal: waited.signal }, function (lock) {
            clearTimeout(timer);
            Module.ivLock = 'held';
            resolve();
            // Held for as long as the page lives: the browser lets go of it when the tab closes.
            return new Promise(function () {});
        }).catch(function () {
            if (Module.ivLock !== 'held') Module.ivLock = 'taken';
            resolve();
        });
    }).then(function () {
        if (Module.ivLock === 'taken') {
            removeRunDependency('ironvale-save');
            return;
        }
        FS.syncfs(true, function (err) {
            if (err) {
                console.warn('Ironvale: the saved game could not be read from the browser\'s storage', err);
                Module.ivStorageUnread = true;
                Module.ivStorageProblem('The saved game could not be read from this browser\'s storage: this ' +
                                        'visit plays without it and keeps nothing, so the saved game stays.');
            }
            removeRunDependency('ironvale-save');
        });
    });
});

// What the game's lock finds: 1 this tab holds the save, 2 another tab does, 0 the browser has no Web Locks.
Module.ivLockState = function () {
    return Module.ivLock === 'held' ? 1 : Module.ivLock === 'taken' ? 2 : 0;
};

// The game's notifications reach the system once the player allows them, asked at the first touch (a
// browser asks only then); without leave they stay in the game.
Module.ivNotify = function (title, text) {
    if (typeof Notification !== 'undefined' && Notification.permission === 'granted')
        new Notification(title, { body: text });
};
window.addEventListener('pointerdown', function () {
    if (typeof Notification !== 'undefined' && Notification.permission === 'default')
        Notification.requestPermission();
}, { once: true });

// Leaving or hiding the page saves what is not yet saved, as the desktop game does going to the background.
Module.ivBackground = function () {
    if (Module.ivLock === 'taken' || !Module.calledRun || !Module._iv_web_background) return;
    Module._iv_web_background();
    Module.ivSync();
};
window.addEventListener('pagehide', Module.ivBackground);
document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.ivBackground();
});

// The canvas takes the tab above the save buttons, by CSS, which SDL follows as the tab is resized.
Module.ivFillCanvas = function () {
    Module.canvas.classList.add('fill');
    var box = Module.canvas.getBoundingClientRect();
    return { width: Math.round(box.width), height: Math.round(box.height) };
};

Module.ivDriverAnswer = function (text) {
    var pre = document.getElementById('driver');
    if (pre) pre.textContent += text;
};
// The answers count once what the script saved is in the browser's storage too; data-code is what a
// headless run would exit with (0 fine, 1 after a failed command).
Module.ivDriverDone = function (code) {
    Module.ivSync(function () {
        var pre = document.getElementById('driver');
        if (!pre) return;
        pre.setAttribute('data-code', String(code));
        pre.setAttribute('data-done', '1');
    });
};
// A line beside the save buttons: what the player should know while the game plays on.
Module.ivNotice = function (text, kind) {
    var line = document.getElementById('notice');
    if (!line) return;
    line.dataset.kind = kind || '';
    line.textContent = text;
    line.hidden = !text;
};
// The storage's own notice, shown while the browser's storage fails and gone once a sync gets through.
Module.ivStorageProblem = function (text) {
    var line = document.getElementById('notice');
    if (!line || (!text && line.dataset.kind !== 'storage')) return;
    Module.ivNotice(text, 'storage');
};

Module.ivShowError = function (text) {
    var box = document.getElementById('status');
    if (box) {
        box.textContent = text;
        box.dataset.error = '1';
        box.hidden = false;
    }
};

// A save file handed to the player as a download.
Module.ivDownload = function (path, name) {
    var bytes = FS.readFile(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    setTimeout(function () {
        URL.revokeObjectURL(link.href);
        link.remove();
    }, 1000);
};

// A picked file is kept in the save folder and the page starts again: the game imports it on start-up, as
// the desktop game's --import does, so the running game never has its save changed under it.
Module.ivImport = function (file) {
    file.arrayBuffer().then(function (buffer) {
        FS.writeFile(Module.ivSaveDir + '/import-pending.ivsave', new Uint8Array(buffer));
        Module.ivSync(function () { location.reload(); });
    });
};

// Frame times of the main loop, for the page's own measurements: the work of each frame and the time
// from one frame to the next.
Module.ivFrames = { work: [], gap: [] };
(function () {
    var started = 0, last = 0;
    Module.preMainLoop = function () {
        started = performance.now();
        if (last) Module.ivFrames.gap.push(started - last);
        last = started;
    };
    Module.postMainLoop = function () {
        var now = performance.now();
        Module.ivFrames.work.push(now - started);
        // From the start of the page's navigation: what a player waits before the game shows.
        if (!Module.ivFirstFrame) Module.ivFirstFrame = now;
    };
})();

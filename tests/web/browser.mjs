// Drives the browser game in Debian's chromium: serves the built site on 127.0.0.1, starts the browser with a user
// data folder of its own (so that storage lasts across reloads and nothing else), and gives the tests the player's
// actions and what the page shows. Waits have generous deadlines, because they only matter when something is broken;
// a missed one names what it waited for and what it saw instead. The memory of the browser's processes is watched
// throughout: a test whose browser took more than MEMORY_LIMIT_MB fails, and the browser is ended there.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { treeMemoryMb } from './processes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = await import('puppeteer-core').catch(() => {
    throw new Error(`puppeteer-core is not installed: run "npm ci" in ${here}`);
});

export const SITE = process.env.TAVRIK_WEB_SITE ?? path.resolve(here, '../../build/web/site');
export const SETTINGS_KEY = 'tavrik-settings';
export const DEFAULT_SKIN = path.join(SITE, 'skin.dll');
export const WAIT_MS = 60_000;
// A slow connection, as DevTools' network conditions: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips.
export const SLOW_LINE = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
// The menu buttons' centres on the skin's picture (render/menu.h), and the score panel's, which opens About.
const MENU_BUTTONS = {
    newGame: [389, 43], highScores: [389, 91], settings: [389, 139], exit: [389, 187], about: [433, 257],
};
// The score panel's picture (render/menu.h), where the table shows the last run's score: a run may have eaten.
export const SCORE_PANEL = { x: 375, y: 240, width: 116, height: 30 };
// A run starts in the bottom-left corner heading up-right; a turn held after this many frames circles in the open
// field.
const CRAWL_FRAMES = 40;
export const SKIN_EDIT = 1014;
// A place on the table, away from every button: a pointer left over a button keeps it lit.
const RESTING_POINTER = [140, 150];
// A phone held upright, and turned: a touch screen as its only pointer.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const PHONE_TURNED = { ...PHONE, width: PHONE.height, height: PHONE.width };
const DESKTOP = { width: 1280, height: 900 };
const POLL_MS = 50;
// The page keeps the last 262144 frames' times (platform/web/frame_log.js): some 2 s at a frame delay of 0.
const FRAME_READ_MS = 100;
// The browser's processes together, and how often they are looked at: a console message a frame at a delay of 0 made
// the browser grow some 60 MB a second, so a look every half second misses little of a peak.
export const MEMORY_LIMIT_MB = 1024;
const MEMORY_SAMPLE_MS = 500;
// A held key repeats as the X server's defaults have it: after 660 ms, 25 times a second.
const REPEAT_DELAY_MS = 660;
const REPEAT_PERIOD_MS = 40;

const CONTENT_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
    '.css': 'text/css',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
};

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `condition` until it returns a true value, which is returned. It may return {unmet: seen} to say what it saw.
// A page that stopped answering makes the condition itself hang, so each call is bounded by the deadline too.
export async function waitUntil(condition, what, timeoutMs = WAIT_MS) {
    const end = Date.now() + timeoutMs;
    let seen = 'no answer';
    for (;;) {
        let timer;
        const unanswered = new Promise((resolve) => {
            const unmet = { unmet: `${seen} (a last look was still going at the deadline)` };
            timer = setTimeout(() => resolve(unmet), Math.max(end - Date.now(), 0) + POLL_MS);
        });
        const value = await Promise.race([condition(), unanswered]);
        clearTimeout(timer);
        if (value && !value.unmet) {
            return value;
        }
        seen = value?.unmet ?? `last saw ${JSON.stringify(value)}`;
        if (Date.now() > end) {
            throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}: ${seen}`);
        }
        await sleep(POLL_MS);
    }
}

// The site's files, and an empty page at /blank.html on the same origin for writing storage before the game loads.
// The server's `folder` may be changed to serve another build, and `refusing` makes it drop every connection
// unanswered. With `precompressed` a file's .gz beside it answers where the browser takes gzip, as a host that serves
// those does.
function serve(site, precompressed) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (server.refusing) {
            request.socket.destroy();
            return;
        }
        if (name === '/blank.html') {
            response.writeHead(200, { 'Content-Type': CONTENT_TYPES['.html'] });
            response.end('<!doctype html><title>blank</title>');
            return;
        }
        const folder = server.folder;
        const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
        const gzip = precompressed && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '') &&
            fs.existsSync(`${file}.gz`);
        fs.readFile(gzip ? `${file}.gz` : file, (error, bytes) => {
            if (error || !file.startsWith(folder)) {
                response.writeHead(404);
                response.end();
                return;
            }
            const type = CONTENT_TYPES[path.extname(file)] ?? 'application/octet-stream';
            const encoding = gzip ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' } : {};
            response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store', ...encoding });
            response.end(bytes);
        });
    });
    server.folder = site;
    server.refusing = false;
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => resolve(server));
    });
}

function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
        const candidate = path.join(folder, 'chromium');
        if (fs.existsSync(candidate)) {
            return candidate;
        }
    }
    throw new Error('no chromium on PATH (Debian package chromium), and CHROMIUM is not set');
}

function browserArguments(userDataDir) {
    const args = [
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${userDataDir}`,
    ];
    // Chromium's sandbox refuses to start as root; nowhere else is it turned off.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return args;
}

// Runs `body` with a fresh browser on the built site (`options` as GameBrowser.launch takes them), and closes it
// whatever happens. A browser that took too much memory fails the test for that, even when the body failed too, since
// the body's calls stop being answered once the browser has been ended.
export async function withBrowser(...args) {
    const [options, body] = args.length === 1 ? [{}, args[0]] : args;
    const browser = await GameBrowser.launch(options);
    try {
        await body(browser);
    } finally {
        await browser.close();
        // In the test's log, so that a run's figures can be read without measuring again.
        console.log(`chromium's processes at most ${Math.round(browser.memoryPeakMb)} MB together (Pss)`);
    }
}

// One browser on one served site, and the game's page in it: the built site unless `site` names another folder (a
// new build, or a page the benchmark compares the game with), its large files sent as they are unless
// `precompressed` (see serve).
export class GameBrowser {
    static async launch({ site = SITE, precompressed = false } = {}) {
        if (!fs.existsSync(path.join(site, 'index.html'))) {
            throw new Error(`no built site in ${site}: run "cmake --workflow --preset web"`);
        }
        const server = await serve(site, precompressed);
        const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrik-chromium-'));
        const browser = await puppeteer.launch({
            executablePath: findChromium(),
            userDataDir,
            headless: true,
            ignoreDefaultArgs: true,
            args: [...browserArguments(userDataDir), 'about:blank'],
        });
        return new GameBrowser(server, browser, userDataDir);
    }

    constructor(server, browser, userDataDir) {
        this.server = server;
        this.browser = browser;
        this.userDataDir = userDataDir;
        this.origin = `http://127.0.0.1:${server.address().port}`;
        this.page = null;
        // The frame log's times, in µs on the page's clock (which starts with the navigation), by frame number since
        // the last load; a frame the page no longer held when it was read is NaN.
        this.frames = [];
        this.reading = null;  // the read of the page's frame log under way
        this.loading = false;
        this.frameTimer = null;
        this.errors = [];  // the page's uncaught errors, for the failure messages
        this.memoryPeakMb = 0;
        this.memoryEnded = false;
        this.memoryTimer = setInterval(() => this.sampleMemory(), MEMORY_SAMPLE_MS);
        this.sampleMemory();
    }

    // Past the limit the browser is ended at once, so that a page that floods it cannot take the machine's memory.
    sampleMemory() {
        if (this.memoryEnded) {
            return;
        }
        this.memoryPeakMb = Math.max(this.memoryPeakMb, treeMemoryMb(this.browser.process().pid));
        if (this.memoryPeakMb > MEMORY_LIMIT_MB) {
            this.memoryEnded = true;
            this.browser.process().kill('SIGKILL');
        }
    }

    // Fails when the browser's processes took more memory than a test may, once all is closed.
    async close() {
        clearInterval(this.frameTimer);
        this.sampleMemory();
        clearInterval(this.memoryTimer);
        await this.browser.close().catch(() => {});
        await new Promise((resolve) => this.server.close(resolve));
        fs.rmSync(this.userDataDir, { recursive: true, force: true });
        if (this.memoryPeakMb > MEMORY_LIMIT_MB) {
            const peak = Math.round(this.memoryPeakMb);
            throw new Error(`chromium's processes took ${peak} MB together (Pss, looked at every ` +
                            `${MEMORY_SAMPLE_MS} ms), more than the ${MEMORY_LIMIT_MB} MB a test may take; the ` +
                            'browser was ended there');
        }
    }

    // A page whose focus is the real one: puppeteer makes every page look focused, so that a focus loss would
    // never reach the game.
    async newRealPage(viewport = DESKTOP) {
        const page = await this.browser.newPage();
        await page.setViewport(viewport);
        const session = await page.createCDPSession();
        await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
        return page;
    }

    // Opens the game with the frame log on. `stored` is written to the settings item before the game loads: an
    // object (made JSON) or a raw string. `beforeLoad` runs in the page before any of its scripts (a stand-in for
    // a device, say), in every document the page loads until stopBeforeLoad(). `viewport` is puppeteer's: the
    // window's size, its device pixel ratio, a touch screen. `network` is the line the page loads through (see
    // emulateNetwork). `address` is the page's, from the site's root.
    async open({ stored, beforeLoad, viewport, network, address = '/?frame-log' } = {}) {
        this.page = await this.newRealPage(viewport);
        if (network) {
            await this.emulateNetwork(network);
        }
        this.page.on('pageerror', (error) => this.errors.push(String(error)));
        // Read often enough that the page's ring never overwrites a frame not yet read; of the last tab opened.
        clearInterval(this.frameTimer);
        this.frameTimer = setInterval(() => {
            if (!this.reading) {
                this.readFrames().catch(() => {});  // a page between documents answers nothing; the next read tells
            }
        }, FRAME_READ_MS);
        if (stored !== undefined) {
            await this.writeStored(stored);
        }
        if (beforeLoad) {
            this.beforeLoad = await this.page.evaluateOnNewDocument(beforeLoad);
        }
        await this.load(() => this.page.goto(`${this.origin}${address}`));
    }

    // The frame log is read on demand alone from now on, so that the reads cost the page nothing meanwhile; at a
    // frame delay of 30 ms its ring holds two hours.
    stopReadingFrames() {
        clearInterval(this.frameTimer);
    }

    // DevTools' network conditions ({offline} or {latency, downloadThroughput, uploadThroughput}, in ms and bytes a
    // second) on the page and on the site's service worker, whose own fetches the page's conditions leave alone.
    async emulateNetwork(conditions) {
        const line = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1, ...conditions };
        const workers = this.browser.targets().filter((target) => target.type() === 'service_worker');
        const sessions = [await this.page.createCDPSession()];
        for (const worker of workers) {
            sessions.push(await worker.createCDPSession());
        }
        for (const session of sessions) {
            await session.send('Network.enable');
            await session.send('Network.emulateNetworkConditions', line);
        }
    }

    // Waits until the site's service worker has kept the site and controls the page; answers the names of the
    // caches the page's origin holds.
    async waitForOfflineCopy() {
        return waitUntil(() => this.page.evaluate(async () => {
            const controller = navigator.serviceWorker?.controller;
            if (controller?.state !== 'activated') {
                return { unmet: `the page's service worker is ${controller?.state ?? 'missing'}` };
            }
            return caches.keys();
        }), 'a service worker that kept the site to control the page');
    }

    async writeStored(stored) {
        const text = typeof stored === 'string' ? stored : JSON.stringify(stored);
        await this.page.goto(`${this.origin}/blank.html`);
        await this.page.evaluate((key, value) => localStorage.setItem(key, value), SETTINGS_KEY, text);
    }

    // Takes the frames the page logged until now into `frames`: a read under way may have begun too early, so this
    // one waits for it and reads again. A new document numbers its frames from 0, so nothing is read while a load
    // goes on.
    async readFrames() {
        while (this.reading) {
            await this.reading.catch(() => {});
        }
        if (this.loading) {
            return;
        }
        this.reading = this.page.evaluate((from) => window.tavrikFrameLog?.read(from), this.frames.length)
            .then((log) => {
                if (!log) {
                    return;  // no frame yet
                }
                for (let i = 0; i < log.dropped; ++i) {
                    this.frames.push(NaN);
                }
                for (const time of log.times) {
                    this.frames.push(time);
                }
            })
            .finally(() => {
                this.reading = null;
            });
        await this.reading;
    }

    async load(navigate) {
        this.loading = true;
        await this.reading?.catch(() => {});
        this.frames = [];
        try {
            await navigate();
        } finally {
            this.loading = false;
        }
        await this.page.bringToFront();
        await this.waitForFrames(1, 'the first frame after loading the page');
    }

    // The documents loaded from now on run without open()'s `beforeLoad`; the one shown keeps it.
    async stopBeforeLoad() {
        await this.page.removeScriptToEvaluateOnNewDocument(this.beforeLoad.identifier);
    }

    // A reload in the same browser: storage is kept, as it is for a player.
    async reload() {
        await this.load(() => this.page.reload());
    }

    async waitForFrames(count, what = `${count} frames`) {
        await this.readFrames();
        const target = this.frames.length + count;
        await waitUntil(async () => {
            await this.readFrames();
            return this.frames.length >= target ||
                { unmet: `${this.frames.length - target + count} frames came${this.pageErrors()}` };
        }, what);
    }

    pageErrors() {
        return this.errors.length ? `; the page's errors: ${this.errors.join(' | ')}` : '';
    }

    // The canvas's pixels as RGBA bytes, with its size.
    async canvas() {
        const { width, height, bytes } = await this.page.evaluate(() => {
            const canvas = document.getElementById('game');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            }
            return { width: canvas.width, height: canvas.height, bytes: btoa(text) };
        });
        return { width, height, data: Buffer.from(bytes, 'base64') };
    }

    // Waits until the canvas shows `expected` ({width, height, data}), outside the `ignored` rectangle if one is
    // given; on a miss says how many pixels differ.
    async waitForPicture(expected, what, ignored = null) {
        await waitUntil(async () => {
            const shown = await this.canvas();
            const differing = countDifferingPixels(shown, expected, ignored);
            return differing === 0 || { unmet: `${differing} pixels differ` };
        }, what);
    }

    // Whether the picture still changes: a run that goes on changes it nearly every frame; five looks a few frames
    // apart that all match mean it stands still.
    async pictureChanges() {
        const first = await this.canvas();
        for (let look = 0; look < 4; ++look) {
            await this.waitForFrames(3, 'frames while watching the picture');
            if (countDifferingPixels(await this.canvas(), first) !== 0) {
                return true;
            }
        }
        return false;
    }

    async press(key) {
        await this.page.keyboard.press(key);
    }

    // Holds `key` as a player does: one keydown, then repeated keydowns (event.repeat) at the desktop's rate.
    // `stopRepeating` ends the repeats alone, as when the focus goes elsewhere; `release` lets go of the key, on
    // the page that has the focus then.
    holdKey(key) {
        let held = true;
        const repeating = (async () => {
            await this.page.keyboard.down(key);
            await sleep(REPEAT_DELAY_MS);
            while (held) {
                await this.page.keyboard.down(key);  // puppeteer sends a key already down as an auto-repeat
                await sleep(REPEAT_PERIOD_MS);
            }
        })();
        const stopRepeating = async () => {
            held = false;
            await repeating;
        };
        return {
            stopRepeating,
            release: async (page = this.page) => {
                await stopRepeating();
                await page.keyboard.up(key);
            },
        };
    }

    // Another tab takes the focus, as another window does on a desktop; the game's page keeps running behind it.
    async loseFocus() {
        this.other ??= await this.newRealPage();
        await this.other.bringToFront();
        await waitUntil(async () => !(await this.page.evaluate(() => document.hasFocus())),
            'the page to lose the focus');
    }

    async regainFocus() {
        await this.page.bringToFront();
        await waitUntil(() => this.page.evaluate(() => document.hasFocus()), 'the page to regain the focus');
    }

    // Clicks a menu button where the player sees it, however the page scales the canvas.
    async clickMenu(button) {
        const [x, y] = MENU_BUTTONS[button];
        const canvas = await this.page.$('#game');
        const scale = await canvas.evaluate((element) => {
            const rect = element.getBoundingClientRect();
            return { x: rect.width / element.width, y: rect.height / element.height };
        });
        await canvas.click({ offset: { x: (x + 0.5) * scale.x, y: (y + 0.5) * scale.y } });
    }

    // Where the frame's pixel (x, y) is on the page, in CSS pixels, whatever the canvas's scale.
    async pageAt([x, y]) {
        const canvas = await this.page.$('#game');
        const box = await canvas.boundingBox();
        const scale = box.width / (await canvas.evaluate((element) => element.width));
        return { x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale };
    }

    async restPointer() {
        const at = await this.pageAt(RESTING_POINTER);
        await this.page.mouse.move(at.x, at.y);
    }

    // A finger's tap on a menu button, or on the frame's pixel `at`.
    async tap(buttonOrPlace) {
        const at = await this.pageAt(MENU_BUTTONS[buttonOrPlace] ?? buttonOrPlace);
        await this.page.touchscreen.tap(at.x, at.y);
    }

    // A finger put down on the frame's pixel `at` and held there; the handle lifts it (`end`).
    async touch(place) {
        const at = await this.pageAt(place);
        return this.page.touchscreen.touchStart(at.x, at.y);
    }

    // A file dropped on the page where the pointer rests, as a player drags it from a file manager.
    async dropFile(file) {
        const at = await this.pageAt(RESTING_POINTER);
        const data = { items: [], files: [file], dragOperationsMask: 1 };
        const session = await this.page.createCDPSession();
        for (const type of ['dragEnter', 'dragOver', 'drop']) {
            await session.send('Input.dispatchDragEvent', { type, ...at, data });
        }
        await session.detach();
    }

    // Enter on the table (or what `start` does), and the run under way out of the corner.
    async startRun(start = () => this.press('Enter')) {
        const table = await this.canvas();
        await start();
        await waitUntil(async () => countDifferingPixels(await this.canvas(), table) !== 0,
            'the run to replace the table');
        await this.waitForFrames(CRAWL_FRAMES, 'the crawl out of the corner');
    }

    async waitForTheRunToEnd(what) {
        await waitUntil(async () => !(await this.pictureChanges()) || { unmet: 'the picture still changes' }, what);
    }

    async openSettings() {
        await this.clickMenu('settings');
        return this.waitForDialog('settings');
    }

    // What the settings dialog shows of the stored settings: each radio's state, the slider, the speed's label
    // and the skin's name; the dialog is closed with Cancel.
    async settingsShown() {
        const dialog = await this.openSettings();
        const shown = {};
        for (const id of [1001, 1002, 1003, 1004, 1013, 1014]) {
            shown[id] = await (await this.control(dialog, id)).evaluate((element) => {
                if (element.tagName !== 'INPUT') {
                    return element.textContent;
                }
                return element.type === 'radio' ? element.checked : element.value;
            });
        }
        await this.click(dialog, 2);
        await this.waitForDialogClosed('settings');
        await this.restPointer();
        return shown;
    }

    // Waits until the skin's field of the settings dialog shows the file's name.
    async waitForSkinField(dialog, file) {
        const edit = await this.control(dialog, SKIN_EDIT);
        await waitUntil(async () => {
            const shown = await edit.evaluate((element) => element.value);
            return shown === path.basename(file) || { unmet: `the field shows "${shown}"` };
        }, `${path.basename(file)} in the skin field`);
    }

    // As a player does: chooses the file, sees its name in the skin's field, and presses OK.
    async chooseSkinFile(file) {
        const dialog = await this.openSettings();
        await (await dialog.$('input[type="file"][data-role="skin-file"]')).uploadFile(file);
        await this.waitForSkinField(dialog, file);
        await this.click(dialog, 1);
    }

    // A skin file chosen that the game takes: the dialog closes, and the pointer leaves the Settings button. The
    // canvas hears no pointer under a dialog, so the pointer rests only once the dialog is gone.
    async takeSkinFile(file) {
        await this.chooseSkinFile(file);
        await this.waitForDialogClosed('settings');
        await this.restPointer();
    }

    // The innermost open dialog of that name (name, settings, about, error): a dialog can open over another.
    async waitForDialog(name) {
        const innermost = (dialogName) =>
            [...document.querySelectorAll(`dialog[data-dialog="${dialogName}"]`)].filter((d) => d.open).pop() ?? null;
        await waitUntil(() => this.page.evaluate(innermost, name), `the ${name} dialog to open`);
        return this.page.evaluateHandle(innermost, name);
    }

    async waitForDialogClosed(name) {
        await waitUntil(() => this.page.evaluate((dialogName) =>
            [...document.querySelectorAll(`dialog[data-dialog="${dialogName}"]`)].every((d) => !d.open), name),
            `every ${name} dialog to close`);
    }

    async control(dialog, id) {
        const control = await dialog.$(`[data-control-id="${id}"]`);
        if (!control) {
            throw new Error(`the dialog has no control ${id}`);
        }
        return control;
    }

    // Replaces the text of an edit control by typing, as a player does.
    async typeInto(dialog, id, text) {
        const edit = await this.control(dialog, id);
        await edit.click({ clickCount: 3 });
        await edit.evaluate((element) => element.select?.());
        await this.page.keyboard.press('Backspace');
        await edit.type(text);
    }

    async click(dialog, id) {
        await (await this.control(dialog, id)).click();
    }

    // Closes a tab as a player does, which saves its game as it leaves.
    async closeTab(page) {
        await page.close({ runBeforeUnload: false });
    }

    // The stored settings, read in a page of the site's origin that runs no game.
    async storedOutsideTheGame() {
        this.page = await this.browser.newPage();
        await this.page.goto(`${this.origin}/blank.html`);
        return this.stored();
    }

    async stored() {
        const text = await this.page.evaluate((key) => localStorage.getItem(key), SETTINGS_KEY);
        return text === null ? null : JSON.parse(text);
    }

    // The stored skins' names.
    async storedSkins() {
        return this.page.evaluate(() => new Promise((resolve, reject) => {
            const request = indexedDB.open('tavrik');
            request.onerror = () => reject(request.error);
            request.onsuccess = () => {
                const db = request.result;
                if (!db.objectStoreNames.contains('skins')) {
                    resolve([]);
                    return;
                }
                const keys = db.transaction('skins').objectStore('skins').getAllKeys();
                keys.onsuccess = () => resolve(keys.result.map(String));
                keys.onerror = () => reject(keys.error);
            };
        }));
    }
}

// Pixels that differ between two pictures, leaving out those inside `ignored` ({x, y, width, height}) if given.
export function countDifferingPixels(a, b, ignored = null) {
    if (a.width !== b.width || a.height !== b.height) {
        return Math.max(a.width * a.height, b.width * b.height);
    }
    const inIgnored = (x, y) =>
        ignored !== null && x >= ignored.x && x < ignored.x + ignored.width && y >= ignored.y &&
        y < ignored.y + ignored.height;
    let differing = 0;
    for (let i = 0; i < a.data.length; i += 4) {
        const pixel = i / 4;
        if ((a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) &&
            !inIgnored(pixel % a.width, Math.floor(pixel / a.width))) {
            ++differing;
        }
    }
    return differing;
}

// The pixels inside `rect` ({x, y, width, height}) of a picture, as a picture of their own.
export function regionOf(picture, rect) {
    const data = Buffer.alloc(rect.width * rect.height * 4);
    for (let row = 0; row < rect.height; ++row) {
        const start = ((rect.y + row) * picture.width + rect.x) * 4;
        picture.data.copy(data, row * rect.width * 4, start, start + rect.width * 4);
    }
    return { width: rect.width, height: rect.height, data };
}

// The table composed natively (tests/web/compose_table) for the skin file and entries ([name, score] pairs), with
// the last run's score in its panel.
export function nativeTable(skinFile, entries, runScore = 0) {
    const tool = process.env.TAVRIK_COMPOSE_TABLE;
    if (!tool) {
        throw new Error('TAVRIK_COMPOSE_TABLE names no compose_table program (CTest sets it)');
    }
    const output = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tavrik-table-')), 'table.rgba');
    const size = execFileSync(tool, [skinFile, output, String(runScore), ...entries.flat().map(String)],
        { encoding: 'utf8' });
    const [width, height] = size.trim().split(' ').map(Number);
    const data = fs.readFileSync(output);
    fs.rmSync(path.dirname(output), { recursive: true, force: true });
    return { width, height, data };
}

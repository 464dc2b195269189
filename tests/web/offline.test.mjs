// The site kept by its service worker: after a first visit a reload with the network cut off starts and plays, the
// browser finds it installable, and a new build served takes the kept one's place at the next visit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

import { SITE, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const STORED = storedTable(HIGH_TABLE, { Speed: 10 });
const OFFLINE = { offline: true };
const SITE_SCRIPTS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../platform/web');

// What the build wrote into a site's worker: its version and its files.
function workerOf(site) {
    const text = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
    return {
        version: text.match(/^const VERSION = '(\w+)';$/m)[1],
        files: JSON.parse(text.match(/^const FILES = (\[.*\]);$/m)[1]),
    };
}

// A copy of the site with the page's title and its style sheet changed, its loader and worker written again as the
// build writes them: a new build.
const NEW_TITLE = 'The Tavrik! (new)';
const NEW_STYLE = 'body { --build: new; }';

function newBuildOf(site) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrik-new-build-'));
    fs.cpSync(site, copy, { recursive: true });
    const page = path.join(copy, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>The Tavrik!', `<title>${NEW_TITLE}`));
    fs.appendFileSync(path.join(copy, 'page.css'), `${NEW_STYLE}\n`);
    const loader = fs.readFileSync(path.join(site, 'loading.js'), 'utf8');
    const counted = Object.keys(JSON.parse(loader.match(/const sizes = (\{.*\});/)[1]));
    execFileSync(process.env.TAVRIK_CMAKE ?? 'cmake', [
        `-DSITE=${copy}`, `-DTEMPLATES=${SITE_SCRIPTS}`, `-DFILES=${workerOf(site).files.join(',')}`,
        `-DCOUNTED=${counted.join(',')}`, '-P', path.join(SITE_SCRIPTS, 'site_scripts.cmake'),
    ]);
    return copy;
}

// The page's title and whether its style sheet is the new build's.
const buildShown = (game) => game.page.evaluate(() => ({
    title: document.title,
    newStyle: getComputedStyle(document.body).getPropertyValue('--build').trim() === 'new',
}));

// A reload with the network cut off on the page and the worker: the game comes, and a run's snake moves. The site
// answers nothing meanwhile, should a worker that the browser stopped and started again go without the cut.
async function playOffline(game) {
    await game.emulateNetwork(OFFLINE);
    game.server.refusing = true;
    await game.reload();
    await game.startRun();
    assert.ok(await game.pictureChanges(), 'a run started without a network moves');
}

test('after a first visit the game starts and plays with the network cut off', () => withBrowser(async (game) => {
    await game.open({ stored: STORED });
    await game.waitForOfflineCopy();
    await playOffline(game);
}));

test('the browser finds the page installable', () => withBrowser(async (game) => {
    await game.open();
    const session = await game.page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
}));

test("a new build served replaces the kept one at the next visit, and the old one's cache goes", async () => {
    const newBuild = newBuildOf(SITE);
    const oldVersion = workerOf(SITE).version;
    const newVersion = workerOf(newBuild).version;
    assert.notEqual(newVersion, oldVersion, 'a changed file gives the site another version');
    try {
        await withBrowser(async (game) => {
            await game.open({ stored: STORED });
            assert.deepEqual(await game.waitForOfflineCopy(), [`tavrik-${oldVersion}`]);

            game.server.folder = newBuild;
            await game.reload();
            assert.deepEqual(await buildShown(game), { title: NEW_TITLE, newStyle: true });
            await waitUntil(async () => {
                const caches = await game.waitForOfflineCopy();
                return (caches.length === 1 && caches[0] === `tavrik-${newVersion}`) || { unmet: caches };
            }, "the new build's cache in place of the old one");

            await playOffline(game);
            assert.deepEqual(await buildShown(game), { title: NEW_TITLE, newStyle: true });
        });
    } finally {
        fs.rmSync(newBuild, { recursive: true, force: true });
    }
});

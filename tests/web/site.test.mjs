// The site as a host publishes it: a folder of the site's files alone, the large ones pre-compressed beside them, and
// the loading face the page shows over a slow line until the game's first frame.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';

import { SITE, SLOW_LINE, withBrowser } from './browser.mjs';

// A file this large is sent pre-compressed by a host that can.
const LARGE_BYTES = 64 * 1024;

function filesUnder(folder, prefix = '') {
    return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => entry.isDirectory()
        ? filesUnder(path.join(folder, entry.name), `${prefix}${entry.name}/`)
        : [`${prefix}${entry.name}`]);
}

test("the site's folder holds the site's files alone, each large one pre-compressed beside it", () => {
    const worker = fs.readFileSync(path.join(SITE, 'service-worker.js'), 'utf8');
    const siteFiles = JSON.parse(worker.match(/^const FILES = (\[.*\]);$/m)[1]);
    const large = siteFiles.filter((file) => fs.statSync(path.join(SITE, file)).size > LARGE_BYTES);
    assert.ok(large.includes('tavrik.wasm') && large.includes('skin.dll'), `the large files: ${large}`);
    const expected = [...siteFiles, 'service-worker.js', ...large.flatMap((file) => [`${file}.gz`, `${file}.br`])];
    assert.deepEqual(filesUnder(SITE).sort(), expected.sort());
    for (const file of large) {
        const bytes = fs.readFileSync(path.join(SITE, file));
        assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(SITE, `${file}.gz`))).equals(bytes), `${file}.gz`);
        assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(SITE, `${file}.br`))).equals(bytes),
                  `${file}.br`);
    }
});

// Keeps, in the page, what the loading face shows whenever its bar moves, and once more at the game's first frame.
function recordLoadingFace() {
    window.loadingFaceSeen = [];
    const look = () => {
        const face = document.getElementById('loading');
        const bar = document.getElementById('loading-bar');
        const canvas = document.getElementById('game');
        window.loadingFaceSeen.push({
            shown: face !== null && getComputedStyle(face).display !== 'none',
            name: face?.querySelector('h1')?.textContent,
            value: bar?.value,
            max: bar?.max,
            gameShown: canvas !== null && !canvas.hidden,
        });
    };
    new MutationObserver(look).observe(document, { subtree: true, attributes: true, attributeFilter: ['value'] });
    const frames = () => (window.tavrikFrameLog ? look() : requestAnimationFrame(frames));
    requestAnimationFrame(frames);
}

// Served as a host that sends the pre-compressed files does: the bar counts the bytes the game gets, not those sent.
test("over a slow line the page shows the game's name and a bar of the bytes loaded until the first frame", () =>
    withBrowser({ precompressed: true }, async (game) => {
        await game.open({ network: SLOW_LINE, beforeLoad: recordLoadingFace });
        const seen = await game.page.evaluate(() => window.loadingFaceSeen);
        const loading = seen.filter((look) => !look.gameShown);
        assert.ok(loading.length > 0, 'the bar moved before the first frame');
        assert.ok(loading.every((look) => look.shown && look.name === 'The Tavrik!'),
                  `the face while loading: ${JSON.stringify(loading)}`);
        const values = loading.map((look) => look.value);
        const partial = values.filter((value) => value > 0 && value < loading[0].max);
        assert.ok(new Set(partial).size >= 3, `the bar grows in steps: ${values}`);
        assert.deepEqual(values, [...values].sort((a, b) => a - b), 'the bar only grows');
        const last = loading.at(-1);
        assert.equal(last.value, last.max, 'every byte counted by the first frame');
        const atFirstFrame = seen.at(-1);
        assert.ok(atFirstFrame.gameShown && !atFirstFrame.shown, `at the first frame: ${JSON.stringify(atFirstFrame)}`);
    }));

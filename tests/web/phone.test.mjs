// The picture and the dialogs at a phone's sizes and a desktop's: the canvas as large as it fits, nearest-neighbour,
// in whole device pixels per frame pixel but where a phone held upright would be left with half its width; the
// dialogs at the game's scale, inside the page, with no scroll bar.
import assert from 'node:assert/strict';
import test from 'node:test';

import { PHONE, PHONE_TURNED, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const FRAME_WIDTH = 590;  // the default skin's
// Each size with the canvas's CSS width there: a whole factor of device pixels (1180 = 590 × 2 at a ratio of 1,
// 786.67 = 590 × 4 / 3), or the page's width on the phone held upright, where a whole factor leaves 196.67.
const SIZES = [
    { what: 'a phone held upright', viewport: PHONE, width: PHONE.width, touch: true },
    { what: 'a phone turned', viewport: PHONE_TURNED, width: (FRAME_WIDTH * 4) / 3, touch: true },
    { what: '1280 × 800', viewport: { width: 1280, height: 800 }, width: 1180 },
    { what: '1920 × 1080 at a ratio of 2', viewport: { width: 1920, height: 1080, deviceScaleFactor: 2 }, width: 1770 },
    { what: '1536 × 864 at a ratio of 1.25', viewport: { width: 1536, height: 864, deviceScaleFactor: 1.25 },
      width: 1416 },
];
// A few device pixels of the page's width, where the canvas takes it all.
const FIT_SLACK = 3 / PHONE.deviceScaleFactor;

// The share of the screenshot's device pixels over the canvas that show none of the frame's pixels nearest to them:
// nearest-neighbour scaling shows only the frame's own colours, a smoothing one shows blends between them.
async function unmatchedShare(game) {
    const box = await (await game.page.$('#game')).boundingBox();
    const shot = await game.page.screenshot({ clip: box, encoding: 'base64' });
    return game.page.evaluate(async (png) => {
        const picture = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
        const reader = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
        reader.drawImage(picture, 0, 0);
        const shown = new Uint32Array(reader.getImageData(0, 0, picture.width, picture.height).data.buffer);
        const canvas = document.getElementById('game');
        const frame = new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height)
            .data.buffer);
        let unmatched = 0;
        for (let y = 0; y < picture.height; ++y) {
            const row = Math.floor((y * canvas.height) / picture.height);
            for (let x = 0; x < picture.width; ++x) {
                const column = Math.floor((x * canvas.width) / picture.width);
                let matched = false;
                for (let dy = -1; dy <= 1 && !matched; ++dy) {
                    for (let dx = -1; dx <= 1 && !matched; ++dx) {
                        const r = Math.min(Math.max(row + dy, 0), canvas.height - 1);
                        const c = Math.min(Math.max(column + dx, 0), canvas.width - 1);
                        matched = frame[r * canvas.width + c] === shown[y * picture.width + x];
                    }
                }
                unmatched += matched ? 0 : 1;
            }
        }
        return unmatched / (picture.width * picture.height);
    }, shot);
}

test('the canvas fills a phone held upright, takes a whole factor elsewhere, and is nearest-neighbour at every size',
    async (t) => {
        for (const size of SIZES) {
            await t.test(size.what, () =>
                withBrowser(async (game) => {
                    await game.open({ stored: storedTable(HIGH_TABLE), viewport: size.viewport });
                    const shown = await game.page.$eval('#game', (canvas) => ({
                        width: canvas.getBoundingClientRect().width,
                        rendering: getComputedStyle(canvas).imageRendering,
                    }));
                    assert.ok(Math.abs(shown.width - size.width) <= FIT_SLACK,
                        `the canvas is ${shown.width} CSS pixels wide, not ${size.width}`);
                    assert.equal(shown.rendering, 'pixelated');
                    const unmatched = await unmatchedShare(game);
                    assert.ok(unmatched < 0.001, `${(unmatched * 100).toFixed(2)} % of the device pixels are blends`);
                }));
        }
    });

// Where the dialog stands on the page, and whether it would need a scroll bar.
function dialogPlace(dialog) {
    return dialog.evaluate((element) => {
        const box = element.getBoundingClientRect();
        const game = document.getElementById('game').getBoundingClientRect();
        return {
            inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
            scrolls: element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight,
            shareOfGame: box.width / game.width,
            links: [...element.querySelectorAll('a')].map((link) => link.textContent),
        };
    });
}

test('the settings and About dialogs fit the page with no scroll bar at every size, grow with the game on a ' +
     'desktop, and Esc closes About', async (t) => {
    const shares = {};
    for (const size of SIZES) {
        await t.test(size.what, () =>
            withBrowser(async (game) => {
                await game.open({ stored: storedTable(HIGH_TABLE), viewport: size.viewport });
                for (const [button, name] of [['settings', 'settings'], ['about', 'about']]) {
                    await (size.touch ? game.tap(button) : game.clickMenu(button));
                    const dialog = await game.waitForDialog(name);
                    const place = await dialogPlace(dialog);
                    assert.ok(place.inside, `the ${name} dialog reaches past the page`);
                    assert.ok(!place.scrolls, `the ${name} dialog needs a scroll bar`);
                    if (!size.touch) {
                        shares[name] ??= place.shareOfGame;
                        assert.ok(Math.abs(place.shareOfGame / shares[name] - 1) < 0.02,
                            `the ${name} dialog is ${place.shareOfGame} of the game's width, not ${shares[name]}`);
                    }
                    assert.deepEqual(place.links.filter((text) => /example\./.test(text)), [],
                        'the dialog links to a placeholder address');
                    await game.press('Escape');
                    await game.waitForDialogClosed(name);
                }
            }));
    }
});

test('turning the phone fits the picture and an open dialog to the page again, each way', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(HIGH_TABLE), viewport: PHONE });
        await game.tap('settings');
        const dialog = await game.waitForDialog('settings');
        for (const size of [SIZES[1], SIZES[0]]) {
            await game.page.setViewport(size.viewport);
            await waitUntil(async () => {
                const width = await game.page.$eval('#game', (canvas) => canvas.getBoundingClientRect().width);
                return Math.abs(width - size.width) <= FIT_SLACK || { unmet: `the canvas is ${width} wide` };
            }, `the picture fitted to ${size.what}`);
            const place = await dialogPlace(dialog);
            assert.ok(place.inside && !place.scrolls, `the dialog does not fit ${size.what}`);
        }
    }));

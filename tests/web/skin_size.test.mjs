// A skin of another size: the canvas takes its background's size and the page finds its whole scale again.
import assert from 'node:assert/strict';
import test from 'node:test';

import { nativeTable, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const LARGE_SKIN = process.env.TAVRIK_LARGE_SKIN;  // the default skin on a 700×360 background
const LARGE = { width: 700, height: 360 };

// The CSS size of the 590×290 default table and of the large one in a 1300×900 window: the largest whole factor of
// device pixels per frame pixel that fits, shown at the device pixel ratio.
const SCALES = [
    { ratio: 1, before: [1180, 580], after: [700, 360] },
    { ratio: 2, before: [1180, 580], after: [1050, 540] },
];

async function waitForCssSize(game, [width, height], what) {
    await waitUntil(async () => {
        const shown = await game.page.$eval('#game', (canvas) => [canvas.style.width, canvas.style.height]);
        return (shown[0] === `${width}px` && shown[1] === `${height}px`) || { unmet: `shown at ${shown.join(' × ')}` };
    }, what);
}

async function canvasSize(game) {
    return game.page.$eval('#game', (canvas) => ({ width: canvas.width, height: canvas.height }));
}

test('a skin of another size resizes the canvas, shows its table at the new whole scale, and stays over a reload',
    async (t) => {
        assert.ok(LARGE_SKIN, 'TAVRIK_LARGE_SKIN names no skin (CTest sets it)');
        const large = nativeTable(LARGE_SKIN, HIGH_TABLE);
        assert.deepEqual({ width: large.width, height: large.height }, LARGE, 'the large skin is not of its size');
        for (const scale of SCALES) {
            await t.test(`at a device pixel ratio of ${scale.ratio}`, () =>
                withBrowser(async (game) => {
                    await game.open({ stored: storedTable(HIGH_TABLE) });
                    await game.page.setViewport({ width: 1300, height: 900, deviceScaleFactor: scale.ratio });
                    await waitForCssSize(game, scale.before, 'the default table at its scale');

                    await game.takeSkinFile(LARGE_SKIN);
                    await game.waitForPicture(large, 'the table in the large skin');
                    assert.deepEqual(await canvasSize(game), LARGE);
                    await waitForCssSize(game, scale.after, 'the large table at its scale');
                    // The menu is found where the player sees it at the new scale.
                    await game.settingsShown();

                    await game.reload();
                    assert.deepEqual(await canvasSize(game), LARGE, 'the reloaded page started at another size');
                    await game.waitForPicture(large, 'the table in the large skin after the reload');
                    await waitForCssSize(game, scale.after, 'the large table at its scale after the reload');
                }));
        }
    });

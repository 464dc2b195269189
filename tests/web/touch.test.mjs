// Touch play on a phone: a tap on a menu button is that button, a tap on the table starts a run, and a finger held on
// either half of the field holds that arrow until it lifts.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
    DEFAULT_SKIN, PHONE, SCORE_PANEL, countDifferingPixels, nativeTable, regionOf, waitUntil, withBrowser,
} from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const STORED = storedTable(HIGH_TABLE, { Speed: 10 });
const HELD_RUNS = 3;  // runs a held turn is tried on when each before it ate and bit its own tail
// Frame pixels on either half of the field (13 < x < 279), away from the menu.
const LEFT_HALF = [60, 150];
const RIGHT_HALF = [230, 150];

// A held left turn circles in the open field for good; a right one from where a run starts meets the bottom wall. So
// each way of holding here would circle left if a finger turned the wrong way or not at all, and cancels out when
// each finger turns its half's way.
const CANCELLING = [
    { what: 'a finger on the right half with the left arrow held', fingers: [RIGHT_HALF], key: 'ArrowLeft' },
    { what: 'a finger on each half', fingers: [LEFT_HALF, RIGHT_HALF] },
];

async function hold(game, { fingers, key }) {
    const touches = [];
    for (const place of fingers) {
        touches.push(await game.touch(place));
    }
    const held = key ? game.holdKey(key) : null;
    return async () => {
        await held?.release();
        for (const touch of touches) {
            await touch.end();
        }
    };
}

test('on a phone a tap on the table, on "Новая игра" and on the game-over picture starts a run, and a finger held ' +
     'on either half of the field turns the snake that way until it lifts', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED, viewport: PHONE });
        await game.startRun(() => game.tap(LEFT_HALF));
        const started = game.frames.length;
        await game.waitForTheRunToEnd('the unsteered run to end at a wall');
        const straightFrames = game.frames.length - started;

        // A finger on the left half keeps the snake circling for good, until it lifts; a circling snake that eats
        // can bite its own tail (see steering.test.mjs), and such a run is tried again.
        const unfed = regionOf(nativeTable(DEFAULT_SKIN, HIGH_TABLE), SCORE_PANEL);
        for (let run = 1; ; ++run) {
            await game.startRun(() => game.tap('newGame'));
            const release = await hold(game, { fingers: [LEFT_HALF] });
            await game.waitForFrames(3 * straightFrames, `${3 * straightFrames} frames of a finger on the left half`);
            const goesOn = await game.pictureChanges();
            await release();
            if (goesOn) {
                await game.waitForTheRunToEnd('the run to go straight into a wall once the finger lifted');
                break;
            }
            const ate = countDifferingPixels(regionOf(await game.canvas(), SCORE_PANEL), unfed) !== 0;
            assert.ok(ate, 'the run ended with a finger held on the left half, and the snake had not eaten');
            assert.ok(run < HELD_RUNS, `each of ${HELD_RUNS} runs ate and then ended with a finger on the left half`);
        }

        // Each finger turns the snake its half's way: against the left arrow, or a finger on the other half, the
        // run goes as straight as an unsteered one and meets a wall.
        for (const row of CANCELLING) {
            await game.startRun(() => game.tap(RIGHT_HALF));  // on the game-over picture
            const release = await hold(game, row);
            await game.waitForTheRunToEnd(`the run to meet a wall with ${row.what}`);
            await release();
        }
        assert.deepEqual(game.errors, []);
    }));

test('on a phone the page takes no touch for scrolling, zooming, selecting or its menu, and its hint says "tap"', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED, viewport: PHONE });
        const page = await game.page.evaluate(() => {
            const canvas = document.getElementById('game');
            const hint = document.getElementById('touch-hint');
            return {
                touchAction: getComputedStyle(document.documentElement).touchAction,
                userSelect: getComputedStyle(document.body).userSelect,
                hint: hint && !hint.hidden ? hint.textContent : null,
                hintBelowPicture: hint ? hint.getBoundingClientRect().top >= canvas.getBoundingClientRect().bottom
                                       : false,
            };
        });
        assert.equal(page.touchAction, 'none');
        assert.equal(page.userSelect, 'none');
        assert.match(page.hint ?? '', /Коснитесь/);
        assert.ok(page.hintBelowPicture, 'the hint is not under the picture');

        // A long press asks for the page's menu while the finger is down.
        const finger = await game.touch(LEFT_HALF);
        await waitUntil(() => game.page.evaluate(() => {
            const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
            return !document.getElementById('game').dispatchEvent(menu);
        }), 'the page to keep its menu from a held finger');
        await finger.end();
    }));

test("a pen's tap on the table starts a run, as a finger's does", () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED, viewport: PHONE });
        const at = await game.pageAt(LEFT_HALF);
        const session = await game.page.createCDPSession();
        const pen = (type) => session.send('Input.dispatchMouseEvent',
            { type, ...at, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1, pointerType: 'pen' });
        await game.startRun(async () => {
            await pen('mousePressed');
            await pen('mouseReleased');
        });
        await session.detach();
    }));

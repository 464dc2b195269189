// Starting a run, steering it with a held arrow or a gamepad's d-pad, and the pause while the page has no focus.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
    DEFAULT_SKIN, SCORE_PANEL, countDifferingPixels, nativeTable, regionOf, waitUntil, withBrowser,
} from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const STORED = storedTable(HIGH_TABLE, { Speed: 10 });
const D_PAD_LEFT = 14;
const START = 9;
const HELD_RUNS = 3;  // runs a held turn is tried on when each before it ate and bit its own tail

// Stands in for a gamepad with the standard mapping; the page reads it through navigator.getGamepads.
function installTestGamepad() {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = {
        id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons,
    };
    window.testGamepad = (button, down) => {
        buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
        pad.timestamp = performance.now();
    };
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null], configurable: true });
}

const TURNS = [
    {
        what: 'a held left arrow, repeating as a held key does',
        hold: (game) => game.holdKey('ArrowLeft').release,
    },
    {
        what: "a gamepad's d-pad held left",
        hold: async (game) => {
            await game.page.evaluate((button) => window.testGamepad(button, true), D_PAD_LEFT);
            return () => game.page.evaluate((button) => window.testGamepad(button, false), D_PAD_LEFT);
        },
    },
];

test('Enter starts a run that meets a wall unsteered, and a held turn keeps it circling for good', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED, beforeLoad: installTestGamepad });
        await game.startRun();
        const started = game.frames.length;
        await game.waitForTheRunToEnd('the unsteered run to end at a wall');
        const straightFrames = game.frames.length - started;

        // A circling snake that eats grows by up to 13 points and can meet its own tail within a lap (about one
        // run in a hundred, by where the food lies), which an unfed one never does: such a run is tried again.
        const unfed = regionOf(nativeTable(DEFAULT_SKIN, HIGH_TABLE), SCORE_PANEL);
        for (const turn of TURNS) {
            for (let run = 1; ; ++run) {
                await game.startRun();
                const release = await turn.hold(game);
                // Three times as long as the straight run lasted, and it still goes on.
                await game.waitForFrames(3 * straightFrames, `${3 * straightFrames} frames of ${turn.what}`);
                const goesOn = await game.pictureChanges();
                await release();
                if (goesOn) {
                    break;
                }
                const ate = countDifferingPixels(regionOf(await game.canvas(), SCORE_PANEL), unfed) !== 0;
                assert.ok(ate, `the run ended while ${turn.what} turned it, and the snake had not eaten`);
                assert.ok(run < HELD_RUNS, `each of ${HELD_RUNS} runs ate and then ended while ${turn.what} turned it`);
            }
        }
    }));

test('losing the focus pauses a run on the table, and the focus back goes on with it', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED });
        const table = nativeTable(DEFAULT_SKIN, HIGH_TABLE);
        await game.startRun();
        await game.loseFocus();
        await game.waitForPicture(table, 'the paused table', SCORE_PANEL);
        const paused = await game.canvas();
        // Frames still come while the run is paused (about one a second, as a hidden page's timers go), and none of
        // them moves the picture.
        await game.waitForFrames(3, 'frames while paused');
        assert.equal(countDifferingPixels(await game.canvas(), paused), 0, 'the paused picture changed');

        await game.regainFocus();
        await waitUntil(async () => countDifferingPixels(await game.canvas(), paused) !== 0, 'the run to come back');
        assert.ok(await game.pictureChanges(), 'the run did not go on after the focus came back');
    }));

test('an arrow let go while the page had no focus turns the snake no more once the focus is back', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED });
        await game.startRun();
        const key = game.holdKey('ArrowLeft');
        await game.waitForFrames(20, 'frames of the held arrow');
        await key.stopRepeating();
        await game.loseFocus();
        // The key comes up where the focus is now, as it does when a player lets go in another window.
        await key.release(game.other);
        await game.regainFocus();
        await game.waitForTheRunToEnd('the run to go straight into a wall');
    }));

test("a gamepad's Start held down starts one run, and only a new press starts the next", () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED, beforeLoad: installTestGamepad });
        const setStart = (down) => game.page.evaluate((button, held) => window.testGamepad(button, held), START, down);
        const table = await game.canvas();
        await setStart(true);
        await waitUntil(async () => countDifferingPixels(await game.canvas(), table) !== 0,
            'the run to replace the table');
        const started = game.frames.length;
        await game.waitForTheRunToEnd('the unsteered run to end at a wall');
        const runFrames = game.frames.length - started;
        const gameOver = await game.canvas();
        // As long as the run took, with Start still held.
        await game.waitForFrames(runFrames, `${runFrames} frames on the game-over picture with Start held`);
        assert.equal(countDifferingPixels(await game.canvas(), gameOver), 0, 'the held Start started another run');

        await setStart(false);
        await game.waitForFrames(2, 'frames with Start let go');
        await setStart(true);
        await waitUntil(async () => countDifferingPixels(await game.canvas(), gameOver) !== 0,
            'a new press of Start to start a run');
    }));

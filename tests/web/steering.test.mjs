// Starting a run, steering it with a held arrow or a gamepad's d-pad, the pause while the page has no focus, and what
// wakes the page: the gamepads listened for at first and then now and then, read only while one is connected,
// nothing while the page is hidden.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
    DEFAULT_SKIN, SCORE_PANEL, countDifferingPixels, nativeTable, regionOf, waitUntil, withBrowser,
} from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const STORED = storedTable(HIGH_TABLE, { Speed: 10 });
const D_PAD_LEFT = 14;
const START = 9;
const Y_BUTTON = 3;  // a button the game gives no meaning
const HELD_RUNS = 3;  // runs a held turn is tried on when each before it ate and bit its own tail

// Stands in for a gamepad with the standard mapping, which the page reads through navigator.getGamepads
// (window.padReads counts the reads). As in a browser, the page hears of the pad only while it listens for pads:
// when the pad is first used (window.testGamepad) or, for a pad used while it did not listen, once it listens again
// with a button still down; and of its going (window.unplugTestGamepad). No pad is listed before the page heard of
// it. window.padListening() tells whether the page listens.
function installTestGamepad() {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = {
        id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons,
    };
    let plugged = false;
    const listeners = new Set();
    const showPad = () => {
        if (!plugged && listeners.size > 0 && buttons.some((button) => button.pressed)) {
            plugged = true;
            window.dispatchEvent(new Event('gamepadconnected'));
        }
    };
    const { addEventListener, removeEventListener } = window;
    window.addEventListener = function add(type, listener, ...rest) {
        if (type === 'gamepadconnected') {
            listeners.add(listener);
            queueMicrotask(showPad);
        }
        return addEventListener.call(this, type, listener, ...rest);
    };
    window.removeEventListener = function remove(type, listener, ...rest) {
        if (type === 'gamepadconnected') {
            listeners.delete(listener);
        }
        return removeEventListener.call(this, type, listener, ...rest);
    };
    window.padListening = () => listeners.size > 0;
    window.padReads = 0;
    window.testGamepad = (button, down) => {
        buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
        pad.timestamp = performance.now();
        showPad();
    };
    window.unplugTestGamepad = () => {
        plugged = false;
        window.dispatchEvent(new Event('gamepaddisconnected'));
    };
    const getGamepads = () => {
        ++window.padReads;
        return [plugged ? pad : null, null, null, null];
    };
    Object.defineProperty(navigator, 'getGamepads', { value: getGamepads, configurable: true });
}

// window.liveTimers() tells how many timers the page has set that have neither fired nor been cleared, and
// window.wakeUps() how often a timer's callback or a posted message has woken it.
function watchTimers() {
    const live = new Set();
    let wakeUps = 0;
    window.liveTimers = () => live.size;
    window.wakeUps = () => wakeUps;
    const { setTimeout, setInterval, clearTimeout, clearInterval } = window;
    window.setTimeout = (callback, ms, ...rest) => {
        const id = setTimeout(() => {
            live.delete(id);
            ++wakeUps;
            callback(...rest);
        }, ms);
        live.add(id);
        return id;
    };
    window.setInterval = (callback, ms, ...rest) => {
        const id = setInterval(() => {
            ++wakeUps;
            callback(...rest);
        }, ms);
        live.add(id);
        return id;
    };
    window.clearTimeout = (id) => {
        live.delete(id);
        clearTimeout(id);
    };
    window.clearInterval = (id) => {
        live.delete(id);
        clearInterval(id);
    };
    const { postMessage } = MessagePort.prototype;
    MessagePort.prototype.postMessage = function post(...message) {
        ++wakeUps;
        return postMessage.apply(this, message);
    };
}

// The pad first: once the keys have steered with none connected, the page hears of a pad only at its next look.
const TURNS = [
    {
        what: "a gamepad's d-pad held left",
        hold: async (game) => {
            await game.page.evaluate((button) => window.testGamepad(button, true), D_PAD_LEFT);
            return () => game.page.evaluate((button) => window.testGamepad(button, false), D_PAD_LEFT);
        },
    },
    {
        what: 'a held left arrow, repeating as a held key does',
        hold: (game) => game.holdKey('ArrowLeft').release,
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

        await game.regainFocus();
        await waitUntil(async () => countDifferingPixels(await game.canvas(), paused) !== 0, 'the run to come back');
        assert.ok(await game.pictureChanges(), 'the run did not go on after the focus came back');
    }));

// At a frame delay of 0 the game lets the browser run by a message each frame, which a hidden page does not slow.
for (const delay of [10, 0]) {
    test(`at a frame delay of ${delay} ms the page wakes once a frame, and hidden behind another tab for nothing ` +
         'until it shows again', () => withBrowser(async (game) => {
        await game.open({ stored: storedTable(HIGH_TABLE, { Speed: delay }), beforeLoad: watchTimers });
        const FRAMES = 100;
        await game.readFrames();
        const firstFrame = game.frames.length;
        const wokenBefore = await game.page.evaluate(() => window.wakeUps());
        await game.waitForFrames(FRAMES, `${FRAMES} frames`);
        const woken = (await game.page.evaluate(() => window.wakeUps())) - wokenBefore;
        await game.readFrames();
        const frames = game.frames.length - firstFrame;
        // A frame begun late sets the frame's timer anew, which under load may take a wake-up or two more.
        assert.ok(woken <= 2 * frames, `the page woke ${woken} times over ${frames} frames`);

        await game.loseFocus();
        assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
        // Three looks in a row, so that none falls between a timer's firing and the next.
        let quietLooks = 0;
        let framesSeen = -1;
        await waitUntil(async () => {
            await game.readFrames();
            const timers = await game.page.evaluate(() => window.liveTimers());
            quietLooks = timers === 0 && game.frames.length === framesSeen ? quietLooks + 1 : 0;
            framesSeen = game.frames.length;
            return quietLooks === 3 || { unmet: `${timers} timers set, ${framesSeen} frames so far` };
        }, 'the hidden page to set no timer and make no frame');

        await game.regainFocus();
        await game.waitForFrames(3, 'frames once the page shows again');
    }));
}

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

test('the page reads the gamepads each frame while one is connected, and not at all while none is', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED, beforeLoad: installTestGamepad });
        const FRAMES = 20;
        const readsOver = async (what) => {
            const before = await game.page.evaluate(() => window.padReads);
            await game.waitForFrames(FRAMES, `${FRAMES} frames ${what}`);
            return (await game.page.evaluate(() => window.padReads)) - before;
        };
        assert.equal(await readsOver('with no pad'), 0, 'the pads were read while none was connected');
        await game.page.evaluate((button) => window.testGamepad(button, true), Y_BUTTON);
        // Read frame after frame, though not in every one of them on a busy machine (18 of 20 was seen once).
        const connected = await readsOver('with a pad connected');
        assert.ok(connected >= FRAMES / 2, `the pad was read ${connected} times over ${FRAMES} frames`);
        await game.page.evaluate(() => window.unplugTestGamepad());
        // The frame under way may read it once more.
        await game.waitForFrames(1, 'a frame once the pad has gone');
        assert.equal(await readsOver('once the pad has gone'), 0, 'the pads were read after the last one went');
    }));

test('the page listens for pads for its first 30 s, or until the keys steer, then only in looks, and hears of a pad ' +
    'pressed meanwhile at the next look', () => withBrowser(async (game) => {
    await game.open({ stored: STORED, beforeLoad: installTestGamepad });
    const listening = () => game.page.evaluate(() => window.padListening());
    const reads = () => game.page.evaluate(() => window.padReads);
    assert.ok(await listening(), 'the page did not listen for pads from the start');
    await game.press('ArrowLeft');
    assert.equal(await listening(), false, 'the page listened on once the keys had steered');

    // Pressed while the page does not listen, the pad is heard of at the page's next look.
    await game.page.evaluate((button) => window.testGamepad(button, true), D_PAD_LEFT);
    assert.equal(await reads(), 0, 'the pad was read before the page listened again');
    await waitUntil(async () => (await reads()) > 0, 'the page to look for pads again and read the one held');
    // A look lasts half a second: a pad heard of keeps the page listening, and is read, well after it.
    const FRAMES = 100;
    const before = await reads();
    await game.waitForFrames(FRAMES, `${FRAMES} frames with the pad connected`);
    assert.ok(await listening(), 'the page stopped listening with a pad connected');
    const connected = (await reads()) - before;
    assert.ok(connected >= FRAMES / 2, `the pad was read ${connected} times over ${FRAMES} frames`);

    // A page left alone, no key pressed and no pad used: it stops listening after its first 30 s, and looks again.
    await game.reload();
    assert.ok(await listening(), 'the reloaded page did not listen for pads');
    await waitUntil(async () => !(await listening()), 'the page to stop listening after its first 30 s');
    await waitUntil(listening, 'the page to look for pads again');
    await waitUntil(async () => !(await listening()), 'the look to end');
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

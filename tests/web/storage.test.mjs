// The settings and the table in the browser's storage: kept over a reload, damaged values replaced by defaults
// without losing the rest, and a stored frame delay of 0.
import assert from 'node:assert/strict';
import test from 'node:test';

import { countDifferingPixels, DEFAULT_SKIN, nativeTable, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const VERY_DRUNK_RADIO = 1003;
const VERY_DRUNK_STYLE = 10;  // as the game stores it (core/game_state.h)
const SPEED_SLIDER = 1004;

// What a page that has stored nothing shows in its settings dialog.
async function defaultSettingsShown() {
    let shown;
    await withBrowser(async (game) => {
        await game.open();
        shown = await game.settingsShown();
    });
    return shown;
}

test('the settings chosen in the dialog are stored and shown again after a reload', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(HIGH_TABLE) });
        const before = await game.settingsShown();
        const dialog = await game.openSettings();
        await game.click(dialog, VERY_DRUNK_RADIO);
        // The slider moves to the end it is not at.
        await (await game.control(dialog, SPEED_SLIDER)).evaluate((slider) => {
            slider.value = slider.value === slider.min ? slider.max : slider.min;
            slider.dispatchEvent(new Event('input', { bubbles: true }));
            slider.dispatchEvent(new Event('change', { bubbles: true }));
        });
        await game.click(dialog, 1);
        await game.waitForDialogClosed('settings');
        const chosen = await game.settingsShown();
        assert.equal(chosen[VERY_DRUNK_RADIO], true);
        assert.notEqual(chosen[SPEED_SLIDER], before[SPEED_SLIDER]);

        await game.reload();
        assert.deepEqual(await game.settingsShown(), chosen);
        const stored = await game.stored();
        assert.equal(stored.Style, VERY_DRUNK_STYLE);
        assert.equal(stored.Name0, HIGH_TABLE[0][0], 'saving the settings lost the table');
    }));

const DAMAGED = [
    { what: 'a number stored as a text', stored: storedTable(HIGH_TABLE, { Speed: 'fast' }), table: HIGH_TABLE },
    { what: 'a text stored as a number', stored: storedTable(HIGH_TABLE, { Skin: 42 }), table: HIGH_TABLE },
    {
        what: 'a value that is neither',
        stored: storedTable(HIGH_TABLE, { Style: [VERY_DRUNK_STYLE] }),
        table: HIGH_TABLE,
    },
    // Nothing of an item that is not JSON can be trusted: the first run's table.
    { what: 'an item that is not JSON', stored: '{"Name0": "Вася", "Score0": 9000', table: [] },
];

test('a damaged settings item gives the defaults for what is damaged and keeps the rest', async (t) => {
    const defaults = await defaultSettingsShown();
    for (const damage of DAMAGED) {
        await t.test(damage.what, () =>
            withBrowser(async (game) => {
                await game.open({ stored: damage.stored });
                await game.waitForPicture(nativeTable(DEFAULT_SKIN, damage.table), 'the stored table');
                assert.deepEqual(await game.settingsShown(), defaults);
            }));
    }
});

test('a stored frame delay of 0 leaves the page answering: frames, a run, a dialog and Esc', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(HIGH_TABLE, { Speed: 0 }) });
        await game.waitForFrames(200, '200 frames at a delay of 0');
        // At a delay of 0 a whole unsteered run lasts a few milliseconds, so it may be over at the first look: the
        // run shows as the table giving way to the field or the game-over picture.
        const table = await game.canvas();
        await game.press('Enter');
        await waitUntil(async () => countDifferingPixels(await game.canvas(), table) !== 0 || { unmet: 'the table' },
                        'a run after Enter');
        await game.settingsShown();
        await game.press('Escape');
        await waitUntil(() => game.page.evaluate(() => {
            const ended = document.getElementById('ended');
            return ended !== null && ended.checkVisibility();
        }), 'the ended page after Esc');
    }));

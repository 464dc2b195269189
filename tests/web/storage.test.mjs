// The settings and the table in the browser's storage: kept over a reload, damaged values replaced by defaults
// without losing the rest, a stored frame delay of 0, and a storage that refuses a save.
import assert from 'node:assert/strict';
import test from 'node:test';

import { countDifferingPixels, DEFAULT_SKIN, nativeTable, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, TABLE_OPEN_TO_ANY_RUN, storedTable } from './fixtures.mjs';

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

// The page's local storage refuses every write with `errorName`, as a full or a forbidden one does; the tab's session
// storage still takes them.
function refusingStorage(errorName) {
    return `(() => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function(key, value) {
            if (this === window.localStorage) {
                throw new DOMException('refused by the test', '${errorName}');
            }
            return setItem.call(this, key, value);
        };
    })()`;
}

// A run of no score that enters the table under `name`; its save is tried at once.
async function enterRun(game, name) {
    await game.press('Enter');
    const dialog = await game.waitForDialog('name');
    await game.typeInto(dialog, 1000, name);
    await game.click(dialog, 1);
    await game.waitForDialogClosed('name');
}

const REFUSALS = [
    { what: 'a full storage', errorName: 'QuotaExceededError', reason: 'хранилище браузера для этого сайта переполнено' },
    { what: 'a forbidden storage', errorName: 'SecurityError', reason: 'браузер не разрешает этой странице хранить' },
];

test('a save the storage refuses says why in its error box', async (t) => {
    for (const refusal of REFUSALS) {
        await t.test(refusal.what, () =>
            withBrowser(async (game) => {
                await game.open({ stored: storedTable(TABLE_OPEN_TO_ANY_RUN, { Speed: 10 }),
                                  beforeLoad: refusingStorage(refusal.errorName) });
                await enterRun(game, 'Гоша');
                const error = await game.waitForDialog('error');
                const message = await error.$eval('.message', (element) => element.textContent);
                assert.ok(message.startsWith('Не могу сохранить настройки и таблицу рекордов.') &&
                          message.includes(refusal.reason), `the error says "${message}"`);
            }));
    }
});

test('a save that failed as the page was left is written at the next start', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(TABLE_OPEN_TO_ANY_RUN, { Speed: 10 }),
                          beforeLoad: refusingStorage('QuotaExceededError') });
        await enterRun(game, 'Гоша');
        await (await game.waitForDialog('error')).$eval('button', (button) => button.click());
        await game.waitForDialogClosed('error');
        assert.equal((await game.stored()).Name9, 'Last', 'the full storage took the save');

        // Room again by the next start; the save on leaving still meets the full storage.
        await game.stopBeforeLoad();
        await game.reload();
        const stored = await waitUntil(async () => {
            const now = await game.stored();
            return now?.Name9 === 'Гоша' ? now : { unmet: `the last name stored is ${now?.Name9}` };
        }, 'the run in the stored table');
        const entries = [...TABLE_OPEN_TO_ANY_RUN.slice(0, 9), ['Гоша', stored.Score9]];
        await game.waitForPicture(nativeTable(DEFAULT_SKIN, entries), 'the table with the run after the next start');
    }));

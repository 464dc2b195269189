// The dialogs' keys: Enter in a text field is OK, and Esc is Cancel, keeping nothing of what was changed.
import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';

import { DEFAULT_SKIN, SKIN_EDIT, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, TABLE_OPEN_TO_ANY_RUN, storedTable } from './fixtures.mjs';

const NAME_EDIT = 1000;
const VERY_DRUNK_RADIO = 1003;
const SPEED_SLIDER = 1004;

// What a player changes in the settings dialog, by the keyboard and the mouse.
const pickRadio = (game, dialog) => game.click(dialog, VERY_DRUNK_RADIO);
const moveSlider = async (game, dialog) => {
    await (await game.control(dialog, SPEED_SLIDER)).focus();
    await game.press('Home');  // the slow end: the stored speed is not at it
};
const typeSkin = (skin) => (game, dialog) => game.typeInto(dialog, SKIN_EDIT, skin);

const SETTINGS_CASES = [
    {
        what: 'Enter in the skin field after a radio and the slider',
        change: [pickRadio, moveSlider, typeSkin(path.basename(DEFAULT_SKIN))],
        key: 'Enter',
        kept: true,
    },
    { what: 'Esc after typing in the skin field', change: [typeSkin('other.dll')], key: 'Escape', kept: false },
    { what: 'Esc after moving the slider', change: [moveSlider], key: 'Escape', kept: false },
    { what: 'Esc after picking a radio', change: [pickRadio], key: 'Escape', kept: false },
];

test('the settings dialog: Enter in its text field is OK, Esc keeps nothing, in the store or the next opening',
    async (t) => {
        for (const row of SETTINGS_CASES) {
            await t.test(row.what, () =>
                withBrowser(async (game) => {
                    await game.open({ stored: storedTable(HIGH_TABLE, { Speed: 30 }) });
                    const before = await game.settingsShown();
                    const dialog = await game.openSettings();
                    for (const change of row.change) {
                        await change(game, dialog);
                    }
                    await game.press(row.key);
                    await game.waitForDialogClosed('settings');
                    await game.restPointer();
                    // The settings are stored as the page goes away.
                    await game.reload();
                    const after = await game.settingsShown();
                    const stored = await game.stored();
                    if (row.kept) {
                        assert.equal(after[VERY_DRUNK_RADIO], true, 'the radio picked was not kept');
                        assert.notEqual(after[SPEED_SLIDER], before[SPEED_SLIDER], 'the slider was not kept');
                        assert.notEqual(stored.Speed, 30, 'the speed was not stored');
                    } else {
                        assert.deepEqual(after, before, 'the next opening shows what was changed');
                        assert.equal(stored.Speed, 30);
                        assert.equal(stored.Skin, path.basename(DEFAULT_SKIN));
                    }
                }));
        }
    });

test('the name dialog: Enter in the name field enters the name typed, Esc enters ANONIMOUS', async (t) => {
    for (const row of [{ key: 'Enter', entered: 'Гоша' }, { key: 'Escape', entered: 'ANONIMOUS' }]) {
        await t.test(row.key, () =>
            withBrowser(async (game) => {
                await game.open({ stored: storedTable(TABLE_OPEN_TO_ANY_RUN, { Speed: 10, LastName: 'Olga' }) });
                await game.press('Enter');
                // Nothing steers: the snake meets a wall, and the run's score of 0 beats the last entry's -1.
                const dialog = await game.waitForDialog('name');
                await game.typeInto(dialog, NAME_EDIT, 'Гоша');
                await game.press(row.key);
                await game.waitForDialogClosed('name');
                // A run that enters the table is saved at once.
                const stored = await waitUntil(async () => {
                    const now = await game.stored();
                    return now?.Name9 === row.entered ? now : { unmet: `the last name stored is ${now?.Name9}` };
                }, `${row.entered} in the stored table`);
                assert.equal(stored.LastName, row.entered);
            }));
    }
});

// The captions come from the dialog table, beside the values the shell hands over: a radio or a check box that took
// its caption from its value showed none.
test('the settings dialog shows every radio and check box with its caption', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(HIGH_TABLE, { Speed: 30 }) });
        const dialog = await game.openSettings();
        const captions = await dialog.$$eval('label', (labels) => labels
            .filter((label) => label.querySelector('input[type=radio], input[type=checkbox]'))
            .map((label) => label.textContent.trim()));
        assert.deepEqual(captions, [
            'Обычная игра', 'Пьяный стиль', 'Совсем пьяный стиль',
            'Отображать игровую информацию\n(не сохраняется)',
        ]);
    }));

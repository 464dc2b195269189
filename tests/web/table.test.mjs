// The score table on the canvas, and a name entering it.
import assert from 'node:assert/strict';
import test from 'node:test';

import { DEFAULT_SKIN, nativeTable, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, TABLE_OPEN_TO_ANY_RUN, storedTable } from './fixtures.mjs';

test('the canvas shows exactly the table the native composer draws for the same stored entries', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(HIGH_TABLE) });
        await game.waitForPicture(nativeTable(DEFAULT_SKIN, HIGH_TABLE), 'the native table on the canvas');
    }));

test('a name typed in Cyrillic enters the table, is stored, and is still there after a reload', () =>
    withBrowser(async (game) => {
        await game.open({ stored: storedTable(TABLE_OPEN_TO_ANY_RUN, { Speed: 10 }) });
        await game.press('Enter');
        // Nothing steers: the snake meets a wall, and the run's score of 0 beats the last entry's -1.
        const dialog = await game.waitForDialog('name');
        await game.typeInto(dialog, 1000, 'Гоша');
        await game.click(dialog, 1);
        await game.waitForDialogClosed('name');
        await game.restPointer();

        // A run that enters the table is saved at once. Its score is 0 unless the snake ate on its way.
        const stored = await waitUntil(async () => {
            const now = await game.stored();
            return now?.Name9 === 'Гоша' ? now : { unmet: `the last name stored is ${now?.Name9}` };
        }, 'the new name in the stored table');
        assert.ok(stored.Score9 >= 0, `the run entered with ${stored.Score9}`);
        assert.equal(stored.LastName, 'Гоша');
        const entries = [...TABLE_OPEN_TO_ANY_RUN.slice(0, 9), ['Гоша', stored.Score9]];
        await game.waitForPicture(nativeTable(DEFAULT_SKIN, entries, stored.Score9), 'the table with the new name');

        // A fresh page has no run to score.
        await game.reload();
        await game.waitForPicture(nativeTable(DEFAULT_SKIN, entries), 'the table with the new name after the reload');
    }));

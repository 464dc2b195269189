// The score table on the canvas, and a name entering it.
import assert from 'node:assert/strict';
import test from 'node:test';

import { DEFAULT_SKIN, nativeTable, withBrowser } from './browser.mjs';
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

        const expected = nativeTable(DEFAULT_SKIN, [...TABLE_OPEN_TO_ANY_RUN.slice(0, 9), ['Гоша', 0]]);
        await game.waitForPicture(expected, 'the table with the new name');
        const stored = await game.stored();
        assert.equal(stored.Name9, 'Гоша');
        assert.equal(stored.Score9, 0);
        assert.equal(stored.LastName, 'Гоша');

        await game.reload();
        await game.waitForPicture(expected, 'the table with the new name after the reload');
    }));

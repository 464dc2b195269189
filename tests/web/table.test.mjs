// The score table on the canvas, a name entering it, and two tabs that each enter one.
import assert from 'node:assert/strict';
import test from 'node:test';

import { DEFAULT_SKIN, nativeTable, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, TABLE_OPEN_TO_ANY_RUN, storedEntries, storedTable } from './fixtures.mjs';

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

// A run from the table that enters it under `name`, saved as soon as it is named.
async function enterRun(game, name) {
    await game.page.bringToFront();
    await game.press('Enter');
    const dialog = await game.waitForDialog('name');
    await game.typeInto(dialog, 1000, name);
    await game.click(dialog, 1);
    await game.waitForDialogClosed('name');
    await waitUntil(async () => {
        const names = Object.values(await game.stored() ?? {});
        return names.includes(name) || { unmet: `the stored values are ${names}` };
    }, `${name} in the stored table`);
}

test('two tabs that each enter a run and are closed one after the other keep both runs', () =>
    withBrowser(async (game) => {
        // Room for two runs of no score.
        const table = [...HIGH_TABLE.slice(0, 8), ['Last', -1], ['Last', -1]];
        await game.open({ stored: storedTable(table, { Speed: 10 }) });
        const first = game.page;
        await game.open();
        const second = game.page;
        await enterRun(game, 'Второй');
        game.page = first;
        await enterRun(game, 'Первый');
        await game.closeTab(first);
        await game.closeTab(second);

        const stored = await game.storedOutsideTheGame();
        const entries = storedEntries(stored);
        const runs = entries.slice(8).map(([name]) => name);
        assert.deepEqual(runs.sort(), ['Второй', 'Первый'], `the stored table is ${JSON.stringify(entries)}`);
        assert.deepEqual(entries.slice(0, 8), table.slice(0, 8));
    }));

// A skin file dropped on the page: with no dialog open it opens the settings dialog with the file in the skin's
// field, where Cancel forgets it and OK takes it; while another dialog is open it is refused with a notice.
import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';

import { DEFAULT_SKIN, SCORE_PANEL, SKIN_EDIT, nativeTable, waitUntil, withBrowser } from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const NEGATIVE_SKIN = process.env.TAVRIK_NEGATIVE_SKIN;  // the default skin with a negative background
const DROPPED = path.basename(NEGATIVE_SKIN ?? '');
// A slow run, so that it is still under way after a dialog.
const STORED = storedTable(HIGH_TABLE, { Speed: 60, Skin: path.basename(DEFAULT_SKIN) });

// Where a drop with no dialog open can find the game, and how the game shows that it was left as it was. A table
// after a run shows the run's score, which depends on whether the snake ate.
const STATES = [
    {
        what: 'on the table',
        reach: async () => {},
        goesOn: (game, before) => game.waitForPicture(before, 'the table as it was'),
        scoreShown: null,
    },
    {
        what: 'during a run',
        reach: (game) => game.startRun(),
        goesOn: async (game) => assert.ok(await game.pictureChanges(), 'the run did not go on'),
        scoreShown: SCORE_PANEL,
    },
    {
        what: 'on the game-over picture',
        reach: async (game) => {
            await game.startRun();
            await game.waitForTheRunToEnd('the unsteered run to end at a wall');
        },
        goesOn: (game, before) => game.waitForPicture(before, 'the game-over picture as it was'),
        scoreShown: SCORE_PANEL,
    },
];

async function dropIntoNewSettings(game) {
    await game.dropFile(NEGATIVE_SKIN);
    const dialog = await game.waitForDialog('settings');
    await game.waitForSkinField(dialog, NEGATIVE_SKIN);
    return dialog;
}

async function pressInSettings(game, dialog, button) {
    await game.click(dialog, button);
    await game.waitForDialogClosed('settings');
    await game.restPointer();
}

// The settings are stored as the page goes away: what a reload finds shows what the game kept.
test('a skin dropped with no dialog open comes up in the settings dialog: Cancel keeps all, OK takes it',
    async (t) => {
        assert.ok(NEGATIVE_SKIN, 'TAVRIK_NEGATIVE_SKIN names no skin (CTest sets it)');
        const initial = nativeTable(DEFAULT_SKIN, HIGH_TABLE);
        const negative = nativeTable(NEGATIVE_SKIN, HIGH_TABLE);
        for (const state of STATES) {
            await t.test(state.what, () =>
                withBrowser(async (game) => {
                    await game.open({ stored: STORED });
                    await state.reach(game);
                    const before = await game.canvas();
                    await pressInSettings(game, await dropIntoNewSettings(game), 2);
                    await state.goesOn(game, before);
                    assert.ok(!(await game.storedSkins()).includes(DROPPED), 'Cancel kept the skin file');
                    await game.reload();
                    assert.equal((await game.stored()).Skin, path.basename(DEFAULT_SKIN), 'Cancel took the skin');
                    await game.waitForPicture(initial, 'the table in the default skin after the reload');

                    await state.reach(game);
                    await pressInSettings(game, await dropIntoNewSettings(game), 1);
                    await game.clickMenu('highScores');
                    await game.restPointer();
                    await game.waitForPicture(negative, 'the table in the dropped skin', state.scoreShown);
                    assert.ok((await game.storedSkins()).includes(DROPPED), 'the skin file was not kept');
                    await game.reload();
                    assert.equal((await game.stored()).Skin, DROPPED);
                    await game.waitForPicture(negative, 'the table in the dropped skin after the reload');
                }));
        }
    });

test('a skin dropped while About is open is refused with a notice, and no settings dialog follows', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED });
        await game.clickMenu('about');
        const about = await game.waitForDialog('about');
        await game.dropFile(NEGATIVE_SKIN);
        await waitUntil(() => game.page.$eval('#notice', (notice) => notice.matches(':popover-open')),
            'the notice of the refused skin');
        await game.click(about, 1);
        await game.waitForDialogClosed('about');
        await game.waitForFrames(20, 'frames after About');
        assert.equal(await game.page.$('dialog[data-dialog="settings"][open]'), null, 'a settings dialog opened');
        assert.ok(!(await game.storedSkins()).includes(DROPPED), 'the refused skin file was kept');
    }));

test('a skin dropped and cancelled is not offered again: the next settings dialog shows the stored skin', () =>
    withBrowser(async (game) => {
        await game.open({ stored: STORED });
        await pressInSettings(game, await dropIntoNewSettings(game), 2);
        const next = await game.openSettings();
        const shown = await (await game.control(next, SKIN_EDIT)).evaluate((element) => element.value);
        assert.equal(shown, path.basename(DEFAULT_SKIN), 'the next settings dialog offers the cancelled skin');
        // OK there keeps the stored skin and stores no dropped file.
        await pressInSettings(game, next, 1);
        await game.reload();
        assert.equal((await game.stored()).Skin, path.basename(DEFAULT_SKIN));
        assert.ok(!(await game.storedSkins()).includes(DROPPED), 'the cancelled skin file was kept');
    }));

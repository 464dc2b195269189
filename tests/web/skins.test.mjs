// Skins chosen from a file in the settings dialog: kept in the browser over a reload, refused with the reason, and
// the way out of the refusal: the skins the browser has, offered in the dialog that follows.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import { DEFAULT_SKIN, SKIN_EDIT, nativeTable, withBrowser } from './browser.mjs';
import { HIGH_TABLE, storedTable } from './fixtures.mjs';

const NEGATIVE_SKIN = process.env.TAVRIK_NEGATIVE_SKIN;  // the default skin with a negative background
const STORED = storedTable(HIGH_TABLE);

test('a skin chosen from a file is used, stored, and still used after a reload', () =>
    withBrowser(async (game) => {
        assert.ok(NEGATIVE_SKIN, 'TAVRIK_NEGATIVE_SKIN names no skin (CTest sets it)');
        await game.open({ stored: STORED });
        await game.takeSkinFile(NEGATIVE_SKIN);
        const negative = nativeTable(NEGATIVE_SKIN, HIGH_TABLE);
        await game.waitForPicture(negative, 'the table in the chosen skin');

        await game.reload();
        await game.waitForPicture(negative, 'the table in the chosen skin after the reload');
        assert.equal((await game.stored()).Skin, path.basename(NEGATIVE_SKIN));
        assert.ok((await game.storedSkins()).includes(path.basename(NEGATIVE_SKIN)), 'the skin file was not kept');
    }));

function damagedSkins(folder) {
    const notASkin = path.join(folder, 'notes.dll');
    fs.writeFileSync(notASkin, 'not a skin');
    const cut = path.join(folder, 'cut.dll');
    const whole = fs.readFileSync(NEGATIVE_SKIN);
    fs.writeFileSync(cut, whole.subarray(0, whole.length / 2));
    return [
        {
            what: 'a file that is no skin',
            file: notASkin,
            reason: 'Причина: файл не является библиотекой ресурсов.',
        },
        { what: 'a skin cut in half', file: cut, reason: 'Причина: ' },
    ];
}

test('a damaged skin file gives the Error dialog with its reason, and the game goes on in its skin', async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrik-skins-'));
    t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
    for (const damage of damagedSkins(folder)) {
        await t.test(damage.what, () =>
            withBrowser(async (game) => {
                await game.open({ stored: STORED });
                await game.chooseSkinFile(damage.file);
                const error = await game.waitForDialog('error');
                const message = await error.$eval('.message', (element) => element.textContent);
                assert.ok(message.includes(damage.reason), `the error says "${message}"`);
                await error.$eval('button', (button) => button.click());
                await game.waitForDialogClosed('error');
                // The settings dialog comes back for another skin; the player names the one the game had.
                const again = await game.waitForDialog('settings');
                await game.typeInto(again, SKIN_EDIT, path.basename(DEFAULT_SKIN));
                await game.click(again, 1);
                await game.waitForDialogClosed('settings');
                await game.restPointer();
                await game.waitForPicture(nativeTable(DEFAULT_SKIN, HIGH_TABLE), 'the table in the default skin');
                await game.press('Enter');
                assert.ok(await game.pictureChanges(), 'no run started after the error');
            }));
    }
});

test('a refused skin\'s dialog offers the kept skins and the default, and leaving in the refusal keeps the skin in use',
     async (t) => {
         const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrik-skins-'));
         t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
         const [{ file: notASkin }] = damagedSkins(folder);
         await withBrowser(async (game) => {
             await game.open({ stored: STORED });
             await game.takeSkinFile(NEGATIVE_SKIN);

             // The error speaks of the file chosen; the dialog after it offers the skins the game would take.
             await game.chooseSkinFile(notASkin);
             const error = await game.waitForDialog('error');
             const message = await error.$eval('.message', (element) => element.textContent);
             assert.ok(message.includes('выбранный файл') && !message.includes('каталоге'),
                       `the error says "${message}"`);
             await error.$eval('button', (button) => button.click());
             const again = await game.waitForDialog('settings');
             const choice = await again.$('select[data-role="skin-choice"]');
             assert.ok(choice, 'the dialog offers no skins');
             const offered = await choice.$$eval('option:enabled', (options) => options.map((o) => o.value));
             assert.deepEqual(offered, [path.basename(DEFAULT_SKIN), path.basename(NEGATIVE_SKIN)]);

             // Choosing one and OK end the loop.
             await choice.select(path.basename(DEFAULT_SKIN));
             await game.click(again, 1);
             await game.waitForDialogClosed('settings');
             await game.restPointer();
             await game.waitForPicture(nativeTable(DEFAULT_SKIN, HIGH_TABLE), 'the table in the chosen skin');

             // Left inside the loop, the next visit opens on the skin in use, not in the loop.
             await game.takeSkinFile(NEGATIVE_SKIN);
             await game.chooseSkinFile(notASkin);
             await game.waitForDialog('error');
             await game.reload();
             await game.waitForPicture(nativeTable(NEGATIVE_SKIN, HIGH_TABLE), 'the table in the skin in use');
             assert.equal((await game.stored()).Skin, path.basename(NEGATIVE_SKIN));
         });
     });

// Measures the browser game in Debian's chromium, as bench/measure_gtk.sh measures the GTK game: the time from the
// navigation's start to the first frame, and at the frame delays 30, 10, 4, 1 and 0 ms the frame periods (median and
// 99th percentile, from the frame log the page keeps) and the CPU of the browser's processes on the table and in
// play, and the most memory the browser's processes took together at each delay. "In play" is a run that goes on for
// the whole measurement while the left arrow is held, with the key's repeats, as a player holds it; a run that ends
// all the same is started again (four looks at the picture a second tell), and the line says how often. At a delay
// of 0 it also times a round trip into the page, which a page that froze would never answer. First, a first visit
// over a slow connection (tests/web/browser.mjs's SLOW_LINE): the bytes sent until the first frame and that frame's
// time, with the site's files sent as they are and as a host sends the pre-compressed ones.
//
// Then rounds at 30 ms of the game beside pages that have the browser do the same work and nothing else
// (bench/web_floor, each in a browser of its own, measured over the same seconds as the game): the table as the page
// opens, listening for gamepads, beside a page that wakes every 30 ms and draws nothing and the same page listening for
// gamepads; a run held with the left arrow beside a page that puts a 24 x 20 image every 30 ms under the same key
// repeat; the table again once that run has ended (the keys having steered, the page now listens for pads only now and
// then) beside the waking page; the game hidden behind another tab, paused, beside about:blank. Each round prints the
// ratios, and the rounds' medians are held against the goals: table after the keys ÷ waking page ≤ 1.5, held ÷ putting
// page ≤ 1.2, hidden − about:blank ≤ 0.2 % of a core. Nothing looks at the pages during these windows, and the frame
// log is read only between them.
//
// It needs the web build and the browser tests' packages, and Debian's chromium:
//
//   cmake --workflow --preset web     the site in build/web/site (or where TAVRIK_WEB_SITE says)
//   npm ci --prefix tests/web         puppeteer-core
//   node bench/measure_web.mjs        chromium on PATH (or CHROMIUM)
//   MEASURE_SECONDS=10                length of each measurement
//   MEASURE_DELAYS=30,10,4,1,0        the delays measured first (none: MEASURE_DELAYS=)
//   MEASURE_ROUNDS=5                  the floor rounds
//   MEASURE_FLOOR_SECONDS=20          length of each window of the floor rounds
//
// CPU is the user and system time of the browser and every process it started (renderer, GPU, utility), from
// /proc/<pid>/stat, over the wall time, as % of one core; memory is their proportional set sizes summed, looked at
// twice a second (tests/web/browser.mjs, which fails a delay whose browser took more than 1 GB). The load average
// before and after is printed, since other work on the machine moves the figures.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { GameBrowser, SLOW_LINE, sleep, waitUntil } from '../tests/web/browser.mjs';
import { HIGH_TABLE, storedTable } from '../tests/web/fixtures.mjs';
import { treeTicks } from '../tests/web/processes.mjs';

const SECONDS = Number(process.env.MEASURE_SECONDS ?? 10);
const DELAYS = (process.env.MEASURE_DELAYS ?? '30,10,4,1,0').split(',').filter((delay) => delay !== '').map(Number);
const FLOOR_ROUNDS = Number(process.env.MEASURE_ROUNDS ?? 5);
// The floor rounds measure tenths of a per cent of a core, which the browser's own stray work moves by as much
// within 10 s (one tick of /proc is 0.1 % of a core over 10 s).
const FLOOR_SECONDS = Number(process.env.MEASURE_FLOOR_SECONDS ?? 20);
const FLOOR_DELAY = 30;
const FLOOR_SITE = path.join(path.dirname(fileURLToPath(import.meta.url)), 'web_floor');
const SETTLE_MS = 1000;  // after a page loads, and after a held key starts repeating (at 660 ms)
// Some 15 to 20 s after a page hides, chromium does a clean-up of its own (about 0.1 s of CPU in the browser and the
// renderer, for a page that only wakes as well as for the game); a page kept hidden is measured after it.
const HIDDEN_SETTLE_MS = 30_000;
const HELD_TRIES = 3;
// The goals of the floor rounds: the game's CPU over the floor's that does the same, and the hidden page's excess.
const TABLE_GOAL = 1.5;
const HELD_GOAL = 1.2;
const HIDDEN_GOAL = 0.2;
const CRAWL_FRAMES = 40;  // out of the corner before the turn, as bench/held_run.py starts a held run
const LOOK_MS = 250;  // longer than a frame at every delay measured
const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

const loadAverage = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// A frame the page no longer held when it was read (NaN) leaves out the gaps on either side of it.
function periods(frames) {
    const gaps = frames.slice(1).map((t, i) => (t - frames[i]) / 1000).filter(Number.isFinite).sort((a, b) => a - b);
    if (gaps.length === 0) {
        return 'periods: no frames';
    }
    const half = Math.floor(gaps.length / 2);
    const median = gaps.length % 2 ? gaps[half] : (gaps[half - 1] + gaps[half]) / 2;
    const p99 = gaps[Math.floor(gaps.length * 0.99)];
    const figure = (ms) => ms.toFixed(2).padStart(6);
    return `periods median ${figure(median)} ms, p99 ${figure(p99)} ms over ${String(gaps.length).padStart(5)} frames`;
}

// One measurement window, while `activity` runs until the window's end: the CPU of the browser's processes (% of one
// core) and the line that tells it with the frames logged meanwhile and what the activity has to say.
async function measureWindow(game, activity, seconds = SECONDS) {
    const root = game.browser.process().pid;
    await game.readFrames();
    const before = treeTicks(root);
    const firstFrame = game.frames.length;
    const began = process.hrtime.bigint();
    const note = await activity(Date.now() + seconds * 1000);
    const after = treeTicks(root);
    const wallSeconds = Number(process.hrtime.bigint() - began) / 1e9;
    await game.readFrames();
    let ticks = 0;
    for (const [pid, now] of after) {
        ticks += now - (before.get(pid) ?? 0);
    }
    const cpu = (100 * ticks) / TICKS_PER_SECOND / wallSeconds;
    const frames = game.frames.slice(firstFrame);
    const dropped = frames.filter(Number.isNaN).length;
    const lost = dropped > 0 ? ` (${dropped} frames were gone from the page's log before they were read)` : '';
    return { cpu, line: `CPU ${cpu.toFixed(2).padStart(5)} % of a core, ${periods(frames)}${note}${lost}` };
}

const onTheTable = (end) => sleep(end - Date.now()).then(() => '');
// A window of the floor rounds, on whatever the page shows.
const floorWindow = (page) => measureWindow(page, onTheTable, FLOOR_SECONDS);

// A short number that changes with the picture, worked out in the page so that looking costs little.
const fingerprint = (game) => game.page.evaluate(() => {
    const canvas = document.getElementById('game');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; i += 4) {
        hash = (Math.imul(hash, 31) + data[i] + (data[i + 1] << 8) + (data[i + 2] << 16)) | 0;
    }
    return hash;
});

// Whether the picture changes over a look's time: a run in play changes it every frame.
async function pictureMoves(game, end) {
    const first = await fingerprint(game);
    await sleep(Math.max(0, Math.min(LOOK_MS, end - Date.now())));
    return (await fingerprint(game)) !== first;
}

// A run in play for the whole window, held as a player holds it: started with Enter, the left arrow held once the
// snake is out of the corner. A run that ends all the same (a second meal makes the circle too tight for the snake;
// at the fastest delays the arrow comes down too late for the crawl) is started again, and the line says how often.
async function inPlay(game, end) {
    let restarts = -1;
    while (Date.now() < end) {
        ++restarts;
        await game.press('Enter');
        await game.waitForFrames(CRAWL_FRAMES, 'the crawl out of the corner');
        const key = game.holdKey('ArrowLeft');
        while (Date.now() < end && (await pictureMoves(game, end))) {
            // The run goes on.
        }
        await key.release();
    }
    return restarts > 0 ? ` (${restarts} run(s) ended and were started again)` : '';
}

// How long the page takes to answer a call into it, as a player's click would wait.
async function roundTrip(game) {
    const times = [];
    for (let i = 0; i < 20; ++i) {
        const began = process.hrtime.bigint();
        await game.page.evaluate(() => document.getElementById('game').width);
        times.push(Number(process.hrtime.bigint() - began) / 1e6);
    }
    times.sort((a, b) => a - b);
    return `a call into the page answered in ${times[10].toFixed(2)} ms (median), at most ${times[19].toFixed(2)} ms`;
}

// A first visit over the slow line: what the page's resources took on the wire (headers too) and as the page got
// them, by the first frame.
async function firstLoad(precompressed) {
    const game = await GameBrowser.launch({ precompressed });
    try {
        await game.open({ network: SLOW_LINE });
        const { sent, got, files } = await game.page.evaluate(() => {
            const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
            const sum = (key) => entries.reduce((total, entry) => total + entry[key], 0);
            return { sent: sum('transferSize'), got: sum('decodedBodySize'), files: entries.length };
        });
        const how = precompressed ? 'pre-compressed (gzip):' : 'files as they are:';
        const kb = (bytes) => `${(bytes / 1000).toFixed(0).padStart(5)} kB`;
        console.log(`first load, ${how.padEnd(22)} ${kb(sent)} sent for ${kb(got)} in ${files} files, first frame after ` +
                    `${(game.frames[0] / 1000).toFixed(0)} ms`);
    } finally {
        await game.close();
    }
}

async function measureDelay(delay) {
    const game = await GameBrowser.launch();
    try {
        await game.open({ stored: storedTable(HIGH_TABLE, { Speed: delay }) });
        // The page's clock starts with the navigation.
        const firstFrame = game.frames[0] / 1000;
        console.log(`delay ${delay} ms: first frame after ${firstFrame.toFixed(1)} ms`);
        await sleep(1000);
        console.log(`  on the table:  ${(await measureWindow(game, onTheTable)).line}`);
        console.log(`  in play:       ${(await measureWindow(game, (end) => inPlay(game, end))).line}`);
        if (delay === 0) {
            console.log(`  responsive:    ${await roundTrip(game)}`);
        }
    } finally {
        await game.close();
    }
    console.log(`  memory:        chromium's processes at most ${Math.round(game.memoryPeakMb)} MB together (Pss)`);
}

// ---- The floor rounds: the game at 30 ms beside pages that make the browser do the same work and no more ----

// The game's canvas as the page shows it: its pixels and its CSS pixels per pixel, for the floors to copy.
const canvasLayout = (game) => game.page.evaluate(() => {
    const canvas = document.getElementById('game');
    return { width: canvas.width, height: canvas.height, scale: canvas.getBoundingClientRect().width / canvas.width };
});

function show(what, measured) {
    console.log(`  ${`${what}:`.padEnd(19)}${measured.line}`);
    return measured.cpu;
}

// Windows over the same seconds, one per browser: the machine's other work, and its clock speed, then move the game
// and the floor it is held against alike, where windows one after the other saw the same page take from 5.5 to 10 %
// of a core. Each figure is shown under its name.
async function sideBySide(windows) {
    const measured = await Promise.all(windows.map(([, page]) => floorWindow(page)));
    return measured.map((figures, i) => show(windows[i][0], figures));
}

// A floor page (bench/web_floor) in a browser of its own, with the game's canvas; `options` go into its address.
async function openFloor(options, layout) {
    const page = await GameBrowser.launch({ site: FLOOR_SITE });
    const query = new URLSearchParams({ delay: FLOOR_DELAY, ...options, ...layout });
    await page.open({ address: `/?${query}` });
    page.stopReadingFrames();
    return page;
}

// The browser showing about:blank with its tabs as the hidden game's has them, less the game's.
async function openBlank() {
    const browser = await GameBrowser.launch();
    browser.page = await browser.newRealPage();
    await browser.page.bringToFront();
    return browser;
}

// Runs `body` with the browsers `opening` makes, once they have settled, and closes them whatever happens.
async function withBrowsers(opening, body) {
    const browsers = [];
    try {
        for (const open of opening) {
            browsers.push(await open());
        }
        await sleep(SETTLE_MS);
        return await body(...browsers);
    } finally {
        await Promise.all(browsers.map((browser) => browser.close()));
    }
}

// A run circling for the whole window, as bench/held_run.py holds one, beside the putting page under the same key
// repeat: the run is under way and both arrows held and repeating before the window begins, and nothing looks at
// the picture during it. A run that ended meanwhile is measured again, beside the floor again.
async function heldRun(game, putting) {
    for (let tries = 1; ; ++tries) {
        await game.press('Enter');
        await game.waitForFrames(CRAWL_FRAMES, 'the crawl out of the corner');
        const keys = [game.holdKey('ArrowLeft'), putting.holdKey('ArrowLeft')];
        let figures = null;
        let goesOn = false;
        try {
            await sleep(SETTLE_MS);
            figures = await Promise.all([floorWindow(game), floorWindow(putting)]);
            goesOn = await pictureMoves(game, Infinity);
        } finally {
            await Promise.all(keys.map((key) => key.release()));
        }
        if (goesOn || tries === HELD_TRIES) {
            const note = goesOn ? '' : ` (the run had ended in each of ${HELD_TRIES} tries)`;
            return [show('held run', { ...figures[0], line: `${figures[0].line}${note}` }),
                    show('putting page', figures[1])];
        }
    }
}

const goal = (met) => (met ? 'met' : 'missed');
// A difference to two places, without the sign of a difference that rounds to nothing.
const difference = (value) => (Math.abs(value) < 0.005 ? 0 : value).toFixed(2);

// The game on the table as it opens, in a held run, on the table again once the run has ended (the high scores,
// which the game-over picture's button shows), and hidden behind another tab (paused, as the focus loss leaves it),
// each beside the floors it is held against.
async function measureFloorRound(round) {
    console.log(`floors at ${FLOOR_DELAY} ms, round ${round} of ${FLOOR_ROUNDS}:`);
    const game = await GameBrowser.launch();
    try {
        await game.open({ stored: storedTable(HIGH_TABLE, { Speed: FLOOR_DELAY }) });
        game.stopReadingFrames();
        const layout = await canvasLayout(game);
        const wakingFloor = () => openFloor({ floor: 'waking' }, layout);
        const listeningFloor = () => openFloor({ floor: 'waking', gamepads: 'listen' }, layout);
        const [table, waking, listening] = await withBrowsers([wakingFloor, listeningFloor],
            (wakingPage, listeningPage) => sideBySide(
                [['table', game], ['waking page', wakingPage], ['waking + pads', listeningPage]]));
        const [held, putting] = await withBrowsers([() => openFloor({ floor: 'putting' }, layout)],
            (puttingPage) => heldRun(game, puttingPage));
        await game.waitForTheRunToEnd('the held run to end once the arrow is let go');
        await game.clickMenu('highScores');
        await game.restPointer();
        const [steered, wakingAgain] = await withBrowsers([wakingFloor],
            (wakingPage) => sideBySide([['table after keys', game], ['waking page', wakingPage]]));
        await game.loseFocus();
        await waitUntil(() => game.page.evaluate(() => document.visibilityState === 'hidden'), 'the page to hide');
        await sleep(HIDDEN_SETTLE_MS);
        const [hidden, blank] = await withBrowsers([openBlank],
            (blankPage) => sideBySide([['hidden, paused', game], ['about:blank', blankPage]]));
        const ratios = {
            table: table / waking, listening: table / listening, steered: steered / wakingAgain, held: held / putting,
            hidden: hidden - blank,
        };
        console.log(`  ratios:            ${describe(ratios)}`);
        return ratios;
    } finally {
        await game.close();
    }
}

// The ratios as a line, the goals' with whether they are met.
const describe = (ratios) => `table ÷ waking page ${ratios.table.toFixed(2)} (÷ waking page listening for ` +
    `gamepads ${ratios.listening.toFixed(2)}), table after keys ÷ waking page ${ratios.steered.toFixed(2)} ` +
    `(goal ≤ ${TABLE_GOAL}, ${goal(ratios.steered <= TABLE_GOAL)}), held run ÷ putting page ` +
    `${ratios.held.toFixed(2)} (goal ≤ ${HELD_GOAL}, ${goal(ratios.held <= HELD_GOAL)}), hidden page − ` +
    `about:blank ${difference(ratios.hidden)} % of a core (goal ≤ ${HIDDEN_GOAL}, ` +
    `${goal(ratios.hidden <= HIDDEN_GOAL)})`;

const range = (values) => {
    const low = difference(Math.min(...values));
    const high = difference(Math.max(...values));
    return low === high ? low : `${low} to ${high}`;
};

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const half = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

console.log(`load average before: ${loadAverage()}`);
const version = execFileSync(process.env.CHROMIUM ?? 'chromium', ['--version'], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],  // Debian's wrapper script complains on standard error
});
console.log(`chromium: ${version.trim()}`);
await firstLoad(false);
await firstLoad(true);
for (const delay of DELAYS) {
    await measureDelay(delay);
}
const rounds = [];
for (let round = 1; round <= FLOOR_ROUNDS; ++round) {
    rounds.push(await measureFloorRound(round));
}
if (rounds.length > 0) {
    const names = Object.keys(rounds[0]);
    const over = (name) => range(rounds.map((ratios) => ratios[name]));
    console.log(`over ${rounds.length} round(s): table ÷ waking page ${over('table')} (÷ waking page listening for ` +
                `gamepads ${over('listening')}), table after keys ÷ waking page ${over('steered')}, held run ÷ ` +
                `putting page ${over('held')}, hidden page − about:blank ${over('hidden')} % of a core`);
    const medians = Object.fromEntries(names.map((name) => [name, median(rounds.map((ratios) => ratios[name]))]));
    console.log(`medians: ${describe(medians)}`);
}
console.log(`load average after:  ${loadAverage()}`);

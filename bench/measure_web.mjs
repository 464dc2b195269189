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
// It needs the web build and the browser tests' packages, and Debian's chromium:
//
//   cmake --workflow --preset web     the site in build/web/site (or where TAVRIK_WEB_SITE says)
//   npm ci --prefix tests/web         puppeteer-core
//   node bench/measure_web.mjs        chromium on PATH (or CHROMIUM)
//   MEASURE_SECONDS=10                length of each measurement
//
// CPU is the user and system time of the browser and every process it started (renderer, GPU, utility), from
// /proc/<pid>/stat, over the wall time, as % of one core; memory is their proportional set sizes summed, looked at
// twice a second (tests/web/browser.mjs, which fails a delay whose browser took more than 1 GB). The load average
// before and after is printed, since other work on the machine moves the figures.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

import { GameBrowser, SLOW_LINE, sleep } from '../tests/web/browser.mjs';
import { HIGH_TABLE, storedTable } from '../tests/web/fixtures.mjs';
import { treeTicks } from '../tests/web/processes.mjs';

const SECONDS = Number(process.env.MEASURE_SECONDS ?? 10);
const DELAYS = [30, 10, 4, 1, 0];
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

// One measurement window, while `activity` runs until the window's end: the CPU of the browser's processes and the
// frames logged meanwhile, with what the activity has to say.
async function measureWindow(game, activity) {
    const root = game.browser.process().pid;
    await game.readFrames();
    const before = treeTicks(root);
    const firstFrame = game.frames.length;
    const began = process.hrtime.bigint();
    const note = await activity(Date.now() + SECONDS * 1000);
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
    return `CPU ${cpu.toFixed(2).padStart(5)} % of a core, ${periods(frames)}${note}${lost}`;
}

const onTheTable = (end) => sleep(end - Date.now()).then(() => '');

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
        console.log(`  on the table:  ${await measureWindow(game, onTheTable)}`);
        console.log(`  in play:       ${await measureWindow(game, (end) => inPlay(game, end))}`);
        if (delay === 0) {
            console.log(`  responsive:    ${await roundTrip(game)}`);
        }
    } finally {
        await game.close();
    }
    console.log(`  memory:        chromium's processes at most ${Math.round(game.memoryPeakMb)} MB together (Pss)`);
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
console.log(`load average after:  ${loadAverage()}`);

// The harness's measure of a browser's memory, on a process tree whose memory is known: a parent and the child it
// forked, both mapping the same shared 256 MB. Counted by resident size, it would be twice that.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import test from 'node:test';

import { treeMemoryMb } from './processes.mjs';

const SHARED_MB = 256;
const TWO_PROCESSES = `
import mmap, os, sys
shared = mmap.mmap(-1, ${SHARED_MB} << 20)
shared.write(b'x' * (${SHARED_MB} << 20))
if os.fork() == 0:
    # The child maps the pages only once it reads them.
    sum(shared[page] for page in range(0, len(shared), mmap.PAGESIZE))
    print('ready', flush=True)
sys.stdin.read()
`;

test('a tree of processes counts each page once, a shared one in the child as well as the parent', async () => {
    const tree = spawn('python3', ['-c', TWO_PROCESSES], { stdio: ['pipe', 'pipe', 'inherit'] });
    try {
        const [ready] = await once(tree.stdout, 'data');
        assert.equal(String(ready).trim(), 'ready');
        const measured = treeMemoryMb(tree.pid);
        // Beside the shared pages, two interpreters' own.
        assert.ok(measured >= SHARED_MB && measured < SHARED_MB + 64, `${measured.toFixed(0)} MB measured`);
    } finally {
        tree.stdin.end();
        await once(tree, 'exit');
    }
});

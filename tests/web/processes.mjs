// A program's processes and all those it started (a browser's renderers, GPU and utility processes), from /proc:
// their CPU time and their memory.
import fs from 'node:fs';

// Each process's parent and CPU ticks (user + system) as /proc tells them now.
function processTable() {
    const table = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            // The command's name is in parentheses and may hold spaces; the fields after it are plain.
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            table.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
        } catch {
            // The process ended while the folder was read.
        }
    }
    return table;
}

// The CPU ticks of the process `root` and of each of its descendants, by process.
export function treeTicks(root) {
    const table = processTable();
    const ticks = new Map();
    const visit = (pid) => {
        ticks.set(pid, table.get(pid).ticks);
        for (const [child, { parent }] of table) {
            if (parent === pid) {
                visit(child);
            }
        }
    };
    if (table.has(root)) {
        visit(root);
    }
    return ticks;
}

// A process's memory in kB: its proportional set size, in which a page that n processes map counts 1/n in each, so
// that the sum over a browser's processes counts each page once (their resident sizes count a page shared by the
// renderers and the browser in every one of them). A process whose smaps the system keeps from us (a sandboxed one
// that is not dumpable) counts its whole resident size, which can only make the sum larger.
function processMemoryKb(pid) {
    try {
        return Number(/^Pss:\s+(\d+) kB/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]);
    } catch (error) {
        if (error.code !== 'EACCES') {
            return 0;  // the process ended meanwhile
        }
    }
    try {
        return Number(/^VmRSS:\s+(\d+) kB/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? 0);
    } catch {
        return 0;
    }
}

// The memory of the process `root` and all its descendants together, in MB.
export function treeMemoryMb(root) {
    let kb = 0;
    for (const pid of treeTicks(root).keys()) {
        kb += processMemoryKb(pid);
    }
    return kb / 1024;
}

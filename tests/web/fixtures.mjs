// The tables the browser tests store and expect.

// Ten entries, Cyrillic names among them, all scored far above any test's run, so that no run stops in the name
// dialog.
export const HIGH_TABLE = [
    ['Вася', 9000], ['Petya', 8000], ['Ёжик в тумане', 7000], ['Zoe', 6000], ['Щука', 5000],
    ['ANONIMOUS', 4000], ['Юля', 3000], ['Max', 2000], ['Эльф', 1000], ['Bench', 900],
];

// The same, except that a run of no score beats the last entry.
export const TABLE_OPEN_TO_ANY_RUN = [...HIGH_TABLE.slice(0, 9), ['Last', -1]];

// A table in the settings item, with other stored values beside it.
export function storedTable(entries, others = {}) {
    const stored = {};
    entries.forEach(([name, score], i) => {
        stored[`Name${i}`] = name;
        stored[`Score${i}`] = score;
    });
    return { ...stored, ...others };
}

// The [name, score] pairs of a stored settings item's table.
export function storedEntries(stored) {
    return Array.from({ length: HIGH_TABLE.length }, (_, i) => [stored[`Name${i}`], stored[`Score${i}`]]);
}

// Writes the picture of one size that the Windows icon file holds as a PNG of its own, so that the site offers the
// icons at the sizes the desktop packages carry without a second copy of the artwork:
//   node icon_from_ico.mjs <icon.ico> <size> <output.png>
import fs from 'node:fs';

const [icoPath, sizeText, output] = process.argv.slice(2);
const size = Number(sizeText);
const ico = fs.readFileSync(icoPath);
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The header's count, then 16 bytes per picture: width and height (0 for 256), ..., the data's length and offset.
const count = ico.readUInt16LE(4);
for (let i = 0; i < count; ++i) {
    const entry = 6 + 16 * i;
    const width = ico[entry] || 256;
    const length = ico.readUInt32LE(entry + 8);
    const offset = ico.readUInt32LE(entry + 12);
    const data = ico.subarray(offset, offset + length);
    if (width === size && data.subarray(0, PNG_SIGNATURE.length).equals(PNG_SIGNATURE)) {
        fs.writeFileSync(output, data);
        process.exit(0);
    }
}
console.error(`${icoPath} holds no PNG picture of ${size} × ${size}`);
process.exit(1);

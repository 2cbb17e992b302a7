// Reads a PNG file's pixels: 8-bit RGB or RGBA, not interlaced, as libpng and Chromium write them.
'use strict';

const zlib = require('node:zlib');

// {width, height, rgb}: three bytes a pixel, row after row.
function decodePng(file) {
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error('a kind of PNG not read here');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const above = y ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0;
      const b = above[x];
      const c = x >= channels ? above[x - channels] : 0;
      out[x] = (line[x] + [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter]) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rows.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { width, height, rgb };
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The first pixels that differ, as "x,y: rrggbb != rrggbb" lines, and how many differ.
function comparePictures(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return { count: Infinity, first: [`${actual.width}x${actual.height} != ${expected.width}x${expected.height}`] };
  const first = [];
  let count = 0;
  const hex = (p, i) => p.rgb.subarray(i * 3, i * 3 + 3).toString('hex');
  for (let i = 0; i < actual.width * actual.height; ++i) {
    if (actual.rgb.compare(expected.rgb, i * 3, i * 3 + 3, i * 3, i * 3 + 3) === 0) continue;
    if (++count <= 5) first.push(`${i % actual.width},${Math.floor(i / actual.width)}: ${hex(actual, i)} != ${hex(expected, i)}`);
  }
  return { count, first };
}

module.exports = { decodePng, comparePictures };

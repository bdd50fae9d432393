// Host test of libqzqipu.so from Node through the koffi FFI package, with no display.
// Usage: node host_test.mjs LIBRARY. Exit 77 (skipped) when koffi is not installed.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
let koffi;
try {
  koffi = require("koffi");
} catch {
  console.log("skipped: the Node FFI package koffi is not installed (./dev setup installs it)");
  process.exit(77);
}

const lib = koffi.load(process.argv[2]);
const DoLoadQipu = lib.func("const char16_t* DoLoadQipu(const char16_t*)");
const DoSaveQipu = lib.func("int DoSaveQipu(const char16_t*, int, const char16_t*)");
const DoSaveBoardShot = lib.func("int DoSaveBoardShot(const char16_t*, int, int, const char16_t*)");
const GetCPUInfoForElectron = lib.func("const char* GetCPUInfoForElectron()");
const DoAdd = lib.func("int DoAdd(int, int)");

const b64 = (text) => Buffer.from(text, "utf8").toString("base64");
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "qzqipu-node-"));
process.chdir(folder);
try {
  const ctn = path.join(folder, "game.ctn");
  assert.equal(DoSaveQipu(b64("B[PD];W[DP];"), 19, b64(ctn)), 1);
  assert.equal(Buffer.from(DoLoadQipu(b64(ctn)), "base64").toString("utf8"), "19`B[PD];W[DP];");
  assert.equal(DoLoadQipu(b64(path.join(folder, "x.txt"))), "");
  assert.match(GetCPUInfoForElectron(), /^[0-9a-f]{8}(-[0-9a-f]{8}){3}$/);
  assert.equal(DoAdd(2147483647, 1), -2147483648);
  const png = path.join(folder, "shot.png");
  assert.equal(DoSaveBoardShot("B[DD];", 9, 200, b64(png)), 1);
  const head = fs.readFileSync(png);
  assert.deepEqual([head.readUInt32BE(16), head.readUInt32BE(20)], [200, 200]);
  console.log("node host test passed");
} finally {
  process.chdir(os.tmpdir());
  fs.rmSync(folder, { recursive: true, force: true });
}

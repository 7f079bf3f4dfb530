// Measures the web build (a measurement, not a test: it prints figures and checks nothing):
//   the download, raw and gzipped; navigation to the first drawn frame in headless Chromium;
//   the game's time for a frame of "Pet" in the page (the runner headless in the page) against
//   the native runner's, in the same run.
// Usage: node web/test/measure.mjs PAGE_DIR NATIVE_PAWHOUSE [RUNS]
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync, unlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchChromium, phone, servePage } from "./page.mjs";

const [pageDir, native, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
if (!pageDir || !native || !existsSync(native)) {
  console.error("usage: measure.mjs PAGE_DIR NATIVE_PAWHOUSE [RUNS]");
  process.exit(2);
}

// 1. The download.
let raw = 0, zipped = 0;
for (const f of ["index.html", "pawhouse-page.js", "pawhouse.js", "pawhouse.wasm", "pawhouse.data"]) {
  const bytes = readFileSync(join(pageDir, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length; zipped += gz;
  console.log(`download ${f}: ${(bytes.length / 1048576).toFixed(2)} MiB, gzip ${(gz / 1048576).toFixed(2)} MiB`);
}
console.log(`download total: ${(raw / 1048576).toFixed(2)} MiB, gzip ${(zipped / 1048576).toFixed(2)} MiB (target 4 MB gzipped)`);

// The frame script: to "Pet", then N frames between two printed lines.
const frames = 3000;
const script = (n) => `set Checker 1\nclick Accept\nuntil-scene Pet 14\nframes 30\nget TotalCash\nframes ${n}\nget TotalCash\n`;
const pageScript = join(pageDir, "e2e", "measure-pet.paw");  // removed again at the end
writeFileSync(pageScript, script(frames));

const { server, base } = await servePage(pageDir);
const browser = await launchChromium();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const firstFrame = [], webFrame = [], nativeFrame = [];
for (let i = 0; i < runs; i++) {
  // 2. Navigation to the first drawn frame, a fresh browser profile each time.
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.pawhouse && window.pawhouse.firstFrameMs !== null, null, { timeout: 60000 });
  firstFrame.push(await page.evaluate(() => window.pawhouse.firstFrameMs));
  await ctx.close();

  // 3. A frame of "Pet", headless in the page.
  const sctx = await browser.newContext(phone);
  const spage = await sctx.newPage();
  await spage.goto(`${base}?script=measure-pet`);
  await spage.waitForFunction(() => window.pawhouse.lines.some(([, t]) => /^exit \d+|^\[.*\] get/.test(t)) &&
                                    window.pawhouse.lines.filter(([, t]) => t.includes("TotalCash")).length >= 2,
                              null, { timeout: 180000 });
  const stamps = await spage.evaluate(() => window.pawhouse.lines.filter(([, t]) => t.includes("TotalCash")).map(([ms]) => ms));
  webFrame.push(((stamps[1] - stamps[0]) / frames) * 1000);
  await sctx.close();

  // The same frames in the native runner: the run with them less the run without.
  const time = (n) => {
    const file = join(tmpdir(), `measure-pet-${n}.paw`);
    writeFileSync(file, script(n));
    const t0 = process.hrtime.bigint();
    const r = spawnSync(native, ["--headless", "--script", file, "--store", join(tmpdir(), "measure-pet.db"), "--fresh-store"]);
    if (r.status !== 0) throw new Error(`native runner exit ${r.status}: ${r.stderr}`);
    return Number(process.hrtime.bigint() - t0) / 1e6;
  };
  nativeFrame.push(((time(frames) - time(0)) / frames) * 1000);
}
await browser.close();
server.close();
unlinkSync(pageScript);
console.log(`first drawn frame after navigation: median ${median(firstFrame).toFixed(0)} ms of ${runs} (${firstFrame.map((x) => x.toFixed(0)).join(", ")}) (target 3000 ms)`);
const w = median(webFrame), n = median(nativeFrame);
console.log(`"Pet" frame, game only: page ${w.toFixed(1)} us, native ${n.toFixed(1)} us, ratio ${(w / n).toFixed(2)} (target 2) ` +
            `(page ${webFrame.map((x) => x.toFixed(1)).join(", ")}; native ${nativeFrame.map((x) => x.toFixed(1)).join(", ")})`);
